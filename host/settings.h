#pragma once

#include "host/request.h"
#include "platform/components.h"

namespace movara::host {

// Takes the exporter's settings, makes the changes that the request asks for, and hands them back.
void ApplySettings(const Request& request, ComponentInstance exporter);

// Whether the framework can compress with the codec.
bool CanCompressWith(FourCC codecType);

}  // namespace movara::host

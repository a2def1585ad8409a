// The operation that holds an image as run-length packed rows.
#pragma once

#include "framework/graphics/pixels.h"
#include "framework/images/byte_reader.h"
#include "platform/picture_format.h"

namespace movara {

// Reads the rows that follow the header. Only 32-bit pixels, packed by component, are supported.
Pixels ReadDirectPixels(const DirectPixelsHeader& header, ByteReader& reader);

}  // namespace movara

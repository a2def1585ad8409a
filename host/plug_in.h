#pragma once

#include <filesystem>

#include "platform/components.h"

namespace movara::host {

// A component that could not be loaded is null.
struct PlugIn {
    Component flattener = nullptr;
    Component splitter = nullptr;
    Component objectExporter = nullptr;
};

// Tells the framework of the three components of the plug-in that lies in this folder.
PlugIn RegisterPlugIn(const std::filesystem::path& folder);

}  // namespace movara::host

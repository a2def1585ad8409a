// What a resource file holds, and its stored form: TOML, as in resources/zarvexport.toml.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/dialogs/layout.h"
#include "platform/resources.h"

namespace movara {

// A resource that is fetched as a block.
struct Resource {
    FourCC type = FourCC::None;
    ResourceID id = 0;
    std::string name;
    std::string data;
};

struct ResourceContents {
    std::vector<Resource> resources;
    std::map<ResourceID, std::vector<std::string>> stringLists;
    std::map<ResourceID, DialogLayout> dialogs;
};

// Throws `DamagedResourceFile`.
ResourceContents ParseResourceText(std::string_view text);

// The text with these resources in place of its own. Its string lists and dialogs stay.
std::string ReplaceResourcesInText(std::string_view text, const std::vector<Resource>& resources);

}  // namespace movara

// What a dialog looks like before anyone has touched it.
#pragma once

#include <string>
#include <vector>

#include "framework/drawing/cells.h"
#include "platform/dialogs.h"

namespace movara {

struct ItemLayout {
    ItemType type = ItemType::StaticText;
    CellRect cells;
    std::string text;
    std::int16_t minimum = 0;
    std::int16_t maximum = 1;
};

// The size is that of the inside, without the border and the margin that every dialog gets.
struct DialogLayout {
    static constexpr int kMaxWidth = 74;
    static constexpr int kMaxHeight = 20;

    std::string title;
    int width = 0;
    int height = 0;
    std::vector<ItemLayout> items;
};

}  // namespace movara

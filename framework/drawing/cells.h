// Callers measure a dialog in pixels, and a terminal shows it in character cells.
#pragma once

#include "platform/text.h"

namespace movara {

constexpr int kCellWidth = kCharacterWidth;
constexpr int kCellHeight = 16;

// Rows and columns count from 0.
struct CellRect {
    int row = 0;
    int column = 0;
    int width = 0;
    int height = 1;

    [[nodiscard]] constexpr int EndRow() const { return row + height; }
    [[nodiscard]] constexpr int EndColumn() const { return column + width; }
};

constexpr Rect RectOfCells(const CellRect& cells) {
    return {.top = static_cast<std::int16_t>(cells.row * kCellHeight),
            .left = static_cast<std::int16_t>(cells.column * kCellWidth),
            .bottom = static_cast<std::int16_t>(cells.EndRow() * kCellHeight),
            .right = static_cast<std::int16_t>(cells.EndColumn() * kCellWidth)};
}

// The cells that have a pixel in the rectangle.
CellRect CellsTouching(const Rect& rect);

// The cells that have all their pixels in it.
CellRect CellsWithin(const Rect& rect);

}  // namespace movara

/*
 * Turns pixel rectangles into cell rectangles, rounding their edges outwards or inwards.
 */
#include "framework/drawing/cells.h"

namespace movara {
namespace {

// Division rounds towards zero, so a negative remainder takes off one more: with cells of 16,
// pixel -1 gives -1, not 0.
int Floor(int pixels, int cellSize) {
    return pixels / cellSize - (pixels % cellSize < 0 ? 1 : 0);
}

int Ceiling(int pixels, int cellSize) {
    return -Floor(-pixels, cellSize);
}

// Rounding inwards can put the end before the start: from 1 to 15 in cells of 16 gives 1 and 0, so
// sizes stop at 0.
CellRect ToCells(const Rect& rect, int (*roundStart)(int, int), int (*roundEnd)(int, int)) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return {.height = 0};
    const int row = roundStart(rect.top, kCellHeight);
    const int column = roundStart(rect.left, kCellWidth);
    return {.row = row,
            .column = column,
            .width = std::max(roundEnd(rect.right, kCellWidth) - column, 0),
            .height = std::max(roundEnd(rect.bottom, kCellHeight) - row, 0)};
}

}  // namespace

CellRect CellsTouching(const Rect& rect) {
    return ToCells(rect, Floor, Ceiling);
}

CellRect CellsWithin(const Rect& rect) {
    return ToCells(rect, Ceiling, Floor);
}

}  // namespace movara

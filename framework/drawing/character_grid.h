// A grid of characters to draw on.
#pragma once

#include <string>
#include <vector>

#include "framework/drawing/cells.h"
#include "framework/drawing/region.h"

namespace movara {

struct Style {
    bool dim = false;
    bool bold = false;
    bool inverse = false;
    bool underlined = false;
};

struct Cell {
    char32_t character = U' ';
    Style style;
};

enum class Corners { Square, Round };

// What falls outside the grid or the clip region is not drawn.
class CharacterGrid {
public:
    // The clip region, when there is one, is in pixels and must outlive the grid.
    CharacterGrid(int width, int height, const RegionRecord* clip = nullptr);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const Cell& At(int row, int column) const {
        return cells_[row * width_ + column];
    }

    void Put(int row, int column, const Cell& cell);
    void Paste(int row, int column, const CharacterGrid& other);
    void Fill(const CellRect& box, const Cell& cell = {});
    void Outline(const CellRect& box, Corners corners, Style style);

    // Text is UTF-8, and is cut at the edges of its box.
    void WriteLine(const CellRect& box, std::string_view text, Style style = {});
    void WriteWrapped(const CellRect& box, std::string_view text, Style style = {});

    // Lines of UTF-8, without their styles and their trailing blanks.
    [[nodiscard]] std::string ToText() const;

private:
    void WriteLine(const CellRect& box, std::u32string_view text, Style style);

    int width_;
    int height_;
    const RegionRecord* clip_;
    std::vector<Cell> cells_;
};

}  // namespace movara

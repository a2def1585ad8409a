/*
 * Draws boxes and text into a grid of styled characters and gives the grid back as UTF-8. Incoming
 * text is decoded to whole characters first, so that one character takes one cell and widths can
 * be counted. Every drawing method ends in Put, which alone checks the grid's edges and the clip
 * region. So callers may pass boxes that lie partly or wholly outside.
 */
#include "framework/drawing/character_grid.h"

#include <bit>

namespace movara {
namespace {

constexpr char32_t kUnshowable = U'?';

// In UTF-8 the leading one bits of a first byte count the bytes of its character, and each of the
// others carries six bits.
constexpr int kBitsPerFollower = 6;
constexpr Byte kFollowerMark = 0x80;
constexpr Byte kFollowerBits = 0x3F;

// Needs text that is not empty, and takes at least one byte, so that Decode comes to an end. For
// the bytes C3 A9 the length is 2, the first byte leaves 3, and 3 << 6 | 0x29 is 0xE9, which is é.
char32_t TakeCharacter(std::string_view& text) {
    const Byte first = text.front();
    text.remove_prefix(1);
    const int length = std::countl_one(first);
    if (length == 0) return first;
    // One leading one bit marks a follower that has no first byte, and no character is longer than
    // four bytes.
    if (length == 1 || length > 4) return kUnshowable;

    char32_t character = first & (0x7F >> length);
    for (int taken = 1; taken < length; ++taken, text.remove_prefix(1)) {
        // The byte that breaks the sequence stays in the text, since it may begin the next
        // character.
        if (text.empty() || std::countl_one(static_cast<Byte>(text.front())) != 1) {
            return kUnshowable;
        }
        character = character << kBitsPerFollower | (text.front() & kFollowerBits);
    }
    return character;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

void AppendEncoded(std::string& text, char32_t character) {
    const int followers = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    // The shift leaves the mark in the low byte, and the cast drops the rest: two followers give
    // 0x3FE0, so 0xE0.
    const unsigned lengthMark = followers == 0 ? 0 : 0xFF80U >> followers;
    text += static_cast<char>(lengthMark | character >> (followers * kBitsPerFollower));
    for (int left = followers - 1; left >= 0; --left) {
        const char32_t bits = character >> (left * kBitsPerFollower) & kFollowerBits;
        text += static_cast<char>(kFollowerMark | bits);
    }
}

// Also drops the blank or the line end at which the line is broken.
std::u32string_view TakeLine(std::u32string_view& text, std::size_t width) {
    const std::size_t paragraph = std::min(text.find_first_of(U"\r\n"), text.size());
    // The search includes the position just past the width, so a line may fill its box: "save the
    // file" at width 8 gives "save the" and leaves "file". With no blank to break at, the word is
    // cut at the width.
    const std::size_t end = paragraph <= width ? paragraph : text.rfind(U' ', width);
    const bool cutsWord = end == std::u32string_view::npos;
    const std::u32string_view line = text.substr(0, cutsWord ? width : end);
    text.remove_prefix(cutsWord ? width : std::min(end + 1, text.size()));
    return line;
}

}  // namespace

// The width is widened before it is multiplied, so the product is not worked out as an int. All
// cells begin as plain blanks.
CharacterGrid::CharacterGrid(int width, int height, const RegionRecord* clip)
    : width_(width),
      height_(height),
      clip_(clip),
      cells_(static_cast<std::size_t>(width) * height) {}

// A cell is drawn whole or not at all, by whether the clip region holds its middle pixel. For row
// 2 that is y = 2 * 16 + 8 = 40.
void CharacterGrid::Put(int row, int column, const Cell& cell) {
    if (row < 0 || row >= height_ || column < 0 || column >= width_) return;
    const int middleX = column * kCellWidth + kCellWidth / 2;
    const int middleY = row * kCellHeight + kCellHeight / 2;
    if (!clip_ || clip_->Contains(middleX, middleY)) cells_[row * width_ + column] = cell;
}

// Blanks are copied too, so they cover what was there. The clip region of this grid applies, not
// that of the other.
void CharacterGrid::Paste(int row, int column, const CharacterGrid& other) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) Put(row + y, column + x, other.At(y, x));
    }
}

void CharacterGrid::Fill(const CellRect& box, const Cell& cell) {
    for (int row = box.row; row < box.EndRow(); ++row) {
        for (int column = box.column; column < box.EndColumn(); ++column) Put(row, column, cell);
    }
}

void CharacterGrid::Outline(const CellRect& box, Corners corners, Style style) {
    // Without this, an empty box would have its last row or column before its first, and lines
    // would still be drawn.
    if (box.width <= 0 || box.height <= 0) return;
    const int lastRow = box.EndRow() - 1;
    const int lastColumn = box.EndColumn() - 1;
    for (const int row : {box.row, lastRow}) Fill({row, box.column, box.width}, {U'─', style});
    for (const int column : {box.column, lastColumn}) {
        Fill({box.row, column, 1, box.height}, {U'│', style});
    }
    const std::u32string_view shapes = corners == Corners::Round ? U"╭╮╰╯" : U"┌┐└┘";
    // The corners come last because both pairs of lines have already run through these cells.
    Put(box.row, box.column, {shapes[0], style});
    Put(box.row, lastColumn, {shapes[1], style});
    Put(lastRow, box.column, {shapes[2], style});
    Put(lastRow, lastColumn, {shapes[3], style});
}

void CharacterGrid::WriteLine(const CellRect& box, std::string_view text, Style style) {
    WriteLine(box, Decode(text), style);
}

void CharacterGrid::WriteWrapped(const CellRect& box, std::string_view text, Style style) {
    // The views that TakeLine cuts point into this string, so it must live until the last row is
    // written.
    const std::u32string characters = Decode(text);
    std::u32string_view rest = characters;
    for (int row = box.row; row < box.EndRow(); ++row) {
        WriteLine({row, box.column, box.width}, TakeLine(rest, box.width), style);
    }
}

// The line end is added after a row's blanks are dropped. It also stops the next row's trimming
// from reaching back, so an empty row still gives an empty line.
std::string CharacterGrid::ToText() const {
    std::string text;
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            AppendEncoded(text, At(row, column).character);
        }
        while (text.ends_with(' ')) text.pop_back();
        text += '\n';
    }
    return text;
}

// The name of a file may hold control characters, which must not reach a terminal.
void CharacterGrid::WriteLine(const CellRect& box, std::u32string_view text, Style style) {
    int column = box.column;
    for (const char32_t character : text.substr(0, box.width)) {
        Put(box.row, column++, {character < U' ' ? kUnshowable : character, style});
    }
}

}  // namespace movara

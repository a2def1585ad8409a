/*
 * Draws one item into the grid from its state, which it leaves unchanged. DrawItem makes a style
 * from the emphasis and the highlight and chooses a drawing by type. Most types use that style for
 * the whole item, but lists and editable texts need only the focus and style their lines or cells
 * one by one.
 */
#include "framework/dialogs/item.h"

namespace movara {
namespace {

// Such as "[  OK  ]": the text in the middle, and a character at each end.
void DrawBetween(std::string_view ends, std::string_view text, const CellRect& box, Style style,
                 CharacterGrid& grid) {
    // At least 1, to clear the character at the left end. "OK" in 10 cells gets an indent of 4: "[
    // OK   ]".
    const int indent = std::max((box.width - static_cast<int>(text.size())) / 2, 1);
    grid.Fill(box, {.style = style});
    grid.WriteLine({box.row, box.column + indent, std::max(box.width - indent, 0)}, text, style);
    // The ends are written last, because a long text may run into the last cell.
    grid.WriteLine({box.row, box.column, 1}, ends.substr(0, 1), style);
    grid.WriteLine({box.row, box.EndColumn() - 1, 1}, ends.substr(1), style);
}

void DrawMarked(std::string mark, const ItemRecord& item, Style style, CharacterGrid& grid) {
    grid.WriteLine(item.Cells(), mark.append(item.text.View()), style);
}

void DrawStepper(const ItemRecord& item, Style style, CharacterGrid& grid) {
    const std::string name =
        item.choices.empty() ? std::to_string(item.value) : item.choices[item.value];
    DrawBetween("<>", name, item.Cells(), style, grid);
}

// Shows the page that has the chosen line, and an arrow on the frame where there are more.
void DrawList(const ItemRecord& item, bool hasFocus, CharacterGrid& grid) {
    const CellRect box = item.Cells();
    grid.Outline(box, Corners::Square, {.dim = true});
    // The frame takes two rows. The box must be at least 3 high, since the page size is a divisor
    // below.
    const int pageLines = box.height - 2;
    const int first = item.value / pageLines * pageLines;
    const int end = std::min<int>(first + pageLines, std::ssize(item.choices));
    for (int line = first; line < end; ++line) {
        const bool chosen = line == item.value;
        const Style style{.bold = chosen, .inverse = chosen && hasFocus};
        const CellRect cells{box.row + 1 + line - first, box.column + 1, box.width - 2};
        grid.Fill(cells, {.style = style});
        grid.WriteLine(cells, (chosen ? " * " : "   ") + item.choices[line], style);
    }
    // The arrows sit on the right side of the frame, beside the first and the last line inside it.
    if (first > 0) grid.Put(box.row + 1, box.EndColumn() - 1, {U'↑'});
    if (end < std::ssize(item.choices)) grid.Put(box.EndRow() - 2, box.EndColumn() - 1, {U'↓'});
}

// The text is scrolled so far that the caret shows.
void DrawEditableText(const ItemRecord& item, bool hasFocus, CharacterGrid& grid) {
    const CellRect box = item.Cells();
    const Style plain{.dim = !item.IsEnabled()};
    DrawBetween("[]", "", box, plain, grid);

    const int width = box.width - 2;
    // Puts the caret in the last cell once it would leave the box: with 10 cells and the caret at
    // 12, characters 3 to 12 show. Without the focus the text shows from its start.
    const int first = hasFocus ? std::max(item.selectionEnd + 1 - width, 0) : 0;
    // An empty selection still marks one cell, which is how the caret is seen: 2 to 2 marks cell
    // 2, and 2 to 5 marks cells 2 to 4.
    const int markedEnd = std::max(item.selectionEnd, item.selectionStart + 1);
    for (int shown = 0; shown < width; ++shown) {
        const int index = first + shown;
        // The caret can stand just after the last character, where a blank stands in for it.
        const char character = index < item.text.length ? item.text.characters[index] : ' ';
        const bool marked = hasFocus && index >= item.selectionStart && index < markedEnd;
        grid.WriteLine({box.row, box.column + 1 + shown, 1}, {&character, 1},
                       {.dim = plain.dim, .inverse = marked, .underlined = true});
    }
}

}  // namespace

void DrawItem(const ItemRecord& item, Emphasis emphasis, CharacterGrid& grid) {
    const Style style{.dim = !item.IsEnabled(),
                      .bold = emphasis.isDefault,
                      .inverse = emphasis.hasFocus || item.highlight == Highlight::Pressed};
    switch (item.type) {
        // The item's own procedure draws it, called from DialogRecord::DrawItems.
        case ItemType::User: break;
        case ItemType::Button:
            DrawBetween("[]", item.text.View(), item.Cells(), style, grid);
            break;
        case ItemType::CheckBox: DrawMarked(item.value ? "[x] " : "[ ] ", item, style, grid); break;
        case ItemType::RadioButton:
            DrawMarked(item.value ? "(*) " : "( ) ", item, style, grid);
            break;
        case ItemType::Stepper: DrawStepper(item, style, grid); break;
        case ItemType::List: DrawList(item, emphasis.hasFocus, grid); break;
        case ItemType::StaticText: grid.WriteWrapped(item.Cells(), item.text.View(), style); break;
        case ItemType::EditableText: DrawEditableText(item, emphasis.hasFocus, grid); break;
    }
}

}  // namespace movara

// An item of a dialog that is up: its state, how it looks and what keys do to it.
#pragma once

#include "framework/dialogs/layout.h"
#include "framework/drawing/character_grid.h"

namespace movara {

enum class Reaction {
    None,     // the key means nothing to this item
    Handled,  // and the dialog's owner need not know
    Hit,
};

struct ItemRecord {
    explicit ItemRecord(const ItemLayout& layout);

    [[nodiscard]] bool IsEnabled() const { return highlight != Highlight::Dimmed; }
    [[nodiscard]] bool CanTakeFocus() const;
    [[nodiscard]] CellRect Cells() const { return CellsWithin(rect); }

    // These three keep their numbers within the item's limits.
    void SetValue(int wanted);
    void SetChoices(std::vector<std::string> names, int chosen);
    void Select(int start, int end);

    void SetText(std::string_view wanted);

    void Click();
    Reaction PressKey(char key);

    ItemType type;
    Rect rect;
    Highlight highlight = Highlight::Active;
    UserItemProc procedure = nullptr;

    std::int16_t value = 0;
    std::int16_t minimum;
    std::int16_t maximum;
    std::vector<std::string> choices;  // the names of the values from 0, for a list or a stepper

    // Typing replaces the characters between the two ends. The caret is at the second.
    CountedString text;
    int selectionStart = 0;
    int selectionEnd = 0;

private:
    Reaction Step(int change);
    Reaction SeekChoice(char initial);
    Reaction Edit(char key);
    Reaction ReplaceSelection(std::string_view replacement);
};

// What sets an item off from its neighbours.
struct Emphasis {
    bool hasFocus = false;
    bool isDefault = false;
};

// Draws nothing for a user item.
void DrawItem(const ItemRecord& item, Emphasis emphasis, CharacterGrid& grid);

constexpr bool IsPrintable(char key) {
    return key >= ' ' && key < kDeleteKey;
}

}  // namespace movara

/*
 * Keeps the state of one item and applies clicks and keys to it. PressKey picks stepping,
 * searching or editing by the item's type, and its answer tells the dialog whether the key was
 * used and whether the owner must hear of it. Values and selections pass through SetValue and
 * Select, which limit them, so the callers may overshoot freely.
 */
#include "framework/dialogs/item.h"

#include <cctype>
#include <limits>

namespace movara {

ItemRecord::ItemRecord(const ItemLayout& layout)
    : type(layout.type),
      rect(RectOfCells(layout.cells)),
      minimum(layout.minimum),
      maximum(layout.maximum) {
    // Needs the limits set above: with a minimum of 5 the value starts at 5.
    SetValue(0);
    SetText(layout.text);
}

bool ItemRecord::CanTakeFocus() const {
    return IsEnabled() && type != ItemType::User && type != ItemType::StaticText;
}

void ItemRecord::SetValue(int wanted) {
    // std::clamp requires that the minimum is not above the maximum.
    value = static_cast<std::int16_t>(std::clamp<int>(wanted, minimum, maximum));
}

void ItemRecord::SetChoices(std::vector<std::string> names, int chosen) {
    choices = std::move(names);
    minimum = 0;
    // Three names give the values 0 to 2. No names give 0 and not -1, which would lie below the
    // minimum; the value then names nothing, so users of it must check for empty choices.
    maximum = static_cast<std::int16_t>(std::clamp<std::ptrdiff_t>(
        std::ssize(choices) - 1, 0, std::numeric_limits<std::int16_t>::max()));
    SetValue(chosen);
}

void ItemRecord::Select(int start, int end) {
    selectionStart = std::clamp<int>(start, 0, text.length);
    // An end before the start gives an empty selection: 4 to 2 becomes 4 to 4.
    selectionEnd = std::clamp<int>(end, selectionStart, text.length);
}

void ItemRecord::SetText(std::string_view wanted) {
    text = CountedString(wanted);
    Select(text.length, text.length);
}

void ItemRecord::Click() {
    // A click goes round from the maximum to the minimum, while the arrow keys stop at either end.
    if (type == ItemType::Stepper) SetValue(value == maximum ? minimum : value + 1);
}

Reaction ItemRecord::PressKey(char key) {
    switch (type) {
        case ItemType::Stepper:
            if (key == kLeftKey || key == kRightKey) return Step(key == kLeftKey ? -1 : +1);
            return Reaction::None;
        case ItemType::List:
            if (key == kUpKey || key == kDownKey) return Step(key == kUpKey ? -1 : +1);
            return IsPrintable(key) ? SeekChoice(key) : Reaction::None;
        case ItemType::EditableText: return Edit(key);
        default: return Reaction::None;
    }
}

// A list's owner hears of clicks alone, since a line that is passed over is not chosen.
Reaction ItemRecord::Step(int change) {
    SetValue(value + change);
    return type == ItemType::List ? Reaction::Handled : Reaction::Hit;
}

// Goes on to the next line that begins with the character.
Reaction ItemRecord::SeekChoice(char initial) {
    const int count = std::min<int>(maximum + 1, std::ssize(choices));
    for (int distance = 1; distance <= count; ++distance) {
        const int line = (value + distance) % count;
        if (std::tolower(static_cast<Byte>(choices[line][0])) == std::tolower(initial)) {
            SetValue(line);
            break;
        }
    }
    return Reaction::Handled;
}

Reaction ItemRecord::Edit(char key) {
    // A bare caret reaches one character further; a selection is used as it is. With 1 to 3
    // selected, Left puts the caret at 1 and Right at 3, and either delete key removes just those
    // two characters.
    const int reach = selectionStart == selectionEnd ? 1 : 0;
    switch (key) {
        case kLeftKey:
            Select(selectionStart - reach, selectionStart - reach);
            return Reaction::Handled;
        case kRightKey:
            Select(selectionEnd + reach, selectionEnd + reach);
            return Reaction::Handled;
        case kBackspaceKey:
            Select(selectionStart - reach, selectionEnd);
            return ReplaceSelection("");
        case kDeleteKey: Select(selectionStart, selectionEnd + reach); return ReplaceSelection("");
        default: return IsPrintable(key) ? ReplaceSelection({&key, 1}) : Reaction::None;
    }
}

Reaction ItemRecord::ReplaceSelection(std::string_view replacement) {
    std::string edited(text.View());
    edited.replace(selectionStart, selectionEnd - selectionStart, replacement);
    // Text that would grow too long is refused whole, and the key still counts as used.
    if (edited.size() > CountedString::kCapacity) return Reaction::Handled;
    // Worked out before SetText, which moves the selection to the end. Replacing 1 to 3 of "abcd"
    // with "x" gives "axd" and the caret at 2.
    const int caret = selectionStart + static_cast<int>(replacement.size());
    SetText(edited);
    Select(caret, caret);
    return Reaction::Hit;
}

}  // namespace movara

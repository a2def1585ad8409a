// Driving the items of a dialog by their numbers.
#pragma once

#include "platform/dialogs.h"

namespace movara::zarv {

struct DialogItem {
    ItemType type = ItemType::User;
    ItemHandle handle = nullptr;
    Rect rect;
};

DialogItem LookUpDialogItem(Dialog dialog, ItemNumber item);

void EnableDialogItem(Dialog dialog, ItemNumber item, bool enabled);

std::int16_t GetDialogItemValue(Dialog dialog, ItemNumber item);
void SetDialogItemValue(Dialog dialog, ItemNumber item, std::int16_t value);

// The same for a check box or a radio button.
bool IsDialogItemOn(Dialog dialog, ItemNumber item);
void TurnDialogItem(Dialog dialog, ItemNumber item, bool on);
void ToggleDialogItem(Dialog dialog, ItemNumber item);

CountedString GetDialogItemText(Dialog dialog, ItemNumber item);
void PutDialogItemText(Dialog dialog, ItemNumber item, const CountedString& text, bool select);

// The item keeps its type and its rectangle.
void SetDialogItemProc(Dialog dialog, ItemNumber item, UserItemProc procedure);

// Shows a button pressed for a moment. A null control is left alone.
void FlashControl(ItemHandle control);
void FlashDialogButton(Dialog dialog, ItemNumber item);

void OutlineDefaultButton(Dialog dialog, ItemNumber item);

}  // namespace movara::zarv

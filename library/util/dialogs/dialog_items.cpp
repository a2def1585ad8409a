/*
 * Lets callers reach the parts of a dialog by item number instead of by handle. The functions that
 * take a number look the item up afresh and pass its handle or rectangle on to the framework, so
 * nothing is remembered between calls. On and off states are built on the numeric control value.
 */
#include "library/util/dialogs/dialog_items.h"

#include "library/util/dialogs/drawing_savers.h"
#include "platform/system.h"

namespace movara::zarv {
namespace {

constexpr std::uint32_t kFlashTicks = 10;

}  // namespace

DialogItem LookUpDialogItem(Dialog dialog, ItemNumber item) {
    DialogItem found;
    Dlg_LookUpItem(dialog, item, &found.type, &found.handle, &found.rect);
    return found;
}

void EnableDialogItem(Dialog dialog, ItemNumber item, bool enabled) {
    Dlg_HighlightControl(LookUpDialogItem(dialog, item).handle,
                         enabled ? Highlight::Active : Highlight::Dimmed);
}

std::int16_t GetDialogItemValue(Dialog dialog, ItemNumber item) {
    return Dlg_ReadControlValue(LookUpDialogItem(dialog, item).handle);
}

void SetDialogItemValue(Dialog dialog, ItemNumber item, std::int16_t value) {
    Dlg_WriteControlValue(LookUpDialogItem(dialog, item).handle, value);
}

bool IsDialogItemOn(Dialog dialog, ItemNumber item) {
    return GetDialogItemValue(dialog, item) != 0;
}

void TurnDialogItem(Dialog dialog, ItemNumber item, bool on) {
    SetDialogItemValue(dialog, item, on ? 1 : 0);
}

// Any nonzero value counts as on, so a control at 2 goes to 0, and one at 0 goes to 1.
void ToggleDialogItem(Dialog dialog, ItemNumber item) {
    TurnDialogItem(dialog, item, !IsDialogItemOn(dialog, item));
}

CountedString GetDialogItemText(Dialog dialog, ItemNumber item) {
    CountedString text;
    Dlg_ReadItemText(LookUpDialogItem(dialog, item).handle, &text);
    return text;
}

void PutDialogItemText(Dialog dialog, ItemNumber item, const CountedString& text, bool select) {
    Dlg_WriteItemText(LookUpDialogItem(dialog, item).handle, &text);
    // The capacity serves as the end of the range, so the whole text is selected whatever its
    // length.
    if (select) Dlg_SelectTextRange(dialog, item, 0, CountedString::kCapacity);
}

void SetDialogItemProc(Dialog dialog, ItemNumber item, UserItemProc procedure) {
    const DialogItem found = LookUpDialogItem(dialog, item);
    // The procedure goes where a handle would, while the type and the rectangle are passed back as
    // they were found.
    Dlg_ReplaceItem(dialog, item, found.type, procedure, &found.rect);
}

void FlashControl(ItemHandle control) {
    if (!control) return;
    Dlg_HighlightControl(control, Highlight::Pressed);
    Evt_WaitTicks(kFlashTicks, nullptr);
    // The control ends up active whatever its highlight was before.
    Dlg_HighlightControl(control, Highlight::Active);
}

void FlashDialogButton(Dialog dialog, ItemNumber item) {
    FlashControl(LookUpDialogItem(dialog, item).handle);
}

void OutlineDefaultButton(Dialog dialog, ItemNumber item) {
    constexpr std::int16_t kThickness = 3;
    constexpr std::int16_t kDistance = 4;
    constexpr std::int16_t kCornerSize = 16;

    const PortSaver inDialog(Dlg_GetPort(dialog));
    Rect outline = LookUpDialogItem(dialog, item).rect;
    // Negative amounts grow the rectangle by 4 on each side: a 60 x 20 button gets a 68 x 28
    // outline.
    Gfx_ShrinkRect(&outline, -kDistance, -kDistance);
    Gfx_SetPenDimensions(kThickness, kThickness);
    Gfx_OutlineRoundedRect(&outline, kCornerSize, kCornerSize);
    // Done while inDialog is still in scope, so that it is the dialog's pen that is reset.
    Gfx_ResetPen();
}

}  // namespace movara::zarv

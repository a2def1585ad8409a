/*
 * Offers dialogs to programs as plain calls that never throw, and passes the work on to
 * DialogRecord and ItemRecord. A dialog is loaded, set up through its marks and items, made
 * visible, stepped until an item is hit, and freed. The modal step takes no dialog: it works on
 * the one in front. Item handles point into the dialog's own items and die with it.
 */
#include "framework/core/call_boundary.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/event_source.h"
#include "framework/resources/resource_file.h"

namespace movara {
namespace {

ItemRecord* FindItem(Dialog dialog, ItemNumber item) {
    return dialog ? dialog->FindItem(item) : nullptr;
}

// For a change that must be seen before the next event. One that cannot be shown now is then.
void ShowFrontDialog() {
    if (Dialog front = DialogRecord::Front()) {
        // The callers are noexcept, so a failure to show must end here.
        CatchFailure([&] { CurrentEventSource().Show(*front); });
    }
}

ItemNumber ButtonOfKey(const DialogRecord& dialog, const Event& event) {
    const char key = event.Character();
    // With the command modifier only the period means something, so Command-Return does not press
    // the default button.
    if (event.HasCommandModifier()) return key == '.' ? dialog.cancelButton : kNoItem;
    if (key == kReturnKey || key == kEnterKey) return dialog.defaultButton;
    return key == kEscapeKey ? dialog.cancelButton : kNoItem;
}

}  // namespace

// The caller owns the dialog and gives it back through Dlg_FreeDialog.
Dialog Dlg_LoadDialog(ResourceID id, Unused, WindowOrder) noexcept {
    return resourceError.Answer(
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
        [&] { return new DialogRecord(CurrentResourceFile().LayoutOf(id)); });
}

Dialog Sys_NewDialogFromResource(ResourceID id, Unused storage, WindowOrder order,
                                 std::uint32_t /*features*/) noexcept {
    return Dlg_LoadDialog(id, storage, order);
}

// The destructor also takes a visible dialog off the list. Null is allowed, as `delete` ignores
// it.
void Dlg_FreeDialog(Dialog dialog) noexcept {
    delete dialog;
}

Port Dlg_GetPort(Dialog dialog) noexcept {
    return dialog;
}

void Dlg_SetRefValue(Dialog dialog, RefValue value) noexcept {
    if (dialog) dialog->refValue = value;
}

RefValue Dlg_GetRefValue(Dialog dialog) noexcept {
    return dialog ? dialog->refValue : 0;
}

// The number is not checked here. One that the dialog lacks simply matches no button in
// Evt_StandardDialogFilter.
void Dlg_MarkDefaultButton(Dialog dialog, ItemNumber item) noexcept {
    if (dialog) dialog->defaultButton = item;
}

void Dlg_MarkCancelButton(Dialog dialog, ItemNumber item) noexcept {
    if (dialog) dialog->cancelButton = item;
}

void Dlg_MakeVisible(Dialog dialog) noexcept {
    if (!dialog) return;
    dialog->MakeVisible();
    // A dialog that was visible already keeps its place, so the one shown here may be another.
    ShowFrontDialog();
}

void Dlg_RunModalStep(EventFilterProc filter, ItemNumber* itemHit) noexcept {
    Dialog front = DialogRecord::Front();
    // Set beforehand, so that a step that fails, or one with no dialog in front, reads as Cancel
    // and does not leave the caller looping.
    ItemNumber hit = front ? front->cancelButton : kCancelItem;
    CatchFailure([&] { hit = Required(front)->RunModalStep(filter); });
    SetIfWanted(itemHit, hit);
}

bool Evt_StandardDialogFilter(Dialog dialog, Event* event, ItemNumber* itemHit, Unused) noexcept {
    if (!dialog || !event || !event->IsKey()) return false;
    const ItemNumber number = ButtonOfKey(*dialog, *event);
    const ItemRecord* button = dialog->FindItem(number);
    // A dimmed button leaves the event unclaimed and `itemHit` untouched.
    if (!button || !button->IsEnabled()) return false;
    SetIfWanted(itemHit, number);
    return true;
}

void Dlg_LookUpItem(Dialog dialog, ItemNumber item, ItemType* type, ItemHandle* handle,
                    Rect* rect) noexcept {
    ItemRecord* found = FindItem(dialog, item);
    const ItemType foundType = found ? found->type : ItemType::User;
    SetIfWanted(type, foundType);
    // A user item gets its rectangle but no handle. A missing item looks like a user item with an
    // empty rectangle.
    SetIfWanted(handle, foundType == ItemType::User ? nullptr : found);
    SetIfWanted(rect, found ? found->rect : Rect());
}

void Dlg_ReplaceItem(Dialog dialog, ItemNumber item, ItemType type, UserItemProc procedure,
                     const Rect* rect) noexcept {
    ItemRecord* found = FindItem(dialog, item);
    // No item can be turned into a list here, though a list can be turned into something else.
    // Text, value and highlight stay as they were.
    if (!found || !rect || type == ItemType::List) return;
    found->type = type;
    found->procedure = procedure;
    found->rect = *rect;
}

void Dlg_HighlightControl(ItemHandle control, Highlight highlight) noexcept {
    if (!control) return;
    control->highlight = highlight;
    // A press may be undone before the next event is waited for, and would then never be seen.
    // Other highlights can wait for the next drawing.
    if (highlight == Highlight::Pressed) ShowFrontDialog();
}

std::int16_t Dlg_ReadControlValue(ItemHandle control) noexcept {
    return control ? control->value : std::int16_t{0};
}

void Dlg_WriteControlValue(ItemHandle control, std::int16_t value) noexcept {
    if (control) control->SetValue(value);
}

void Dlg_ReadItemText(ItemHandle item, CountedString* text) noexcept {
    SetIfWanted(text, item ? item->text : CountedString());
}

void Dlg_WriteItemText(ItemHandle item, const CountedString* text) noexcept {
    if (item && text) item->SetText(text->View());
}

void Dlg_SelectTextRange(Dialog dialog, ItemNumber item, std::int16_t start,
                         std::int16_t end) noexcept {
    ItemRecord* found = FindItem(dialog, item);
    if (!found || found->type != ItemType::EditableText) return;
    // SetFocus selects the whole text, so it has to come before the range asked for. Select then
    // limits that range: 0 to 32767 marks everything.
    dialog->SetFocus(item);
    found->Select(start, end);
}

void Dlg_MarkRectDrawn(const Rect*) noexcept {}

void Sys_SoundAlert(std::int16_t /*duration*/) noexcept {
    CurrentEventSource().SoundAlert();
}

}  // namespace movara

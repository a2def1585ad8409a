// Modal dialogs, their items and their events.
#pragma once

#include "platform/graphics.h"
#include "platform/resources.h"

namespace movara {

// A dialog is also the port that its user items draw in.
struct DialogRecord;
using Dialog = DialogRecord*;

// Items are numbered from 1, in the order of the resource.
using ItemNumber = std::int16_t;
constexpr ItemNumber kNoItem = 0;
constexpr ItemNumber kOkItem = 1;
constexpr ItemNumber kCancelItem = 2;

enum class ItemType : std::int16_t {
    User,  // drawn by a procedure of the caller's
    Button,
    CheckBox,
    RadioButton,
    Stepper,  // a control that steps its value between the limits in its resource
    List,     // a control whose value is the chosen line; only the framework's own dialogs have one
    StaticText,
    EditableText,
};

// A control or a text. It belongs to its dialog. The calls below do nothing, or read 0 or an empty
// text, for a null one.
struct ItemRecord;
using ItemHandle = ItemRecord*;

// A dimmed control does not react.
enum class Highlight : std::uint8_t { Active = 0, Pressed = 1, Dimmed = 255 };

enum class EventKind : std::uint16_t { None = 0, Click = 1, KeyDown = 3, AutoKey = 5 };

// The characters of the keys that have none of their own.
constexpr char kEnterKey = 3;
constexpr char kBackspaceKey = 8;
constexpr char kTabKey = 9;
constexpr char kReturnKey = 13;
constexpr char kEscapeKey = 27;
constexpr char kLeftKey = 28;
constexpr char kRightKey = 29;
constexpr char kUpKey = 30;
constexpr char kDownKey = 31;
constexpr char kDeleteKey = 127;

constexpr std::uint16_t kCommandModifier = 0x0100;
constexpr std::uint16_t kShiftModifier = 0x0200;

// Space on a button or another control arrives as a click.
struct Event {
    EventKind kind = EventKind::None;
    std::uint32_t message = 0;  // a key's character in the low byte; for a click, the item
    std::uint16_t modifiers = 0;

    [[nodiscard]] bool IsKey() const {
        return kind == EventKind::KeyDown || kind == EventKind::AutoKey;
    }
    [[nodiscard]] char Character() const { return static_cast<char>(message & 0xFF); }
    [[nodiscard]] bool HasCommandModifier() const { return (modifiers & kCommandModifier) != 0; }
};

// Answers true when it has dealt with the event, which ends the modal step with `*itemHit`.
using EventFilterProc = bool (*)(Dialog dialog, Event* event, ItemNumber* itemHit);

// Called whenever the item needs drawing.
using UserItemProc = void (*)(Dialog dialog, ItemNumber item);

enum class WindowOrder : std::int32_t { InFront = -1 };
constexpr std::uint32_t kThemedDialog = 7;  // background, controls and frame, as all have here

// A dialog of the current resource file, not yet visible. Null, with the reason in
// `Res_GetLastError`, when it cannot be made.
MOVARA_CALL Dialog Dlg_LoadDialog(ResourceID id, Unused storage, WindowOrder order) noexcept;
MOVARA_CALL Dialog Sys_NewDialogFromResource(ResourceID id, Unused storage, WindowOrder order,
                                             std::uint32_t features) noexcept;
MOVARA_CALL void Dlg_FreeDialog(Dialog dialog) noexcept;

MOVARA_CALL Port Dlg_GetPort(Dialog dialog) noexcept;
MOVARA_CALL void Dlg_SetRefValue(Dialog dialog, RefValue value) noexcept;
MOVARA_CALL RefValue Dlg_GetRefValue(Dialog dialog) noexcept;

// The buttons that Return and Escape stand for. Without a mark they are items 1 and 2.
MOVARA_CALL void Dlg_MarkDefaultButton(Dialog dialog, ItemNumber item) noexcept;
MOVARA_CALL void Dlg_MarkCancelButton(Dialog dialog, ItemNumber item) noexcept;

// Brings the dialog to the front, unless it is visible already.
MOVARA_CALL void Dlg_MakeVisible(Dialog dialog) noexcept;

// Passes events through the filter (null: the standard one) to the front dialog until an item is
// hit. It changes steppers and editable texts, but never toggles a check box or a radio button.
// When no more events can come, or the dialog cannot be shown, the cancel button is hit.
MOVARA_CALL void Dlg_RunModalStep(EventFilterProc filter, ItemNumber* itemHit) noexcept;

// Turns Return and Enter into a hit of the default button, and Escape and command-'.' into one of
// the cancel button.
MOVARA_CALL bool Evt_StandardDialogFilter(Dialog dialog, Event* event, ItemNumber* itemHit,
                                          Unused reserved) noexcept;

// Each out parameter may be null. A user item has no handle, and an item that the dialog does not
// have reads as a user item with an empty rectangle.
MOVARA_CALL void Dlg_LookUpItem(Dialog dialog, ItemNumber item, ItemType* type, ItemHandle* handle,
                                Rect* rect) noexcept;
MOVARA_CALL void Dlg_ReplaceItem(Dialog dialog, ItemNumber item, ItemType type,
                                 UserItemProc procedure, const Rect* rect) noexcept;

MOVARA_CALL void Dlg_HighlightControl(ItemHandle control, Highlight highlight) noexcept;

// A value is kept within the control's limits, which are 0 and 1 for all but a stepper.
MOVARA_CALL std::int16_t Dlg_ReadControlValue(ItemHandle control) noexcept;
MOVARA_CALL void Dlg_WriteControlValue(ItemHandle control, std::int16_t value) noexcept;

MOVARA_CALL void Dlg_ReadItemText(ItemHandle item, CountedString* text) noexcept;
MOVARA_CALL void Dlg_WriteItemText(ItemHandle item, const CountedString* text) noexcept;

// Moves the focus to an editable text and selects the characters from `start` up to `end`.
MOVARA_CALL void Dlg_SelectTextRange(Dialog dialog, ItemNumber item, std::int16_t start,
                                     std::int16_t end) noexcept;

// Tells that this part of the current port needs no more drawing. Here every drawing of a dialog
// is a whole one, so nothing is ever left to do.
MOVARA_CALL void Dlg_MarkRectDrawn(const Rect* rect) noexcept;

MOVARA_CALL void Sys_SoundAlert(std::int16_t duration) noexcept;

using OwnedDialog = Owned<Dialog, Dlg_FreeDialog>;

}  // namespace movara

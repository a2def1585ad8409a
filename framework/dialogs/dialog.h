// A dialog, as the calls of platform/ and the framework's own dialogs use it.
#pragma once

#include "framework/core/census.h"
#include "framework/dialogs/item.h"
#include "framework/drawing/character_port.h"

namespace movara {

struct DialogRecord : CharacterPort {
public:
    explicit DialogRecord(const DialogLayout& layout);
    ~DialogRecord() override;

    // The dialog that was made visible last, or null.
    static DialogRecord* Front() { return front; }

    [[nodiscard]] const std::string& Title() const { return title_; }
    [[nodiscard]] ItemNumber ItemCount() const { return static_cast<ItemNumber>(items_.size()); }

    // The first answers null, the second throws, for an item that the dialog does not have.
    ItemRecord* FindItem(ItemNumber number);
    ItemRecord& Item(ItemNumber number) { return *Required(FindItem(number)); }

    [[nodiscard]] ItemNumber Focus() const { return focus_; }

    // An editable text gets all its characters selected.
    void SetFocus(ItemNumber number);

    void MakeVisible();

    // The dialog as it is now, inside its border and above a line that explains the keys.
    CharacterGrid Draw();

    // As `Dlg_RunModalStep` describes it.
    ItemNumber RunModalStep(EventFilterProc filter);

    RefValue refValue = 0;
    ItemNumber defaultButton = kOkItem;
    ItemNumber cancelButton = kCancelItem;

private:
    void DrawItems();
    void MoveFocus(int direction);
    void KeepFocusOnActiveItem();
    Event SpaceAsClick(const Event& event);
    ItemNumber Click(ItemNumber number);
    ItemNumber PressKey(const Event& event);

    static inline DialogRecord* front = nullptr;

    std::string title_;
    std::vector<ItemRecord> items_;
    std::vector<ItemNumber> readingOrder_;
    ItemNumber focus_ = kNoItem;
    bool visible_ = false;
    DialogRecord* behind_ = nullptr;
    Counted<Alive::Dialog> counted_;
};

}  // namespace movara

/*
 * Runs a dialog on a grid of character cells: it lays out the items, draws them, and turns keys
 * and clicks into the number of the item that was hit. Each pass of RunModalStep settles the
 * focus, waits for an event, turns a space on a control into a click, offers the event to a filter
 * and only then acts on it. Dialogs that are visible form a list from `front` through `behind_`,
 * which MakeVisible joins and the destructor leaves. Items are numbered from 1 in the order of the
 * layout, while the focus moves in reading order.
 */
#include "framework/dialogs/dialog.h"

#include <numeric>

#include "framework/dialogs/event_source.h"

namespace movara {
namespace {

// From the outer edge of the border to the items.
constexpr int kMarginRows = 2;
constexpr int kMarginColumns = 3;

// Without an item, as when nothing can take the focus, the general line is used.
std::string_view KeyHelp(const ItemRecord* focused) {
    switch (focused ? focused->type : ItemType::Button) {
        case ItemType::Stepper: return "Tab: move   Left, Right: change   Return: OK   Esc: Cancel";
        case ItemType::EditableText: return "Tab: move   Type to change   Return: OK   Esc: Cancel";
        case ItemType::List: return "Tab: move   Up, Down: choose   Return: OK   Esc: Cancel";
        default: return "Tab, arrows: move   Space: operate   Return: OK   Esc: Cancel";
    }
}

void WriteCentred(CharacterGrid& grid, int row, std::string_view text, Style style) {
    const int indent = std::max((grid.Width() - static_cast<int>(text.size())) / 2, 0);
    grid.WriteLine({row, indent, grid.Width()}, text, style);
}

}  // namespace

DialogRecord::DialogRecord(const DialogLayout& layout)
    : CharacterPort(layout.width, layout.height),
      title_(layout.title),
      items_(layout.items.begin(), layout.items.end()),
      readingOrder_(items_.size()) {
    // One number beyond the last must fit too, so that a loop up to ItemCount() can step past its
    // end.
    Require(std::in_range<ItemNumber>(items_.size() + 1), Result::LimitExceeded);
    std::iota(readingOrder_.begin(), readingOrder_.end(), 1);
    // Top first, then left: an item 1 at the bottom and an item 2 at the top are read as 2, 1. The
    // number settles ties, as this sort does not keep equal items in order.
    std::ranges::sort(readingOrder_, {}, [&](ItemNumber number) {
        return std::tuple(Item(number).rect.top, Item(number).rect.left, number);
    });
}

DialogRecord::~DialogRecord() {
    if (!visible_) return;
    // Following the links themselves treats the front dialog and one further back alike, so
    // dialogs may go in any order.
    DialogRecord** link = &front;
    while (*link != this) link = &(*link)->behind_;
    *link = behind_;
    if (!front) CurrentEventSource().Leave();
}

ItemRecord* DialogRecord::FindItem(ItemNumber number) {
    return number >= 1 && number <= ItemCount() ? &items_[number - 1] : nullptr;
}

// Item() throws before anything changes, so `focus_` stays valid. Whether the item can take the
// focus is left to KeepFocusOnActiveItem.
void DialogRecord::SetFocus(ItemNumber number) {
    ItemRecord& item = Item(number);
    item.Select(0, item.text.length);
    focus_ = number;
}

void DialogRecord::MakeVisible() {
    // Linking a dialog a second time would close the list into a ring.
    if (std::exchange(visible_, true)) return;
    behind_ = std::exchange(front, this);
}

CharacterGrid DialogRecord::Draw() {
    KeepFocusOnActiveItem();
    DrawItems();

    // The row added below the border is for the help on keys. An inside of 74 by 20 gives a border
    // of 80 by 23 and a screen of 80 by 24.
    const CellRect border{.width = grid.Width() + 2 * kMarginColumns,
                          .height = grid.Height() + 2 * kMarginRows - 1};
    CharacterGrid screen(border.width, border.height + 1);
    screen.Outline(border, Corners::Square, {});
    screen.Paste(kMarginRows, kMarginColumns, grid);
    WriteCentred(screen, 0, " " + title_ + " ", {.bold = true});
    WriteCentred(screen, border.height, KeyHelp(FindItem(focus_)), {.dim = true});

    // The cell before each control is kept for a mark that shows the focus on any terminal.
    for (const ItemNumber number : readingOrder_) {
        const ItemRecord& item = Item(number);
        if (item.type == ItemType::User || item.type == ItemType::StaticText) continue;
        screen.Put(kMarginRows + item.Cells().row, kMarginColumns + item.Cells().column - 1,
                   {number == focus_ ? U'»' : U' ', {.bold = true}});
    }
    return screen;
}

ItemNumber DialogRecord::RunModalStep(EventFilterProc filter) {
    MakeVisible();
    while (true) {
        KeepFocusOnActiveItem();
        const std::optional<Event> next = CurrentEventSource().NextEvent(*this);
        // The end of events counts as Cancel, so that a caller's loop can finish.
        if (!next) return cancelButton;

        Event event = SpaceAsClick(*next);
        ItemNumber hit = kNoItem;
        // A filter of the caller's replaces the standard one, and with it the meaning of Return
        // and Esc, unless it calls that one itself.
        if (filter ? filter(this, &event, &hit)
                   : Evt_StandardDialogFilter(this, &event, &hit, nullptr)) {
            return hit;
        }
        // The filter may have altered the event, so its kind is looked at only now.
        if (event.kind == EventKind::Click) hit = Click(static_cast<ItemNumber>(event.message));
        if (event.IsKey() && !event.HasCommandModifier()) hit = PressKey(event);
        if (hit != kNoItem) return hit;
    }
}

// User items come last: they may lie round others, and see to it that those stay clear.
void DialogRecord::DrawItems() {
    // All cells are cleared before any item is drawn, or an item could wipe out one that it
    // overlaps.
    for (const ItemRecord& item : items_) grid.Fill(item.Cells());
    for (const ItemNumber number : readingOrder_) {
        DrawItem(Item(number), {number == focus_, number == defaultButton}, grid);
    }
    for (const ItemNumber number : readingOrder_) {
        if (const UserItemProc procedure = Item(number).procedure) procedure(this, number);
    }
}

void DialogRecord::MoveFocus(int direction) {
    const std::ptrdiff_t count = std::ssize(readingOrder_);
    const std::ptrdiff_t start =
        focus_ == kNoItem ? -1 : std::ranges::find(readingOrder_, focus_) - readingOrder_.begin();
    for (std::ptrdiff_t distance = 1; distance <= count; ++distance) {
        // Adding twice the count keeps the sum from going negative: with 5 items, a step back from
        // place 0 gives (0 - 1 + 10) % 5 = 4. The last distance comes back to the start, so a lone
        // active item keeps the focus.
        const ItemNumber number = readingOrder_[(start + direction * distance + 2 * count) % count];
        if (Item(number).CanTakeFocus()) return SetFocus(number);
    }
    focus_ = kNoItem;
}

void DialogRecord::KeepFocusOnActiveItem() {
    // The program may have dimmed or replaced the item since the last event.
    if (focus_ == kNoItem || !Item(focus_).CanTakeFocus()) MoveFocus(+1);
}

Event DialogRecord::SpaceAsClick(const Event& event) {
    // In an editable text a space is a character to type.
    const bool onControl = focus_ != kNoItem && Item(focus_).type != ItemType::EditableText;
    if (!onControl || !event.IsKey() || event.Character() != ' ') return event;
    return {.kind = EventKind::Click, .message = static_cast<std::uint32_t>(focus_)};
}

ItemNumber DialogRecord::Click(ItemNumber number) {
    ItemRecord* item = FindItem(number);
    if (!item || !item->CanTakeFocus()) return kNoItem;
    SetFocus(number);
    // This changes steppers alone. For a check box or radio button the owner sets the new value
    // when it gets the number.
    item->Click();
    return number;
}

// The item with the focus has the first say. The arrows that it has no use for move on.
ItemNumber DialogRecord::PressKey(const Event& event) {
    const char key = event.Character();
    const Reaction reaction = focus_ == kNoItem ? Reaction::None : Item(focus_).PressKey(key);
    if (reaction != Reaction::None) return reaction == Reaction::Hit ? focus_ : kNoItem;

    if (key == kTabKey) MoveFocus((event.modifiers & kShiftModifier) != 0 ? -1 : +1);
    // A stepper uses Left and Right itself, so only Up and Down get here from it; with a list it
    // is the other way round.
    if (key == kLeftKey || key == kUpKey) MoveFocus(-1);
    if (key == kRightKey || key == kDownKey) MoveFocus(+1);
    return kNoItem;
}

}  // namespace movara

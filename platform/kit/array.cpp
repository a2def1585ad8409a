/*
 * Keeps fixed-size items back to back in one memory block, made at the first growth, and finds and
 * sorts them through a comparator. Searches halve the array only while `sorted_` holds, so a
 * change that may disturb the order has to clear it. Live cursors form a list that starts in the
 * array: insertions and removals adjust their places, and the array's end marks them so that they
 * no longer touch it.
 */
#include "platform/kit/array.h"

#include <cstring>
#include <vector>

namespace movara {
namespace {

const LComparator& DefaultComparator(std::size_t itemSize) {
    return itemSize == sizeof(std::int32_t) ? LLongComparator::Shared() : LComparator::Shared();
}

}  // namespace

LArray::LArray(std::size_t itemSize, const LComparator* comparator, bool keepSorted)
    : itemSize_(itemSize),
      comparator_(comparator ? comparator : &DefaultComparator(itemSize)),
      keepSorted_(keepSorted) {}

LArray::~LArray() {
    for (LArrayCursor* cursor = cursors_; cursor; cursor = cursor->nextCursor_) {
        cursor->current_ = LArrayCursor::kArrayGone;
    }
}

void LArray::Reserve(std::int32_t count) {
    if (count <= capacity_) return;
    // Growing by half keeps repeated appends cheap: 8, 12, 18, 27. The sizes are worked out in 64
    // bits, as 3 times a large capacity would overflow 32.
    const auto capacity = std::max<std::uint64_t>({8, count * 1ULL, capacity_ * 3ULL / 2});
    Require(capacity * itemSize_ <= INT32_MAX, Result::OutOfMemory);
    if (!items_) items_ = MakeBlock();
    Check(Mem_SetBlockSize(items_.get(), capacity * itemSize_));
    capacity_ = static_cast<std::int32_t>(capacity);
}

std::int32_t LArray::InsertItems(std::int32_t count, std::int32_t index, const void* item) {
    if (locks_ > 0 || count <= 0) return 0;
    Require(count < kLast - count_, Result::OutOfMemory);
    Reserve(count_ + count);

    if (keepSorted_) {
        // A changed comparator may have left the items unsorted. The new item then goes after its
        // equals: 5 into 3, 5, 5, 8 gets index 4.
        SortItems();
        index = 1;
        while (index <= count_ &&
               comparator_->CompareItems(ItemAt(index), item, itemSize_, itemSize_) <= 0) {
            ++index;
        }
    }
    index = std::clamp(index, 1, count_ + 1);
    std::memmove(ItemAt(index + count), ItemAt(index), (count_ - index + 1) * itemSize_);
    for (std::int32_t i = 0; i < count; ++i) std::memcpy(ItemAt(index + i), item, itemSize_);
    count_ += count;
    // Without `keepSorted_` the item may lie anywhere, so searches go one by one until the next
    // sort.
    sorted_ = keepSorted_;

    for (LArrayCursor* cursor = cursors_; cursor; cursor = cursor->nextCursor_) {
        cursor->ItemsInserted(count, index);
    }
    return index;
}

void LArray::RemoveItems(std::int32_t count, std::int32_t index) {
    if (locks_ > 0 || count <= 0 || !CheckIndex(index)) return;
    count = std::min(count, count_ - index + 1);
    // With the count lowered first, the tail is what remains from `index` on: removing 2 of 5
    // items at 3 moves one item.
    count_ -= count;
    std::memmove(ItemAt(index), ItemAt(index + count), (count_ - index + 1) * itemSize_);

    for (LArrayCursor* cursor = cursors_; cursor; cursor = cursor->nextCursor_) {
        cursor->ItemsRemoved(count, index);
    }
}

void LArray::RemoveItem(const void* item) {
    // An item that is not found gives index 0, which is refused.
    RemoveItems(1, IndexOfItem(item));
}

bool LArray::CheckIndex(std::int32_t& index) const {
    if (index == kLast) index = count_;
    return index >= 1 && index <= count_;
}

bool LArray::CopyItemOut(std::int32_t index, void* item) const {
    if (!CheckIndex(index)) return false;
    std::memcpy(item, ItemAt(index), itemSize_);
    return true;
}

template <typename Equals, typename Compare>
std::int32_t LArray::Search(Equals equals, Compare compare) const {
    if (!sorted_) {
        for (std::int32_t index = 1; index <= count_; ++index) {
            if (equals(ItemAt(index))) return index;
        }
        return 0;
    }
    // Among equal items this may answer any, while the walk above answers the first.
    for (std::int32_t low = 1, high = count_; low <= high;) {
        const std::int32_t middle = low + (high - low) / 2;
        const int order = compare(ItemAt(middle));
        if (order == 0) return middle;
        if (order > 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return 0;
}

std::int32_t LArray::IndexOfItem(const void* item) const {
    return Search(
        [&](const Byte* at) { return comparator_->ItemsEqual(at, item, itemSize_, itemSize_); },
        [&](const Byte* at) { return comparator_->CompareItems(at, item, itemSize_, itemSize_); });
}

std::int32_t LArray::IndexOfKey(const void* key) const {
    return Search(
        [&](const Byte* at) { return comparator_->ItemEqualsKey(at, itemSize_, key); },
        [&](const Byte* at) { return comparator_->CompareItemToKey(at, itemSize_, key); });
}

void LArray::SetComparator(std::unique_ptr<LComparator> comparator) {
    // This call destroys the comparator owned before, so it must come before the new one is
    // stored.
    SetComparator(*comparator);
    ownedComparator_ = std::move(comparator);
}

void LArray::SetComparator(const LComparator& comparator) {
    ownedComparator_.reset();
    comparator_ = &comparator;
    if (count_ > 1) sorted_ = false;
}

void LArray::SortItems() {
    if (sorted_ || count_ <= 1) return;
    std::vector<Byte> spare(itemSize_);
    // The gaps run 1, 4, 13, 40. For 100 items they start at 13, the first not below 100 / 9 = 11,
    // and dividing by 3 then gives 4, 1 and 0.
    std::int32_t gap = 1;
    while (gap < count_ / 9) gap = 3 * gap + 1;
    for (; gap > 0; gap /= 3) SortWithGap(gap, spare.data());
    sorted_ = true;
}

// An insertion sort of items `gap` apart. Larger items shift up into the hole until the spare copy
// fits, and `hole > gap` keeps the compared index at 1 or more.
void LArray::SortWithGap(std::int32_t gap, Byte* spare) {
    const auto belongsBefore = [&](const Byte* item, std::int32_t index) {
        return comparator_->CompareItems(item, ItemAt(index), itemSize_, itemSize_) < 0;
    };
    for (std::int32_t i = gap + 1; i <= count_; ++i) {
        if (!belongsBefore(ItemAt(i), i - gap)) continue;
        std::memcpy(spare, ItemAt(i), itemSize_);
        std::int32_t hole = i;
        do {
            std::memcpy(ItemAt(hole), ItemAt(hole - gap), itemSize_);
            hole -= gap;
        } while (hole > gap && belongsBefore(spare, hole - gap));
        std::memcpy(ItemAt(hole), spare, itemSize_);
    }
}

LArrayCursor::LArrayCursor(LArray& array, std::int32_t position)
    : nextCursor_(std::exchange(array.cursors_, this)), array_(&array), current_(position) {}

LArrayCursor::~LArrayCursor() {
    if (current_ == kArrayGone) return;
    LArrayCursor** link = &array_->cursors_;
    while (*link != this) link = &(*link)->nextCursor_;
    *link = nextCursor_;
}

bool LArrayCursor::Next(void* item) {
    if (current_ == kArrayGone || current_ == kAfterLast) return false;
    // After a removal the follower already sits where the next item is, so no 1 is added.
    return MoveTo(current_ == kCurrentRemoved ? follower_ : current_ + 1, kAfterLast, item);
}

bool LArrayCursor::Previous(void* item) {
    if (current_ == kArrayGone) return false;
    if (current_ == kAfterLast) return MoveTo(array_->GetCount(), kBeforeFirst, item);
    return MoveTo((current_ == kCurrentRemoved ? follower_ : current_) - 1, kBeforeFirst, item);
}

bool LArrayCursor::MoveTo(std::int32_t index, std::int32_t otherwise, void* item) {
    const bool found = array_->CopyItemOut(index, item);
    current_ = found ? index : otherwise;
    return found;
}

void LArrayCursor::ItemsInserted(std::int32_t count, std::int32_t index) {
    // The marks for both ends are below 1, so no insertion moves them. Items put in at the
    // cursor's own place push it up, and `Next` passes them by.
    std::int32_t& place = current_ == kCurrentRemoved ? follower_ : current_;
    if (index <= place) place += count;
}

void LArrayCursor::ItemsRemoved(std::int32_t count, std::int32_t index) {
    std::int32_t& place = current_ == kCurrentRemoved ? follower_ : current_;
    if (place >= index + count) {
        place -= count;
    } else if (place >= index) {
        // From place 4, removing 2 items at 3 leaves the follower at 3, where the old item 5 now
        // lies. A follower removed in turn comes here too.
        current_ = kCurrentRemoved;
        follower_ = index;
    }
}

}  // namespace movara

// The kit's growable array of fixed-size items, and its cursor. Indices count from 1.
#pragma once

#include "platform/kit/comparator.h"
#include "platform/memory.h"

namespace movara {

class LArrayCursor;

class LArray : NonCopyable {
public:
    // The last item; to an insertion, the place after it.
    static constexpr std::int32_t kLast = 0x7FFFFFFF;

    // The comparator is not owned. Without one, items of 4 bytes compare as numbers and others as
    // bytes.
    explicit LArray(std::size_t itemSize, const LComparator* comparator = nullptr,
                    bool keepSorted = false);
    virtual ~LArray();

    [[nodiscard]] std::int32_t GetCount() const { return count_; }
    [[nodiscard]] bool IsSorted() const { return sorted_; }

    // A locked array refuses insertions and removals. Locks nest.
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }

    // Insertions up to this count will not fail.
    void Reserve(std::int32_t count);

    // Inserts `count` copies of the item at the nearest valid index, and answers that index; 0 when
    // it inserts nothing.
    std::int32_t InsertItems(std::int32_t count, std::int32_t index, const void* item);
    void RemoveItems(std::int32_t count, std::int32_t index);
    void RemoveItem(const void* item);

    // Turns `kLast` into the last item's index.
    bool CheckIndex(std::int32_t& index) const;
    bool CopyItemOut(std::int32_t index, void* item) const;

    // 0 when there is none. A sorted array is searched by halving.
    [[nodiscard]] std::int32_t IndexOfItem(const void* item) const;
    [[nodiscard]] std::int32_t IndexOfKey(const void* key) const;

    // The array owns the comparator in the first form only.
    void SetComparator(std::unique_ptr<LComparator> comparator);
    void SetComparator(const LComparator& comparator);

    // A Shell sort, which is not stable. The order of samples in written files rests on its gaps.
    void SortItems();

protected:
    // Valid until the array grows.
    [[nodiscard]] Byte* ItemAt(std::int32_t index) const {
        return items_ ? items_->address + (index - 1) * itemSize_ : nullptr;
    }

private:
    friend class LArrayCursor;

    template <typename Equals, typename Compare>
    std::int32_t Search(Equals equals, Compare compare) const;
    void SortWithGap(std::int32_t gap, Byte* spare);

    std::size_t itemSize_;
    OwnedBlock items_;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    const LComparator* comparator_;
    std::unique_ptr<LComparator> ownedComparator_;
    bool sorted_ = true;
    bool keepSorted_;
    int locks_ = 0;
    LArrayCursor* cursors_ = nullptr;
};

// Walks an array that may change, or end, on the way.
class LArrayCursor : NonCopyable {
public:
    static constexpr std::int32_t kBeforeFirst = 0;
    static constexpr std::int32_t kAfterLast = -2;

    explicit LArrayCursor(LArray& array, std::int32_t position = kBeforeFirst);
    ~LArrayCursor();

    // Each copies the item out, or answers false at its end of the array.
    bool Next(void* item);
    bool Previous(void* item);

private:
    friend class LArray;

    static constexpr std::int32_t kCurrentRemoved = -4;
    static constexpr std::int32_t kArrayGone = -6;

    bool MoveTo(std::int32_t index, std::int32_t otherwise, void* item);
    void ItemsInserted(std::int32_t count, std::int32_t index);
    void ItemsRemoved(std::int32_t count, std::int32_t index);

    LArrayCursor* nextCursor_;
    LArray* array_;
    std::int32_t current_;
    std::int32_t follower_ = 0;  // of the current item, once that is removed
};

}  // namespace movara

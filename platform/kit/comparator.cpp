/*
 * Orders items as raw bytes or as signed 32-bit numbers. The equality and key tests all end in the
 * virtual `CompareItems`, so a subclass that overrides that one changes them too.
 */
#include "platform/kit/comparator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace movara {

int LComparator::CompareItems(const void* a, const void* b, std::size_t sizeA,
                              std::size_t sizeB) const {
    // When the common bytes agree the shorter item comes first: 2 bytes against the same 2 and a
    // third give -1.
    const int order = std::memcmp(a, b, std::min(sizeA, sizeB));
    return order != 0 ? order : CompareValues(sizeA, sizeB);
}

bool LComparator::ItemsEqual(const void* a, const void* b, std::size_t sizeA,
                             std::size_t sizeB) const {
    return CompareItems(a, b, sizeA, sizeB) == 0;
}

int LComparator::CompareItemToKey(const void* item, std::size_t size, const void* key) const {
    return CompareItems(item, key, size, size);
}

bool LComparator::ItemEqualsKey(const void* item, std::size_t size, const void* key) const {
    return CompareItemToKey(item, size, key) == 0;
}

std::unique_ptr<LComparator> LComparator::Duplicate() const {
    // A subclass has to override this, or its duplicate compares plain bytes.
    return std::make_unique<LComparator>();
}

const LComparator& LComparator::Shared() {
    static const LComparator kShared;
    return kShared;
}

int LLongComparator::CompareItems(const void* a, const void* b, std::size_t /*sizeA*/,
                                  std::size_t /*sizeB*/) const {
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Copying the bytes out asks no alignment of the items.
    std::memcpy(&first, a, sizeof first);
    std::memcpy(&second, b, sizeof second);
    return CompareValues(first, second);
}

std::unique_ptr<LComparator> LLongComparator::Duplicate() const {
    return std::make_unique<LLongComparator>();
}

const LComparator& LLongComparator::Shared() {
    static const LLongComparator kShared;
    return kShared;
}

}  // namespace movara

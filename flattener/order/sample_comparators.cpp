/*
 * Reduces both sorting and searching to a comparison of one number per sample, supplied by the
 * subclass installed in the list. A lookup by time therefore works only while the time comparator
 * is the installed one.
 */
#include "flattener/order/sample_comparators.h"

namespace movara::zarv {

int SampleComparator::CompareItems(const void* a, const void* b, std::size_t /*sizeA*/,
                                   std::size_t /*sizeB*/) const {
    return CompareValues(ValueOfItem(a), ValueOfItem(b));
}

int SampleComparator::CompareItemToKey(const void* item, std::size_t /*size*/,
                                       const void* key) const {
    return CompareValues(ValueOfItem(item), *static_cast<const std::int32_t*>(key));
}

std::int32_t SampleComparator::ValueOfItem(const void* item) const {
    // The list stores pointers, so an item's address points to a pointer.
    return ValueOf(**static_cast<const CMediaSample* const*>(item));
}

std::int32_t IndexOfSampleAtTime(const CTrackMedia& track, Time trackTime) {
    return track.Samples().IndexOfKey(&trackTime);
}

}  // namespace movara::zarv

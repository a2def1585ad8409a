/*
 * Copies and appends counted strings, cutting the text to what the given size leaves room for.
 */
#include "platform/kit/counted_strings.h"

namespace movara {
namespace {

std::size_t CapacityOf(std::int16_t size) {
    return std::clamp<int>(size - 1, 0, CountedString::kCapacity);
}

}  // namespace

void CopyCountedString(const CountedString& source, CountedString& destination, std::int16_t size) {
    destination = CountedString(source.View().substr(0, CapacityOf(size)));
}

void AppendCountedString(CountedString& destination, const CountedString& source,
                         std::int16_t size) {
    // A destination already past the limit stays whole, and the subtraction below cannot wrap.
    // Size 11 with 8 characters there takes 2 more.
    const std::size_t capacity = std::max<std::size_t>(CapacityOf(size), destination.length);
    const std::string_view added = source.View().substr(0, capacity - destination.length);
    std::ranges::copy(added, destination.characters.begin() + destination.length);
    destination.length += added.size();
}

}  // namespace movara

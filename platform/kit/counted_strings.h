// Bounded copies of counted strings. `size` counts the length byte, so the text is cut to size - 1
// characters.
#pragma once

#include "platform/types.h"

namespace movara {

void CopyCountedString(const CountedString& source, CountedString& destination,
                       std::int16_t size = sizeof(CountedString));

void AppendCountedString(CountedString& destination, const CountedString& source,
                         std::int16_t size = sizeof(CountedString));

}  // namespace movara

// Counts what callers have been handed and have not given back.
#pragma once

#include "framework/controls.h"

namespace movara {

using controls::Alive;

void AdjustCensus(Alive kind, long change) noexcept;

// As a member, counts its object for as long as it lives.
template <Alive kind>
class Counted : NonCopyable {
public:
    Counted() { AdjustCensus(kind, +1); }
    ~Counted() { AdjustCensus(kind, -1); }
};

}  // namespace movara

#include <array>

#include "framework/controls.h"
#include "framework/core/reset.h"

namespace movara::controls {
namespace {

// Per kind of fault, the operations until the one that fails; 0 when none will.
constinit std::array<long, 2> countdowns{};

long& CountdownOf(Fault fault) {
    return countdowns[static_cast<std::size_t>(fault)];
}

const OnReset kReset([] { countdowns = {}; });

}  // namespace

void FailAt(Fault fault, long n) {
    CountdownOf(fault) = n;
}

bool IsFaultPending(Fault fault) noexcept {
    return CountdownOf(fault) > 0;
}

bool TakeFault(Fault fault) noexcept {
    return IsFaultPending(fault) && --CountdownOf(fault) == 0;
}

}  // namespace movara::controls

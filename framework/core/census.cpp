/*
 * Keeps a running count for each kind of object that callers hold, changed through `AdjustCensus`,
 * and reports the counts as numbers or as text.
 */
#include "framework/core/census.h"

#include <array>

namespace movara {
namespace {

// In the order of `Alive`, whose values index both arrays. A new kind needs its name at the same
// place, which also makes room for its count.
constexpr std::array kNames{"blocks", "locks",     "movies",  "instances", "open files",
                            "worlds", "sequences", "regions", "dialogs"};

std::array<long, kNames.size()> counts{};

}  // namespace

void AdjustCensus(Alive kind, long change) noexcept {
    counts[static_cast<std::size_t>(kind)] += change;
}

long controls::CountAlive(Alive kind) {
    return counts[static_cast<std::size_t>(kind)];
}

std::string controls::DescribeWhatIsAlive() {
    std::string text;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        if (counts[kind] == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(counts[kind]) + " " + kNames[kind];
    }
    return text;
}

}  // namespace movara

// Every limit that the plug-in puts on its input, beyond those of the framework and the widths of
// the fields that the formats give. Movies come from strangers, and a few of their bytes must not
// buy unbounded time or memory. Each limit says what becomes of an input beyond it.
#pragma once

#include <cstdint>

namespace movara::zarv::limits {

// ---- Flattener

// Every edit of a track may call for a whole chain of frames that it does not show, to decode the
// frame that it does, so a small file could ask for any number of them. Beyond: `LimitExceeded`.
constexpr std::int32_t kUnshownFrames = 1'000'000;

// A panorama's grid may claim this many tiles more than its track has samples, and still be
// ordered. A larger claim counts as no grid, and the tiles keep the track's order: its order would
// cost time and memory for tiles that are not there.
constexpr std::int64_t kMissingTiles = 65'536;

// ---- Object-movie exporter

// Every view costs memory and several compressions, so the object record's word is not enough.
// Beyond either, the movie is refused with `BadParameter`.
constexpr std::uint64_t kViews = 1 << 20;

// A movie may let one frame stand for a few equal views, but not for any number.
constexpr std::uint64_t kViewsPerFrame = 16;

}  // namespace movara::zarv::limits

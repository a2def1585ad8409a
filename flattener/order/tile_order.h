// A panorama's tiles in the order in which a viewer needs them: the nearest to the default view
// first, and equally near ones by their number. Tile n is the track's n-th sample.
#pragma once

#include "flattener/order/view_geometry.h"
#include "library/movie/track_media.h"
#include "library/vr/records.h"

namespace movara::zarv {

constexpr int kCubeFaces = 6;

using TileOrder = std::vector<std::int32_t>;

// Tiles along x and y of the image as it is stored; for a cube, of one face.
struct TileCounts {
    std::int32_t across = 0;
    std::int32_t down = 0;
};

// What a viewer sees first, through a window of this size in pixels.
struct DefaultView {
    ViewAngles angles;
    int width = 0;
    int height = 0;
};

// In degrees.
struct CylinderLimits {
    bool wraps = false;
    float minPan = 0;
    float maxPan = 0;
    float minTilt = 0;
    float maxTilt = 0;
};

// Counts that are not positive, or out of all proportion to the track's samples, give list order.

// The image lies on its side: x runs down from the top, and y along from the minimum pan.
void PlaceVerticalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                const DefaultView& view, CTrackMedia& track, FileOffset& cursor);

// The image stands upright: x runs along from the maximum pan, and y down from the top.
void PlaceHorizontalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                  const DefaultView& view, CTrackMedia& track, FileOffset& cursor);

// With fewer records than tiles, the cube is taken to be the usual one.
void PlaceCubeTiles(TileCounts counts, std::span<const CubeTileRecord> records,
                    const DefaultView& view, CTrackMedia& track, FileOffset& cursor);

// The orders themselves.
TileOrder OrderVerticalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                     const DefaultView& view);
TileOrder OrderHorizontalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                       const DefaultView& view);
TileOrder OrderCubeTiles(TileCounts counts, std::span<const CubeTileRecord> records,
                         const DefaultView& view, bool inDegrees);
TileOrder OrderCubeTilesInDegrees(TileCounts counts, std::span<const CubeTileRecord> records,
                                  const DefaultView& view);

struct TileKey {
    float key = 0;
    std::int32_t tile = 0;
};

// Smallest key first; keys that are not numbers go last.
void SortTileKeys(std::span<TileKey> keys);

}  // namespace movara::zarv

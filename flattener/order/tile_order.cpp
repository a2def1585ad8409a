/*
 * Gives each tile a number for its distance from the default view, sorts the tiles by it, and
 * hands the resulting sample indices to PlaceSamplesInOrder. Cylinder tiles are measured as discs
 * in pan and tilt, cube tiles as cones of directions. The placing functions first test the counts
 * against the track, because the ordering functions allocate and compute for as many tiles as they
 * are told.
 */
#include "flattener/order/tile_order.h"

#include <cmath>
#include <limits>

#include "flattener/order/placement.h"
#include "library/limits.h"

namespace movara::zarv {
namespace {

std::int64_t TileCount(TileCounts counts) {
    // Widened before multiplying, so that two large counts cannot overflow.
    return std::int64_t{std::max(counts.across, 0)} * std::max(counts.down, 0);
}

TileCounts CountsWorthOrdering(TileCounts counts, int faces, const CTrackMedia& track) {
    const bool plausible =
        TileCount(counts) <= (track.GetSampleCount() + limits::kMissingTiles) / faces;
    return plausible ? counts : TileCounts{};
}

float Radians(float degrees) {
    return static_cast<float>(degrees * kRadiansPerDegree);
}

DefaultView InRadians(DefaultView view) {
    view.angles = {Radians(view.angles.pan), Radians(view.angles.tilt),
                   Radians(view.angles.fieldOfView)};
    return view;
}

// Half the diagonal field of view.
float RadiusOf(const DefaultView& view) {
    const float vertical = view.angles.fieldOfView;
    const float horizontal =
        FieldOfViewFromFocalLength(view.width, FocalLengthFromFieldOfView(view.height, vertical));
    return std::hypot(vertical, horizontal) / 2;
}

// `keyOf` takes a tile's index from 0.
template <typename KeyOf>
TileOrder OrderByKey(std::int64_t count, KeyOf keyOf) {
    std::vector<TileKey> keys;
    keys.reserve(static_cast<std::size_t>(count));
    // The key is computed from the index, but the tile is stored counted from 1, as PlaceSample
    // expects. The count must fit 32 bits.
    for (std::int32_t index = 0; index < count; ++index) keys.push_back({keyOf(index), index + 1});
    SortTileKeys(keys);
    TileOrder order(keys.size());
    std::ranges::transform(keys, order.begin(), &TileKey::tile);
    return order;
}

// Columns split the pan range evenly, from its minimum. Rows split the cylinder's height evenly,
// from its top.
class CylinderGrid {
public:
    CylinderGrid(int columns, int rows, const CylinderLimits& limits, const DefaultView& view)
        : minPan_(Radians(limits.minPan)), top_(std::tan(double{Radians(limits.maxTilt)})) {
        const float panRange = Radians(limits.maxPan) - minPan_;
        columnWidth_ = double{panRange} / columns;
        // Equal heights on the cylinder are equal steps of the tangent, not of the angle. With
        // tilts from -45 to 45 degrees and two rows, the top is 1 and each row is 1 high, so row 0
        // runs from 45 degrees down to 0.
        rowHeight_ = (top_ - std::tan(double{Radians(limits.minTilt)})) / rows;
        const DefaultView seen = InRadians(view);
        view_ = {seen.angles.pan, seen.angles.tilt, RadiusOf(seen), limits.wraps ? panRange : 0};
    }

    [[nodiscard]] float DistanceTo(int column, int row) const {
        const double top = std::atan(top_ - row * rowHeight_);
        const double bottom = std::atan(top_ - (row + 1) * rowHeight_);
        // The tile becomes a disc about the middle of its angles, with half its diagonal as
        // radius.
        return CylinderTileDistance(
            view_, {static_cast<float>(minPan_ + (column + 0.5) * columnWidth_),
                    static_cast<float>((top + bottom) / 2),
                    static_cast<float>(std::hypot(columnWidth_, top - bottom) / 2)});
    }

private:
    float minPan_;
    double top_;
    double columnWidth_;
    double rowHeight_;
    CylinderView view_;
};

}  // namespace

void PlaceVerticalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                const DefaultView& view, CTrackMedia& track, FileOffset& cursor) {
    counts = CountsWorthOrdering(counts, 1, track);
    PlaceSamplesInOrder(OrderVerticalCylinderTiles(counts, limits, view), track, cursor);
}

void PlaceHorizontalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                  const DefaultView& view, CTrackMedia& track, FileOffset& cursor) {
    counts = CountsWorthOrdering(counts, 1, track);
    PlaceSamplesInOrder(OrderHorizontalCylinderTiles(counts, limits, view), track, cursor);
}

void PlaceCubeTiles(TileCounts counts, std::span<const CubeTileRecord> records,
                    const DefaultView& view, CTrackMedia& track, FileOffset& cursor) {
    counts = CountsWorthOrdering(counts, kCubeFaces, track);
    PlaceSamplesInOrder(OrderCubeTilesInDegrees(counts, records, view), track, cursor);
}

TileOrder OrderVerticalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                     const DefaultView& view) {
    const int rows = counts.across;
    const CylinderGrid grid(counts.down, rows, limits, view);
    // Stored x is the row here. With 4 tiles across, index 9 is column 2, row 1. With no tiles the
    // function is never called, so the division by `rows` is not reached.
    return OrderByKey(TileCount(counts),
                      [&](int index) { return grid.DistanceTo(index / rows, index % rows); });
}

TileOrder OrderHorizontalCylinderTiles(TileCounts counts, const CylinderLimits& limits,
                                       const DefaultView& view) {
    const int columns = counts.across;
    const CylinderGrid grid(columns, counts.down, limits, view);
    return OrderByKey(TileCount(counts), [&](int index) {
        // Stored x runs against the pan, so the column is mirrored. With 24 columns, index 0 is
        // column 23 and index 25 is column 22 of row 1.
        return grid.DistanceTo(columns - 1 - index % columns, index / columns);
    });
}

TileOrder OrderCubeTiles(TileCounts counts, std::span<const CubeTileRecord> records,
                         const DefaultView& view, bool inDegrees) {
    const std::int64_t count = kCubeFaces * TileCount(counts);
    // Declared outside the branch because `records` may refer to it until the order is finished.
    std::vector<CubeTileRecord> usual;
    if (std::ssize(records) < count) {
        usual = BuildCubeTileRecords(counts.across, counts.down);
        records = usual;
    }
    const DefaultView seen = inDegrees ? InRadians(view) : view;
    const Cone viewCone = MakeViewCone(seen.angles.pan, seen.angles.tilt, RadiusOf(seen));
    return OrderByKey(count, [&](int index) {
        // Half a tile's width in units of half its height. A square face with 2 tiles across and 4
        // down has tiles twice as wide as high, which gives 2.
        const float halfWidth = static_cast<float>(counts.down) / static_cast<float>(counts.across);
        return ConeSeparation(viewCone, MakeTileCone(records[index], halfWidth));
    });
}

TileOrder OrderCubeTilesInDegrees(TileCounts counts, std::span<const CubeTileRecord> records,
                                  const DefaultView& view) {
    return OrderCubeTiles(counts, records, view, true);
}

void SortTileKeys(std::span<TileKey> keys) {
    // A NaN compares false with everything and would break the ordering that the sort requires, so
    // it is treated as infinity. The tile number settles ties and makes the result repeatable.
    std::ranges::sort(keys, {}, [](const TileKey& entry) {
        constexpr float kLast = std::numeric_limits<float>::infinity();
        return std::pair(std::isnan(entry.key) ? kLast : entry.key, entry.tile);
    });
}

}  // namespace movara::zarv

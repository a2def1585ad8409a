/*
 * Turns a grid of views into times, finds the samples that begin at those times, and gives them
 * file offsets through the shared cursor. Several passes run over the same track, from the most
 * wanted views to the least. They may overlap freely, because a sample that is already placed is
 * passed over. Everything rests on the track's list being sorted by time, since samples are looked
 * up by time and rows are recognised as they begin.
 */
#include "flattener/order/object_views.h"

#include <cmath>
#include <optional>

#include "flattener/order/placement.h"
#include "flattener/order/sample_comparators.h"

namespace movara::zarv {
namespace {

constexpr std::int32_t kViewsInRing = 4;

// Which of `count` equal parts of the range holds the offset. The range's end belongs to the last.
std::int32_t PartOfRange(double offset, float range, std::int32_t count) {
    // The limit keeps the conversion to an integer defined, even after the 1 is added. With 4
    // parts of a range of 180, offset 90 gives 2 and so part 3, while offset 180 gives 4 and stays
    // part 4.
    constexpr double kFarOutside = 1 << 30;
    if (range == 0) return 1;
    const double part = offset / range * count;
    const auto before = static_cast<std::int32_t>(
        std::isnan(part) ? kFarOutside : std::clamp(part, -kFarOutside, kFarOutside));
    return before == count ? before : before + 1;
}

// Walks the samples and asks which views they are, since a grid may claim any number of cells. Here
// rows are numbered from 0, on through all the states.
class ViewPlacer {
public:
    ViewPlacer(CTrackMedia& track, const ObjectGrid& grid, FileOffset& cursor)
        : track_(track),
          grid_(grid),
          cursor_(cursor),
          movieScale_(Movie_GetTimeScale(Track_GetMovie(track.GetTrack()))),
          defaultCell_(ObjectViewCell(grid, grid.defaultPan, grid.defaultTilt)) {}

    void PlaceViews() {
        const std::int64_t rows = grid_.rows;
        // With 3 rows and default state 2 this is 3, so the default state covers rows 3 to 5.
        const std::int64_t topOfDefaultState = (std::int64_t{grid_.defaultState} - 1) * rows;
        PlaceRing(defaultCell_.row, grid_.defaultState);
        PlaceRows(topOfDefaultState + defaultCell_.row - 1, 1);
        PlaceRows(topOfDefaultState, rows);
        PlaceRows(0, grid_.viewStates * rows);
    }

private:
    void PlaceRing(std::int32_t row, std::int32_t state) {
        const std::int32_t views = std::min(kViewsInRing, grid_.columns);
        const std::int32_t step = grid_.columns / views;
        ViewCell cell{row, defaultCell_.column};
        for (std::int32_t i = 0; i < views; ++i) {
            const std::int64_t time = ToTrackTime(ObjectViewTime(grid_, cell, state));
            if (std::in_range<Time>(time)) {
                PlaceSample(track_, IndexOfSampleAtTime(track_, static_cast<Time>(time)), cursor_);
            }
            // Steps around the ring and wraps past the last column. With 10 columns the step is 2,
            // so a start at column 7 visits 7, 9, 1 and 3.
            cell.column += cell.column > grid_.columns - step ? step - grid_.columns : step;
        }
    }

    void PlaceRows(std::int64_t first, std::int64_t count) {
        std::optional<std::int64_t> rowBegun;
        for (std::int32_t index = 1; index <= track_.GetSampleCount(); ++index) {
            const std::optional<std::int64_t> row = RowOf(*track_.GetSampleAt(index));
            if (!row || *row < first || *row >= first + count) continue;
            // In a sorted list a row's samples are neighbours, so a change of row marks its
            // beginning and the ring is placed once per pass.
            if (std::exchange(rowBegun, row) != row) {
                PlaceRing(static_cast<std::int32_t>(*row % grid_.rows + 1),
                          static_cast<std::int32_t>(*row / grid_.rows + 1));
            }
            PlaceSample(track_, index, cursor_);
        }
    }

    // Nothing for a sample that does not begin when a view does.
    [[nodiscard]] std::optional<std::int64_t> RowOf(const CMediaSample& sample) const {
        const std::int64_t time = sample.Info().trackTime;
        // Dividing down undoes the rounding up in ToTrackTime. With movie scale 100, grid scale 30
        // and duration 10, view 1 begins at 34, and 34 leads back to view 1. A sample at 35 also
        // gives view 1, but fails the comparison below.
        const std::int64_t view = time * grid_.timeScale / (movieScale_ * grid_.viewDuration);
        if (ToTrackTime(view * grid_.viewDuration) != time) return std::nullopt;
        return view / grid_.columns;
    }

    // Rounds up, as the times of samples are.
    [[nodiscard]] std::int64_t ToTrackTime(std::int64_t viewTime) const {
        if (viewTime < 0) return kNoTime;
        return (viewTime * movieScale_ + grid_.timeScale - 1) / grid_.timeScale;
    }

    CTrackMedia& track_;
    const ObjectGrid& grid_;
    FileOffset& cursor_;
    std::int64_t movieScale_;
    ViewCell defaultCell_;
};

}  // namespace

ViewCell ObjectViewCell(const ObjectGrid& grid, float pan, float tilt) {
    const double top = std::max(grid.tiltBoundA, grid.tiltBoundB);
    const float tiltRange = std::abs(grid.tiltBoundB - grid.tiltBoundA);
    const float panRange = grid.panEnd - grid.panStart;
    return {.row = PartOfRange(top - tilt, tiltRange, grid.rows),
            .column = PartOfRange(double{pan} - grid.panStart, panRange, grid.columns)};
}

Time ObjectViewTime(const ObjectGrid& grid, ViewCell cell, std::int32_t state) {
    // Unsigned arithmetic keeps the wrapping defined, even for a row or column below 1. With 3
    // rows, 12 columns and duration 10, the first cell of state 2 is view 36, at time 360.
    const std::uint32_t row = (state - 1U) * grid.rows + (cell.row - 1U);
    const std::uint32_t view = row * grid.columns + (cell.column - 1U);
    return static_cast<Time>(view * grid.viewDuration);
}

void PlaceObjectViews(CTrackMedia& track, const ObjectGrid& grid, FileOffset& cursor) {
    // These values become divisors in ViewPlacer. A grid without them leaves the whole track in
    // list order.
    if (grid.rows > 0 && grid.columns > 0 && grid.viewDuration > 0) {
        ViewPlacer(track, grid, cursor).PlaceViews();
    }
    PlaceRemainingSamples(track, cursor);
}

}  // namespace movara::zarv

// The order of an object's views in the file: first what a viewer can reach at once.
#pragma once

#include "library/movie/track_media.h"

namespace movara::zarv {

// The views follow each other in time: state by state, row by row from the top, column by column
// from the start of the pan range. Angles are in degrees.
struct ObjectGrid {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    Time viewDuration = 0;
    TimeScale timeScale = 0;  // of the view duration
    std::int32_t viewStates = 1;
    std::int32_t defaultState = 1;
    float tiltBoundA = 0;  // in either order
    float tiltBoundB = 0;
    float defaultTilt = 0;
    float panStart = 0;
    float panEnd = 0;
    float defaultPan = 0;
};

// Counted from 1. A cell may lie outside its grid.
struct ViewCell {
    std::int32_t row = 1;
    std::int32_t column = 1;

    bool operator==(const ViewCell&) const = default;
};

ViewCell ObjectViewCell(const ObjectGrid& grid, float pan, float tilt);

// In the grid's time scale. It wraps at 32 bits.
Time ObjectViewTime(const ObjectGrid& grid, ViewCell cell, std::int32_t state);

// Places every sample of a track whose list is sorted by time: the default row, the other rows of
// the default state, the other states, and then whatever is no view. Each row begins with a ring of
// four views spread around the object. The work is bounded by the samples, whatever the grid
// claims.
void PlaceObjectViews(CTrackMedia& track, const ObjectGrid& grid, FileOffset& cursor);

}  // namespace movara::zarv

// Drawing the frames of an image track into the current world.
#pragma once

#include <functional>

#include "library/movie/track_media.h"
#include "library/vr/records.h"

namespace movara::zarv {

// Scales what the track shows at a time onto the rectangle.
void DrawFrame(const CTrackMedia& track, Time time, const Rect& destination);

// The whole image, at (0, 0). Throws `InvalidMovie` for a grid without frames or with frames
// without pixels, and `LimitExceeded` for a side that no rectangle can hold.
Rect BoundsOfGrid(const FrameGrid& grid);

// Puts the image together from the track's frames, scaled onto the rectangle. Besides the failures
// of `BoundsOfGrid`, a track that runs out of frames is `InvalidMovie`.
void DrawFrameGrid(CTrackMedia& track, const FrameGrid& grid, const Rect& destination,
                   const std::function<void()>& beforeEachFrame = {});

}  // namespace movara::zarv

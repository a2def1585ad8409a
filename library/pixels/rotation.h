// Turning a 32-bit pixel buffer into another, whose bounds are those of the turned image. Angles
// are in degrees, clockwise on the screen.
#pragma once

#include "library/pixels/pixel_progress.h"
#include "library/pixels/pixels.h"

namespace movara::zarv {

// At (0, 0). Throws `LimitExceeded` when no rectangle can hold the turned image.
Rect GetRotatedRectBounds(const Rect& source, float angle);
Rect GetRotatedPixelsBounds(const CPixels& source, float angle);

// Takes the angle's whole quarter turns. When they come to no turn at all, nothing is copied,
// though both buffers are still locked and unlocked.
void RotatePixelsByQuarterTurns(CPixels& source, CPixels& destination, std::int16_t angle);

// A multiple of 90 degrees is an exact copy without progress calls. Any other angle is resampled,
// and the corners take the colours of the nearest source pixels.
void RotatePixels(PixelProgressProc progressProc, CPixels& source, CPixels& destination,
                  float angle);

}  // namespace movara::zarv

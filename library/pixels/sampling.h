// The colour of a 32-bit image between its pixels: a Gaussian over the 4 x 4 pixels around a point.
#pragma once

#include "library/pixels/pixels.h"

namespace movara::zarv {

// A point lies in one of this many phases of its pixel, in either direction.
constexpr int kPhasesPerPixel = 128;

// For the pixel before the point's own, that one, and the two after it. They sum to 4096.
using SampleWeights = std::array<std::int16_t, 4>;
const std::array<SampleWeights, kPhasesPerPixel>& SampleWeightTable();

struct PixelPlace {
    int column = 0;
    int row = 0;
};

struct Phases {
    int x = 0;
    int y = 0;
};

// Row by row.
using Neighbourhood = std::array<std::array<Pixel, 4>, 4>;

// The limits are the source's width - 2 and height - 2. Beyond its edges the source continues with
// its nearest pixels. The answer's first byte is 0.
Pixel SamplePixel4x4(CPixels& source, PixelPlace limits, Fixed x, Fixed y);

// For a pixel whose whole neighbourhood lies inside the source.
Pixel SampleInterior4x4(CPixels& source, PixelPlace pixel, Phases phases);

Neighbourhood GatherClamped4x4(CPixels& source, PixelPlace limits, PixelPlace pixel);
Pixel SampleGathered4x4(const Neighbourhood& pixels, Phases phases);

}  // namespace movara::zarv

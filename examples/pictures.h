// The generated pictures of the sample movies.
#pragma once

#include <functional>

#include "platform/images.h"

namespace movara::zarv::examples {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colour at a point of a frame, with x and y running from 0 to 1.
using Painter = std::function<Rgb(double x, double y)>;

// One of 216 colours that differ by at least 40 in some component, so that a frame can be told by
// its colour after any compression. Neighbouring numbers look very different.
Rgb ColourOfFrame(int number);

// What a viewer sees in a direction, in degrees: hills under a sky, tinted by the node's number.
Rgb Landscape(double pan, double tilt, int node);

// A lit globe, seen from a direction in degrees.
Painter Globe(double pan, double tilt, double aspectRatio);

struct CompressedFrame {
    OwnedBlock description;
    OwnedBlock data;
};

CompressedFrame PaintFrame(std::int16_t width, std::int16_t height, FourCC codecType,
                           const Painter& painter);

}  // namespace movara::zarv::examples

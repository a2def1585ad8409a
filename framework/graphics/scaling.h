#pragma once

#include "framework/graphics/pixels.h"

namespace movara {

// Reducing averages all the pixels that fall on a new one, and enlarging is bilinear. At the same
// size the answer borrows the source's rows.
Pixels Scaled(const PixelView& source, Extent size);

}  // namespace movara

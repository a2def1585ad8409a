// Drawing pictures.
#pragma once

#include "framework/images/frame_painter.h"

namespace movara {

Extent SizeOfPicture(std::span<const Byte> picture);

// The source rectangle counts from the top left corner of the picture's bounds.
void DrawPicture(std::span<const Byte> picture, const Placement& placement, const Canvas& canvas);

// Bounds the work that one picture can ask for. Beyond it is `LimitExceeded`.
class PictureBudget {
public:
    void SpendOnImage(std::int64_t pixels) {
        pixels_ += pixels;
        Require(++images_ <= limits::kImagesInPicture && pixels_ <= limits::kPixelsInPicture,
                Result::LimitExceeded);
    }

private:
    int images_ = 0;
    std::int64_t pixels_ = 0;
};

}  // namespace movara

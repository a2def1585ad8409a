#pragma once

#include "platform/compressor.h"
#include "platform/files.h"

namespace movara::zarv {

// How one export is to make a panorama's preview.
struct PreviewBlock {
    std::uint16_t resolutionDivisor = 0;  // the preview is the full image divided by this
    SpatialSettings spatial;
    FileSpec pictureLocation;  // only with `usePicture`
    bool blur = false;
    bool usePicture = false;  // draw a picture file in place of the panorama's own image
};

}  // namespace movara::zarv

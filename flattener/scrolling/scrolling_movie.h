// A panorama as a plain video movie that scrolls once around it.
#pragma once

#include "library/util/shell/progress.h"
#include "platform/compressor.h"

namespace movara::zarv {

struct ScrollingMovieSettings {
    static constexpr TimeScale kTimeScale = 600;
    static constexpr std::int16_t kProportionalHeight = -1;

    std::int16_t frameCount = 1;  // fewer count as one
    Time frameDuration = 0;

    // The size that the image is given as it is stored, lying on its side. The movie shows it
    // turned by a quarter, so it is as wide as this is high.
    std::int16_t drawnWidth = 0;
    std::int16_t drawnHeight = kProportionalHeight;

    SpatialSettings compression;

    // Also writes each frame as a picture file beside the movie, named after it and numbered from
    // 0. Those that are complete stay when the conversion fails.
    bool writePictureFiles = false;
};

// The source is a second-generation panorama. Whatever happens, no temporary file remains and the
// progress procedure gets its close message.
Result ConvertPanoramaToScrollingMovie(Movie source, const FileSpec& destination,
                                       const Progress& progress,
                                       const ScrollingMovieSettings& settings);

}  // namespace movara::zarv

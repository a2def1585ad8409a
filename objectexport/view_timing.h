// When each view is, in the source and in the new media.
//
// In the new media every view has a stretch, which holds its chain of frames and ends with the
// view's own. The track leaves out the first stretch up to that frame, so that it shows each view's
// own frame at view number x view duration:
//
//     media   | key    | 0 | key    | 1 | key| 3 | 2 | ...
//     track            ^ view 0     ^ view 1     ^ view 2
#pragma once

#include "objectexport/source_movie.h"
#include "objectexport/view_plan.h"

namespace movara::zarv {

// All its times are in the data source's time scale, which is also the new media's.
class ViewTiming {
public:
    // `BadParameter` when a view is too short to give each frame of a chain a duration.
    ViewTiming(const SourceMovie& movie, TimeScale sourceScale, std::int32_t blockSize);

    // When the source begins to show the view.
    [[nodiscard]] Time SourceTimeOf(View view) const;

    // Of every frame of a chain but the key, which takes the rest of the stretch.
    [[nodiscard]] Time FrameDuration() const { return frameDuration_; }
    [[nodiscard]] Time KeyDuration(View view, std::size_t chainLength) const;

    // The media time with which the track begins.
    [[nodiscard]] Time TrackStart() const { return StretchOf(0) - frameDuration_; }

private:
    [[nodiscard]] std::int64_t RoundedDownTimeOf(View view) const;
    [[nodiscard]] Time StretchOf(View view) const;

    // A view lasts this fraction. It is a whole number unless the scales differ.
    std::int64_t numerator_;
    std::int64_t denominator_;
    Time frameDuration_ = 0;
};

}  // namespace movara::zarv

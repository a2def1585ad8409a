/*
 * Turns view numbers into times by scaling with one fraction, and splits a view's stretch among
 * the frames of its chain.
 */
#include "objectexport/view_timing.h"

#include <limits>

namespace movara::zarv {

ViewTiming::ViewTiming(const SourceMovie& movie, TimeScale sourceScale, std::int32_t blockSize)
    : numerator_(std::int64_t{movie.viewDuration} * sourceScale),
      denominator_(movie.imageTimeScale) {
    Require(RoundedDownTimeOf(movie.viewCount) <= std::numeric_limits<Time>::max(),
            Result::BadParameter);
    frameDuration_ = StretchOf(0) / blockSize;
    Require(frameDuration_ > 0 && movie.viewDuration >= blockSize, Result::BadParameter);
}

Time ViewTiming::SourceTimeOf(View view) const {
    // Rounds up, since the time rounded down can still belong to the view before: a view that
    // begins at 16.67 is fetched at 17.
    return static_cast<Time>((view * numerator_ + denominator_ - 1) / denominator_);
}

Time ViewTiming::KeyDuration(View view, std::size_t chainLength) const {
    // No stretch is shorter than view 0's, so a chain of up to `blockSize` frames leaves its key
    // at least one frame duration.
    return StretchOf(view) - static_cast<Time>(chainLength - 1) * frameDuration_;
}

std::int64_t ViewTiming::RoundedDownTimeOf(View view) const {
    return view * numerator_ / denominator_;
}

// From the time of the view before to the view's own, so that rounding does not add up.
Time ViewTiming::StretchOf(View view) const {
    const View end = std::max<View>(view, 1);
    return static_cast<Time>(RoundedDownTimeOf(end) - RoundedDownTimeOf(end - 1));
}

}  // namespace movara::zarv

#pragma once

#include <optional>

#include "library/movie/media_sample.h"

namespace movara::zarv {

class CVideoMediaSample;

// Walks the samples that a track shows, in track time. Each step answers nothing at the end.
struct SampleIterator {
    CTrackMedia& track;
    Time time = 0;             // where the next step starts
    bool wholeChunks = false;  // `NextSample` takes a run that is stored together as one, as far
                               // as the track shows its samples one after another
    bool started = false;      // until then, a sample that begins right at `time` counts

    // Throws `InvalidMedia` when the track's times stop advancing.
    std::optional<SampleInfo> Next(bool wholeChunk = false);

    std::unique_ptr<CMediaSample> NextSample();
    std::unique_ptr<CVideoMediaSample> NextVideoSample(float angle);

    // Reads exactly `count` samples into the caller's blocks, or throws `WrongSampleCount`.
    std::optional<SampleInfo> ReadNext(Block data, Block description, std::int32_t count);
};

// The flags with which such a walk asks for the next sample time.
constexpr TimeSearchFlags SampleSearchFlags(bool started) {
    return kNextSample | kIgnoreActiveRange | (started ? 0 : kIncludeStartTime);
}

}  // namespace movara::zarv

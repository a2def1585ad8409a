// Reading the frames of a video track.
#pragma once

#include "platform/media.h"
#include "platform/tracks.h"

namespace movara {

// `InvalidMedia` unless the track has a video media.
inline Media VideoMediaOf(Track track) {
    Media media = Required(Checked(Track_GetMedia(track)), Result::InvalidMedia);
    FourCC mediaType = FourCC::None;
    Check(Media_GetHandlerType(media, &mediaType, nullptr, nullptr));
    Require(mediaType == kVideoMedia, Result::InvalidMedia);
    return media;
}

struct FrameInfo {
    [[nodiscard]] bool NeedsEarlierFrame() const {
        return flags != SampleFlags::KeyFrame && start > 0;
    }

    Time start = 0;
    Time duration = 0;
    std::int32_t descriptionIndex = 0;
    SampleFlags flags = SampleFlags::KeyFrame;
};

// Reads the frame's bytes too when there is a block for them.
inline FrameInfo FrameAt(Media media, Time time, Block data = nullptr) {
    FrameInfo frame;
    Check(Media_GetSample(media, data, 0, nullptr, time, &frame.start, &frame.duration, nullptr,
                          &frame.descriptionIndex, 1, nullptr, &frame.flags));
    return frame;
}

// The frame from which this one is the difference.
inline FrameInfo FrameBefore(Media media, const FrameInfo& frame) {
    const FrameInfo earlier = FrameAt(media, frame.start - 1);
    Require(earlier.descriptionIndex == frame.descriptionIndex, Result::DamagedMovie);
    return earlier;
}

}  // namespace movara

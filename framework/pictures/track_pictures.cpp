// A track's picture holds its frame still compressed, behind the frames that it is decoded from.
#include <vector>

#include "framework/core/call_boundary.h"
#include "framework/images/description.h"
#include "framework/images/video_media.h"
#include "framework/pictures/playback.h"
#include "framework/pictures/recording.h"
#include "platform/tracks.h"

namespace movara {
namespace {

// The times of the frames from the last key frame up to this one, without it.
std::vector<Time> TimesOfEarlierFrames(Media media, FrameInfo frame, Extent size) {
    std::vector<Time> times;
    PictureBudget budget;
    // For frames at 0, 10 and 20 with a key frame at 0, a start at 20 collects 10 and then 0, and
    // the reversal gives 0, 10. A key frame gives an empty list.
    while (frame.NeedsEarlierFrame()) {
        // Each step back is charged before the lookup, so a long chain ends with `LimitExceeded`.
        budget.SpendOnImage(MostPixelsOf(size));
        frame = FrameBefore(media, frame);
        times.push_back(frame.start);
    }
    std::ranges::reverse(times);
    return times;
}

OwnedBlock PictureOf(Track track, Time time) {
    Media media = VideoMediaOf(track);
    const Time mediaTime = Checked(Track_MapToMediaTime(time, track));
    // The track's time may map to no media time, and then there is no frame to look for.
    Require(mediaTime != kNoTime, Result::BadTime);
    const FrameInfo frame = FrameAt(media, mediaTime);

    const OwnedBlock description = MakeBlock();
    Check(Media_GetSampleDescription(media, frame.descriptionIndex, description.get()));
    const Extent size = SizeOf(ImageDescriptionOf(description.get()));
    const Rect bounds = RectOf(size);

    OwnedBlock picture = BeginPicture(bounds);
    PictureWriter writer(picture.get());
    // Playback makes its decoder from the description, so this has to precede all frames.
    writer.AddDescription(BytesOf(description.get()));
    // One block serves for all frames, since each is appended to the picture before the next is
    // fetched.
    const OwnedBlock data = MakeBlock();
    // Oldest first, because each frame is decoded on top of those before it.
    for (const Time earlier : TimesOfEarlierFrames(media, frame, size)) {
        FrameAt(media, earlier, data.get());
        writer.AddHiddenFrame(BytesOf(data.get()));
    }
    FrameAt(media, mediaTime, data.get());
    writer.AddFrame(BytesOf(data.get()), {bounds, bounds});
    writer.End();
    // Until this point the picture has an owner, so a failure on the way disposes of the
    // unfinished block.
    return picture;
}

}  // namespace

Picture Track_GetPictureAtTime(Track track, Time time) noexcept {
    // The caller takes over the block that is released here.
    return movieError.Answer([&] { return PictureOf(track, time).release(); });
}

Picture Movie_GetPictureAtTime(Movie movie, Time time) noexcept {
    return movieError.Answer([&] {
        Track track = Checked(Movie_GetTrackOfType(movie, 1, kVideoMedia, kByMediaType));
        // A movie without a video track is reported as `InvalidMedia`.
        return PictureOf(Required(track, Result::InvalidMedia), time).release();
    });
}

}  // namespace movara

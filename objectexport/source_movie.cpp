/*
 * Examines an object movie before export and throws BadParameter for one it cannot take.
 * AnalyseSourceMovie goes from the object track to its record and sample, from these to the image
 * and hot-spot tracks, and from the image media to the view count and duration; later steps read
 * fields of SourceMovie that earlier ones filled, so their order matters. What the target size
 * conversions need is left in storage.analysed. The frame rate estimate stands apart and needs
 * only the movie.
 */
#include "objectexport/source_movie.h"

#include <limits>

#include "library/limits.h"
#include "library/movie/movie_kind.h"
#include "library/vr/node_tracks.h"
#include "library/vr/stored_record.h"
#include "objectexport/instance.h"

namespace movara::zarv {
namespace {

void RequireUsable(bool condition) {
    Require(condition, Result::BadParameter);
}

OwnedBlock ReadObjectSample(Track objectTrack, Media objectMedia) {
    const Time start = Checked(Track_GetStartOffset(objectTrack));
    Time time = Checked(Track_MapToMediaTime(start, objectTrack));
    // The sample shown at the track's start counts. Where no media time answers to that start, the
    // media's first sample stands in.
    if (time == kNoTime) Check(Media_SampleNumberToTime(objectMedia, 1, &time, nullptr));
    OwnedBlock sample = MakeBlock();
    Check(Media_GetSample(objectMedia, sample.get(), 0, nullptr, time, nullptr, nullptr, nullptr,
                          nullptr, 1, nullptr, nullptr));
    return sample;
}

bool HasSeveralNodes(Movie movie, Track objectTrack) {
    const WholeMovieActive active(movie);
    Track world = LastTrackOfType(movie, kWorldMedia);
    return CountTrackSamples(objectTrack) > 1 || (world && CountTrackSamples(world) > 1);
}

Track ReferencedTrack(Track objectTrack, const TrackReference& reference) {
    return Track_GetReference(objectTrack, reference.type, reference.index);
}

void FindViewTracks(SourceMovie& source, AtomContainer objectSample) {
    Track object = source.objectTrack;
    RequireUsable(Track_GetReferenceCount(object, kImageReference) != 0);
    source.imageTrack = ReferencedTrack(object, ObjectImageReference(object, objectSample));
    // A reference that leads to no track fails here as well, since MediaTypeOf answers None for
    // null.
    RequireUsable(MediaTypeOf(source.imageTrack) == kVideoMedia);

    const auto hotSpotReference = ObjectHotSpotReference(object, objectSample);
    if (Track hotSpots = hotSpotReference ? ReferencedTrack(object, *hotSpotReference) : nullptr) {
        RequireUsable(Track_GetMedia(hotSpots) != nullptr);
        // Hot spots are optional: a track with another kind of media is passed over, but one with
        // no media at all makes the movie unusable.
        if (MediaTypeOf(hotSpots) == kVideoMedia) source.hotSpotTrack = hotSpots;
    }
}

std::uint32_t CountViews(const ObjectInfoRecord& record, Media imageMedia) {
    // Widened before multiplying, so that a huge product cannot wrap round into the allowed range.
    const std::uint64_t count = std::uint64_t{record.columns} * record.rows;
    RequireUsable(count >= 1 && count <= limits::kViews);
    // Rounds up: if a frame held 4 views, 9 views would need 8 / 4 + 1 = 3 frames. Asking for the
    // time of that last frame then shows whether the media has it.
    const auto leastFrames = static_cast<std::int32_t>((count - 1) / limits::kViewsPerFrame + 1);
    RequireUsable(Media_SampleNumberToTime(imageMedia, leastFrames, nullptr, nullptr) ==
                  Result::Ok);
    return static_cast<std::uint32_t>(count);
}

// The views share the image media evenly, unless it holds frames that its track does not show. A
// node that was cut from a larger movie may, and so does what this exporter writes.
Time FindViewDuration(const SourceMovie& source, Time mediaDuration) {
    const std::int64_t movieScale = Checked(Movie_GetTimeScale(source.movie));
    const std::int64_t trackDuration = Checked(Track_GetDuration(source.imageTrack));

    // The track's duration may have been rounded, by less than one of its units.
    const std::int64_t difference =
        trackDuration * source.imageTimeScale - mediaDuration * movieScale;
    // Each duration was multiplied by the other's time scale to avoid division. With a movie scale
    // of 600 and an image scale of 2997, a media duration of 10000 makes a track of 2002, and 2002
    // * 2997 - 10000 * 600 = -6, well within 2997, so the whole media is shown.
    const bool showsWholeMedia = std::abs(difference) < source.imageTimeScale;
    const std::int64_t duration = showsWholeMedia ? mediaDuration / std::int64_t{source.viewCount}
                                                  : source.objectRecord.viewDuration;
    RequireUsable(duration * source.viewCount <= std::numeric_limits<Time>::max());
    return static_cast<Time>(duration);
}

float KilobytesOf(Movie movie) {
    const std::uint64_t bytes = Checked(Movie_GetDataSize(movie, 0, Movie_GetDuration(movie)));
    return static_cast<float>(static_cast<double>(bytes) / kBytesPerKilobyte);
}

}  // namespace

SourceMovie AnalyseSourceMovie(Movie movie, ObjectExporterInstance& storage) {
    SourceMovie source{.movie = Required(movie)};
    // Emptied first and filled last: after a failure none is left, and the settings dialog
    // analyses anew.
    storage.analysed.reset();

    source.objectTrack = Required(LastTrackOfType(movie, kObjectMedia));
    Media objectMedia = Track_GetMedia(source.objectTrack);
    source.objectRecord = ReadObjectRecord(source.objectTrack, objectMedia);
    RequireUsable(source.objectRecord.viewStateCount <= 1);
    RequireUsable(!HasSeveralNodes(movie, source.objectTrack));
    FindViewTracks(source, ReadObjectSample(source.objectTrack, objectMedia).get());

    Media imageMedia = Track_GetMedia(source.imageTrack);
    const Time imageDuration = Checked(Media_GetDuration(imageMedia));
    RequireUsable(imageDuration > 0);
    source.viewCount = CountViews(source.objectRecord, imageMedia);
    source.imageTimeScale = Checked(Media_GetTimeScale(imageMedia));
    source.viewDuration = FindViewDuration(source, imageDuration);

    storage.analysed = {KilobytesOf(movie), source.imageTimeScale, imageDuration};
    return source;
}

ObjectInfoRecord ReadObjectRecord(Track objectTrack, Media objectMedia) {
    const OwnedBlock sample = ReadObjectSample(objectTrack, objectMedia);
    return StoredRecord<ObjectInfoRecord>::Find(sample.get()).Read();
}

Fixed EstimateFrameRate(Movie movie) {
    constexpr int kStepsToAverage = 10;
    constexpr std::int64_t kMostFramesPerSecond = 100;
    constexpr std::int64_t kMostSecondsPerFrame = 10;

    std::int64_t sum = 0;
    int count = 0;
    for (Time time = 0; count < kStepsToAverage; ++count) {
        Time duration = 0;
        Check(Movie_FindNextTime(movie, kNextStep | kIgnoreActiveRange, 1, &kSteppedMedia, time,
                                 kFixedOne, &time, &duration));
        if (time == kNoTime) break;
        sum += duration;
    }
    // Also covers a movie without a single step, where count is 0 and the average would divide by
    // it.
    if (sum == 0) return 0;

    const TimeScale scale = Checked(Movie_GetTimeScale(movie));
    const auto step = static_cast<Time>(sum / count);
    // At a scale of 600 a step of 40 gives 15 frames a second, and steps from 6 to 6000 are
    // accepted. The test against 0 matters at scales below 100, where the lower bound is itself 0.
    const bool isLikely =
        step > 0 && step >= scale / kMostFramesPerSecond && step <= scale * kMostSecondsPerFrame;
    return isLikely ? Math_FixedQuotient(scale, step) : 0;
}

FourCC MediaTypeOf(Track track) {
    FourCC type = FourCC::None;
    if (Media media = track ? Track_GetMedia(track) : nullptr) {
        Check(Media_GetHandlerType(media, &type, nullptr, nullptr));
    }
    return type;
}

Track LastTrackOfType(Movie movie, FourCC mediaType) {
    for (std::int32_t index = Movie_GetTrackCount(movie); index >= 1; --index) {
        Track track = Movie_GetTrackByIndex(movie, index);
        if (MediaTypeOf(track) == mediaType) return track;
    }
    return nullptr;
}

}  // namespace movara::zarv

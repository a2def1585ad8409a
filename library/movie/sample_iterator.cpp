#include "library/movie/sample_iterator.h"

#include "library/movie/track_media.h"

namespace movara::zarv {

std::optional<SampleInfo> SampleIterator::Next(bool wholeChunk) {
    // An object that found no track of its type walks an empty one.
    if (!track.GetTrack()) return std::nullopt;
    const bool mustAdvance = std::exchange(started, true);
    SampleInfo info;
    Check(Track_FindNextTime(track.GetTrack(), SampleSearchFlags(mustAdvance), time, kFixedOne,
                             &info.trackTime, &info.shownFor));
    if (info.trackTime == kNoTime) return std::nullopt;
    Require(!mustAdvance || info.trackTime != time, Result::InvalidMedia);

    info.mediaTime = Track_MapToMediaTime(info.trackTime, track.GetTrack());
    Time start = 0;
    Check(Media_GetSample(track.GetMedia(), nullptr, 0, &info.size, info.mediaTime, &start,
                          &info.duration, nullptr, &info.descriptionIndex,
                          wholeChunk ? kWholeRun : 1, &info.count, &info.flags));
    info.skipped = info.mediaTime - start;

    time = info.trackTime;
    if (info.count > 1) {
        const std::int64_t end = std::int64_t{time} + track.ToMovieTime(info.duration * info.count);
        time = static_cast<Time>(std::min<std::int64_t>(end, INT32_MAX));
        started = false;
    }
    return info;
}

std::unique_ptr<CMediaSample> SampleIterator::NextSample() {
    const std::optional<SampleInfo> info = Next(wholeChunks);
    return info ? std::make_unique<CMediaSample>(track, *info) : nullptr;
}

std::optional<SampleInfo> SampleIterator::ReadNext(Block data, Block description,
                                                   std::int32_t count) {
    std::optional<SampleInfo> info = Next();
    if (!info) return info;
    Check(Media_GetSample(track.GetMedia(), data, 0, &info->size, info->mediaTime, nullptr,
                          &info->duration, description, &info->descriptionIndex, count,
                          &info->count, nullptr));
    Require(info->count == count, Result::WrongSampleCount);
    return info;
}

}  // namespace movara::zarv

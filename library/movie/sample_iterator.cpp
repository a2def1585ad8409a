#include "library/movie/sample_iterator.h"

#include "library/movie/track_media.h"

namespace movara::zarv {
namespace {

// Up to that many samples from the one at the media time.
void ReadRun(CTrackMedia& track, SampleInfo& info, std::int32_t maxSamples) {
    Time start = 0;
    Check(Media_GetSample(track.GetMedia(), nullptr, 0, &info.size, info.mediaTime, &start,
                          &info.duration, nullptr, &info.descriptionIndex, maxSamples, &info.count,
                          &info.flags));
    info.skipped = info.mediaTime - start;
}

// How many samples of the run the track shows one straight after the other, from the first shown
// at `time`; `time` moves on to the last of them.
std::int32_t PassShownSamples(CTrackMedia& track, Time& time, const SampleInfo& run) {
    std::int32_t shown = 1;
    for (; shown < run.count; ++shown) {
        Time next = kNoTime;
        Check(Track_FindNextTime(track.GetTrack(), SampleSearchFlags(true), time, kFixedOne, &next,
                                 nullptr));
        if (next == kNoTime) break;
        // A search may land inside a sample, which is still the one that is shown from there.
        const std::int64_t sampleStart = run.StartInMedia() + std::int64_t{run.duration} * shown;
        const Time mediaTime = Track_MapToMediaTime(next, track.GetTrack());
        if (mediaTime < sampleStart || mediaTime >= sampleStart + run.duration) break;
        time = next;
    }
    return shown;
}

}  // namespace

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
    time = info.trackTime;
    ReadRun(track, info, wholeChunk ? kWholeRun : 1);
    // A run counts only as far as the track shows it: an edit may end inside it.
    if (info.count > 1) {
        const std::int32_t shown = PassShownSamples(track, time, info);
        if (shown < info.count) ReadRun(track, info, shown);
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

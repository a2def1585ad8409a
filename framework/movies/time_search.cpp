// The searches for the next time at which a sample begins to be shown.
#include "framework/core/call_boundary.h"
#include "framework/movies/records.h"
#include "platform/tracks.h"

namespace movara {
namespace {

constexpr TimeRange kNothingFound{.start = kNoTime};

// How long the edit shows the sample that it shows at this time.
TimeRange ShowingAt(const TrackRecord& track, const Edit& edit, Time time) {
    const auto sample = track.media->samples.AtTime(track.edits.MediaTimeAt(edit, time));
    const Time start = track.edits.TimeOf(edit, sample.time);
    // The difference of two converted times makes each showing end just where the next sample's
    // begins, however the times are rounded.
    return {start, track.edits.TimeOf(edit, sample.EndTime()) - start};
}

// Looks at no more than three edits, since empty ones are never neighbours.
TimeRange FirstShowingFrom(const TrackRecord& track, Time earliest) {
    for (const Edit& edit : track.edits.From(earliest)) {
        if (edit.IsEmpty()) continue;
        // An edit may already be running at the earliest time, while one that begins later is
        // looked at from its own start.
        const TimeRange showing = ShowingAt(track, edit, std::max(earliest, edit.start));
        if (showing.start >= earliest) return showing;
        // The sample shown at the earliest time began before it, so the answer is where its
        // showing ends. With samples of 10 units and an earliest time of 25, the showing from 20
        // leads to the one at 30. If the edit is over by then, the next edit takes its turn.
        const Time next = showing.start + showing.duration;
        if (next < edit.End()) return ShowingAt(track, edit, next);
    }
    return kNothingFound;
}

TimeRange FindNext(const TrackRecord& track, TimeSearchFlags flags, Time time) {
    TimeRange range{0, kLastTime};
    if (!(flags & kIgnoreActiveRange)) range = track.movie->activeRange.value_or(range);
    // Without the flag, a sample that begins exactly at the given time does not count. The last
    // time stays as it is, since one more would overflow.
    if (!(flags & kIncludeStartTime) && time < kLastTime) ++time;

    const TimeRange found = FirstShowingFrom(track, std::max(time, range.start));
    // Compares distances, because start plus duration could overflow. The difference is not
    // negative, as the search began no earlier than the range.
    const bool inRange = found.start != kNoTime && found.start - range.start < range.duration;
    return inRange ? found : kNothingFound;
}

TimeRange FindNext(const MovieRecord& movie, std::span<const FourCC> types, TimeSearchFlags flags,
                   Time time) {
    TimeRange earliest = kNothingFound;
    for (const auto& track : movie.tracks) {
        const auto fits = [&](FourCC type) {
            return track->media->type == (type == kSteppedMedia ? kVideoMedia : type);
        };
        // The media is tested first because `fits` reads its type.
        if (!track->media || std::ranges::none_of(types, fits)) continue;
        const TimeRange found = FindNext(*track, flags, time);
        if (found.start == kNoTime) continue;
        // On a tie the first track in the movie's list wins, and its duration is the one reported.
        if (earliest.start == kNoTime || found.start < earliest.start) earliest = found;
    }
    return earliest;
}

// A search that fails has found nothing, which also ends the walk of a caller that does not ask.
template <typename Search>
Result AnswerSearch(Fixed rate, Time* next, Time* duration, Search search) {
    const TimeRange found = movieError.Answer(
        [&] {
            // The rate is only checked: the search runs forward and makes no other use of it.
            Require(rate > 0, Result::BadParameter);
            return search();
        },
        kNothingFound);
    SetIfWanted(next, found.start);
    SetIfWanted(duration, found.duration);
    return movieError.Get();
}

}  // namespace

Result Track_FindNextTime(Track track, TimeSearchFlags flags, Time time, Fixed rate, Time* next,
                          Time* duration) noexcept {
    return AnswerSearch(rate, next, duration,
                        [&] { return FindNext(*Required(track), flags, time); });
}

Result Movie_FindNextTime(Movie movie, TimeSearchFlags flags, std::int16_t typeCount,
                          const FourCC* types, Time time, Fixed rate, Time* next,
                          Time* duration) noexcept {
    return AnswerSearch(rate, next, duration, [&] {
        Require(typeCount > 0, Result::BadParameter);
        const std::span wanted(Required(types), typeCount);
        return FindNext(*Required(movie), wanted, flags, time);
    });
}

}  // namespace movara

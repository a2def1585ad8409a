// Which parts of its media a track shows, and when.
#pragma once

#include <span>
#include <vector>

#include "framework/movies/times.h"

namespace movara {

struct Edit {
    Time start = 0;
    Time duration = 0;
    Time mediaTime = kNoTime;  // none in an empty edit

    // Kept beside the duration, which is rounded up to the movie's time scale. An edit that
    // outlasts it goes on showing its last sample.
    Time mediaDuration = 0;

    Fixed rate = kFixedOne;

    [[nodiscard]] bool IsEmpty() const { return mediaTime == kNoTime; }
    [[nodiscard]] Time End() const { return start + duration; }
    [[nodiscard]] Time MediaEnd() const { return mediaTime + mediaDuration; }
};

// The edits follow each other from time 0 without gaps. None has length 0, and no two empty ones
// are neighbours. A change that fails changes nothing.
class EditList {
public:
    EditList() = default;
    EditList(TimeScale movieScale, TimeScale mediaScale)
        : movieScale_(movieScale), mediaScale_(mediaScale) {}

    [[nodiscard]] Time Duration() const { return edits_.empty() ? 0 : edits_.back().End(); }
    [[nodiscard]] std::span<const Edit> All() const { return edits_; }

    // The edits that end after this time.
    [[nodiscard]] std::span<const Edit> From(Time time) const;

    // Null outside the track.
    [[nodiscard]] const Edit* At(Time time) const;

    // What an edit shows at one of its times, rounded down.
    [[nodiscard]] Time MediaTimeAt(const Edit& edit, Time time) const;

    // The first time at which an edit has reached a media time; its end when it never does.
    [[nodiscard]] Time TimeOf(const Edit& edit, Time mediaTime) const;

    // How much media an edit passes through in the first `duration` of its time.
    [[nodiscard]] std::int64_t MediaPassed(const Edit& edit, Time duration) const;

    // What the list shows in a range, from time 0 on. The range may reach beyond the end.
    [[nodiscard]] EditList Slice(Time start, Time duration) const;

    [[nodiscard]] EditList InMovieScale(TimeScale scale) const;

    // The edit's own start is not read.
    void Append(Edit edit);

    // What was shown from `start` on moves back; a gap before it becomes an empty edit.
    void Insert(Time start, const EditList& inserted);
    void InsertMedia(Time start, Time mediaTime, Time mediaDuration, Fixed rate);

    void Stretch(Time start, Time oldDuration, Time newDuration);

private:
    // Media time for each unit of movie time.
    [[nodiscard]] Ratio PaceOf(const Edit& edit) const;

    [[nodiscard]] Time NaturalDuration(const Edit& edit) const;
    [[nodiscard]] Fixed RateToFit(const Edit& edit) const;

    void AppendAll(const EditList& list);
    void ReplaceFrom(Time start, const EditList& tail);
    bool TryExtendLast(const Edit& edit);
    bool TryAppendOverRounding(const Edit& edit);

    TimeScale movieScale_ = 1;
    TimeScale mediaScale_ = 1;
    std::vector<Edit> edits_;
};

}  // namespace movara

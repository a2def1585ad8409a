/*
 * Maps a track's time to media time and edits that map. Times are scaled by exact ratios and then
 * rounded: down to find what is shown, up for how long it lasts. Changes in the middle build a new
 * tail with `Slice` and `Append` and hand it to `ReplaceFrom`, which swaps it in once nothing can
 * fail. `InsertMedia` first tries two shortcuts for work at the list's end.
 */
#include "framework/movies/edit_list.h"

#include <bit>
#include <cstdlib>

namespace movara {
namespace {

bool ContinuesMedia(const Edit& before, const Edit& edit) {
    return !before.IsEmpty() && edit.mediaTime == before.MediaEnd() && edit.rate == before.rate;
}

void RequireRoomFor(const Edit& edit) {
    Require(edit.duration <= kLastTime - edit.start, Result::LimitExceeded);
}

// Scales the edit's ends rather than its length, so that rounding does not add up along a list.
Edit Scaled(Edit edit, const Ratio& ratio) {
    // From scale 600 to 100, two edits of 9 units end at 9 and 18, which become 2 and 3, so their
    // durations are 2 and 1; scaling each length would give 2 and 2.
    edit.duration = ToTime(ratio.Ceiling(edit.End())) - ToTime(ratio.Ceiling(edit.start));
    return edit;
}

}  // namespace

std::span<const Edit> EditList::From(Time time) const {
    // The ends rise strictly, which the binary search needs. An edit that ends exactly at `time`
    // is left out.
    return {std::ranges::upper_bound(edits_, time, {}, &Edit::End), edits_.end()};
}

const Edit* EditList::At(Time time) const {
    return time >= 0 && time < Duration() ? From(time).data() : nullptr;
}

Time EditList::MediaTimeAt(const Edit& edit, Time time) const {
    const std::int64_t passed = PaceOf(edit).Floor(time - edit.start);
    return edit.mediaTime + ToTime(std::min<std::int64_t>(passed, edit.mediaDuration - 1));
}

Time EditList::TimeOf(const Edit& edit, Time mediaTime) const {
    if (mediaTime <= edit.mediaTime) return edit.start;
    if (mediaTime >= edit.MediaEnd()) return edit.End();
    const std::int64_t passed = PaceOf(edit).Inverse().Ceiling(mediaTime - edit.mediaTime);
    return edit.start + ToTime(std::min<std::int64_t>(passed, edit.duration));
}

std::int64_t EditList::MediaPassed(const Edit& edit, Time duration) const {
    const Ratio pace = PaceOf(edit);
    // The media unit on show in the last time unit counts in full. At a third of a media unit per
    // time unit, 4 units of time give floor(4/3) = 1, but time 3 already shows media unit 1, so
    // the answer is 2.
    return std::max(pace.Floor(duration), pace.Floor(duration - 1) + 1);
}

EditList EditList::Slice(Time start, Time duration) const {
    const Time end = ToTime(std::min<std::int64_t>(std::int64_t{start} + duration, Duration()));
    EditList slice(movieScale_, mediaScale_);
    for (const Edit& edit : From(start)) {
        const Time from = std::max(start, edit.start);
        const Time to = std::min(end, edit.End());
        if (from >= to) break;

        Edit part{.duration = to - from, .rate = edit.rate};
        if (!edit.IsEmpty()) {
            std::int64_t passed = edit.mediaDuration;
            // Only an edit that is cut before its end loses media there; otherwise it keeps all,
            // whatever the rounding of its duration.
            if (to < edit.End()) passed = std::min(passed, MediaPassed(edit, to - edit.start));
            part.mediaTime = MediaTimeAt(edit, from);
            part.mediaDuration = ToTime(edit.mediaTime + passed) - part.mediaTime;
        }
        slice.Append(part);
    }
    return slice;
}

EditList EditList::InMovieScale(TimeScale scale) const {
    EditList converted(scale, mediaScale_);
    for (const Edit& edit : edits_) converted.Append(Scaled(edit, {scale, movieScale_}));
    return converted;
}

void EditList::Append(Edit edit) {
    if (edit.duration == 0) return;
    edit.start = Duration();
    RequireRoomFor(edit);

    if (!edits_.empty()) {
        Edit& last = edits_.back();
        // Merging is right only if the last edit's duration comes to exactly its media; otherwise
        // the media behind the seam would shift.
        const bool seamless = ContinuesMedia(last, edit) &&
                              PaceOf(last).IsExactFor(last.duration) &&
                              PaceOf(last).Floor(last.duration) == last.mediaDuration;
        if (seamless || (last.IsEmpty() && edit.IsEmpty())) {
            last.duration += edit.duration;
            last.mediaDuration += edit.mediaDuration;
            return;
        }
    }
    edits_.push_back(edit);
}

void EditList::Insert(Time start, const EditList& inserted) {
    if (inserted.edits_.empty()) return;
    EditList tail = inserted;
    tail.AppendAll(Slice(start, kLastTime));
    ReplaceFrom(start, tail);
}

void EditList::InsertMedia(Time start, Time mediaTime, Time mediaDuration, Fixed rate) {
    if (mediaDuration == 0) return;
    Edit edit{.start = start, .mediaTime = mediaTime, .mediaDuration = mediaDuration, .rate = rate};
    edit.duration = NaturalDuration(edit);
    RequireRoomFor(edit);
    if (TryExtendLast(edit) || TryAppendOverRounding(edit)) return;

    EditList inserted(movieScale_, mediaScale_);
    inserted.Append(edit);
    Insert(start, inserted);
}

void EditList::Stretch(Time start, Time oldDuration, Time newDuration) {
    if (oldDuration == 0 || oldDuration == newDuration) return;
    const EditList stretched = Slice(start, oldDuration);
    EditList tail(movieScale_, mediaScale_);
    for (Edit edit : stretched.edits_) {
        if (newDuration == 0) break;
        edit = Scaled(edit, {newDuration, oldDuration});
        // Scaling can round an edit to length 0. `RateToFit` would divide by that, and `Append`
        // drops such an edit.
        if (!edit.IsEmpty() && edit.duration > 0) edit.rate = RateToFit(edit);
        tail.Append(edit);
    }
    tail.AppendAll(Slice(start + oldDuration, kLastTime));
    ReplaceFrom(start, tail);
}

Ratio EditList::PaceOf(const Edit& edit) const {
    return {std::int64_t{mediaScale_} * edit.rate, std::int64_t{movieScale_} * kFixedOne};
}

Time EditList::NaturalDuration(const Edit& edit) const {
    return ToTime(PaceOf(edit).Inverse().Ceiling(edit.mediaDuration));
}

// Rounded up, so that the edit reaches its last sample.
Fixed EditList::RateToFit(const Edit& edit) const {
    const Ratio toMovie(movieScale_, mediaScale_);
    // A duration that is the media's own length, rounded either way, means normal speed and not a
    // rate slightly off it.
    if (edit.duration == toMovie.Floor(edit.mediaDuration) ||
        edit.duration == toMovie.Ceiling(edit.mediaDuration)) {
        return kFixedOne;
    }
    const Ratio toRate(std::int64_t{movieScale_} * kFixedOne,
                       std::int64_t{mediaScale_} * edit.duration);
    return ToTime(toRate.Ceiling(edit.mediaDuration));
}

void EditList::AppendAll(const EditList& list) {
    for (const Edit& edit : list.edits_) Append(edit);
}

// Leaves the earlier edits where they are, so that work at the end of a long list stays cheap.
void EditList::ReplaceFrom(Time start, const EditList& tail) {
    const std::size_t kept = edits_.size() - From(start).size();
    const Time keptEnd = kept == 0 ? 0 : edits_[kept - 1].End();
    // Keeps the part before `start` of an edit that spans it. If the list ends at 10 and `start`
    // is 15, this is empty and the next line adds 5 empty units; without a gap it adds 0, which
    // `Append` ignores.
    EditList rest = Slice(keptEnd, start - keptEnd);
    rest.Append({.duration = start - keptEnd - rest.Duration()});
    rest.AppendAll(tail);

    // With the time and the memory made sure of, the change itself cannot fail.
    RequireRoomFor({.start = keptEnd, .duration = rest.Duration()});
    edits_.reserve(std::bit_ceil(kept + rest.edits_.size()));
    edits_.resize(kept);
    AppendAll(rest);
}

// The longer edit gets its duration from all its media, so that rounding does not add up.
bool EditList::TryExtendLast(const Edit& edit) {
    if (edits_.empty() || !ContinuesMedia(edits_.back(), edit)) return false;
    Edit last = edits_.back();
    const Ratio toMovie = PaceOf(last).Inverse();
    const Time rounding = toMovie.IsExactFor(1) ? 0 : 1;
    if (std::abs(edit.start - last.End()) > rounding) return false;
    // If the last edit's duration is not the natural one, as after a stretch, recalculating it
    // would undo that.
    if (last.duration != toMovie.Ceiling(last.mediaDuration)) return false;

    last.mediaDuration += edit.mediaDuration;
    // At media scale 1000 and movie scale 600, 34 units last 20.4, so 21; 34 more make 40.8, so 41
    // rather than 42.
    last.duration = NaturalDuration(last);
    RequireRoomFor(last);
    edits_.back() = last;
    return true;
}

// An edit that starts in the unit by which the last one was rounded up takes that unit over. It
// would otherwise be left behind the new edit as a sliver.
bool EditList::TryAppendOverRounding(const Edit& edit) {
    if (edits_.empty() || edit.start != Duration() - 1) return false;
    const Edit last = edits_.back();
    if (last.IsEmpty() || last.duration == 1) return false;
    if (PaceOf(last).Inverse().IsExactFor(last.mediaDuration)) return false;

    // The append comes first because it can fail, while shortening cannot. A last edit of 20.4
    // units that ends at 21 then ends at 20, where the new one starts.
    edits_.push_back(edit);
    --edits_[edits_.size() - 2].duration;
    return true;
}

}  // namespace movara

/*
 * Answers where and when a sample lies by a binary search over runs. `Append` stores with each new
 * run the totals of the runs before it, so a look-up needs just the last entry whose key is not
 * greater, and then some arithmetic within that run. This works because the keys never fall from
 * one entry to the next.
 */
#include "framework/movies/sample_table.h"

#include <functional>

#include "framework/controls.h"
#include "framework/core/reset.h"
#include "framework/movies/times.h"

namespace movara {
namespace {

constexpr std::uint64_t kLastOffset = std::numeric_limits<std::int64_t>::max();

// Lets the tests see that a look-up searches the runs rather than walks them.
constinit controls::SampleLookUps lookUps;

const OnReset kReset([] { lookUps = {}; });

// The first entry whose key is greater than the value.
template <typename Value, typename Key>
auto FirstAfter(const std::vector<SampleTable::Entry>& entries, Value value, Key key) {
    ++lookUps.lookUps;
    return std::ranges::upper_bound(entries, value, {}, [&](const SampleTable::Entry& entry) {
        ++lookUps.entriesExamined;
        return std::invoke(key, entry);
    });
}

// Size is left out on purpose: a run that differs in size alone gets its own entry but stays in
// the group.
bool ContinuesGroup(const SampleRun& before, const SampleRun& run) {
    return run.offset == before.EndOffset() && run.duration == before.duration &&
           run.description == before.description && run.flags == before.flags;
}

SampleIndex KeyFrameOf(const SampleTable::Entry& entry, SampleIndex index) {
    return entry.flags == SampleFlags::KeyFrame ? index : entry.keyFrame;
}

// Skipping 3 samples of a run at index 10, time 100 and offset 1000, with size 4, duration 5 and
// count 8, gives sample 13 at time 115 and offset 1012, with 5 left.
SampleTable::Sample SampleOf(const SampleTable::Entry& entry, std::int32_t skipped) {
    SampleRun rest = static_cast<const SampleRun&>(entry);
    rest.offset += std::uint64_t{entry.size} * skipped;
    rest.count -= skipped;
    return {entry.index + skipped, entry.time + entry.duration * skipped, rest};
}

}  // namespace

SampleTable::Sample SampleTable::At(SampleIndex index) const {
    const Entry& entry = EntryOf(index);
    return SampleOf(entry, index - entry.index);
}

SampleTable::Sample SampleTable::AtTime(Time time) const {
    // Samples without duration share their time with the run after them, so they are never found.
    const Entry& entry = *std::prev(FirstAfter(entries_, time, &Entry::time));
    // The time must lie before the table's duration, where the run found has a duration to divide
    // by.
    return SampleOf(entry, (time - entry.time) / entry.duration);
}

SampleRange SampleTable::FromKeyFrame(SampleRange range) const {
    return {KeyFrameOf(EntryOf(range.first), range.first), range.end};
}

SampleRange SampleTable::GroupFrom(SampleIndex index) const {
    // The first entry with a later group start also begins that group. With runs at 0, 5 and 8 and
    // group starts 0, 0 and 8, index 6 gives {6, 8}.
    const auto next = FirstAfter(entries_, index, &Entry::groupStart);
    return {index, next == entries_.end() ? count_ : next->index};
}

std::uint64_t SampleTable::SizeOf(SampleRange range) const {
    return BytesBefore(range.end) - BytesBefore(range.first);
}

void SampleTable::Append(const SampleRun& run) {
    // All limits are checked before anything changes, so a refused run leaves the table as it was.
    const std::int32_t count = ToTime(std::int64_t{count_} + run.count);
    const Time duration = ToTime(duration_ + std::int64_t{run.duration} * run.count);
    Require(run.offset <= kLastOffset - run.TotalSize(), Result::LimitExceeded);

    Entry* last = entries_.empty() ? nullptr : &entries_.back();
    const bool sameGroup = last && ContinuesGroup(*last, run);
    if (sameGroup && run.size == last->size) {
        last->count += run.count;
    } else {
        // The members still hold the totals without the new run, which is what its entry has to
        // record. They are updated only afterwards.
        const SampleIndex keyFrame = last ? KeyFrameOf(*last, count_ - 1) : 0;
        const SampleIndex groupStart = sameGroup ? last->groupStart : count_;
        entries_.push_back({run, totalSize_, count_, duration_, keyFrame, groupStart});
    }
    count_ = count;
    duration_ = duration;
    totalSize_ += run.TotalSize();
    if (run.flags != SampleFlags::KeyFrame) allKeyFrames_ = false;
}

const SampleTable::Entry& SampleTable::EntryOf(SampleIndex index) const {
    return *std::prev(FirstAfter(entries_, index, &Entry::index));
}

std::uint64_t SampleTable::BytesBefore(SampleIndex index) const {
    // An empty table has no entry to look up, yet 0 is a valid end for it.
    if (index == count_) return totalSize_;
    const Entry& entry = EntryOf(index);
    return entry.bytesBefore + std::uint64_t{entry.size} * (index - entry.index);
}

controls::SampleLookUps controls::CountSampleLookUps() {
    return lookUps;
}

}  // namespace movara

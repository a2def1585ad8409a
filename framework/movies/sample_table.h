// Where and when the samples of a media are.
#pragma once

#include <span>
#include <vector>

#include "platform/media.h"

namespace movara {

// A sample's place in its media, counted from 0.
using SampleIndex = std::int32_t;

struct SampleRange {
    SampleIndex first = 0;
    SampleIndex end = 0;

    [[nodiscard]] std::int32_t Count() const { return end - first; }
};

// Samples that lie back to back and are alike in all else.
struct SampleRun {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;  // of one sample
    Time duration = 0;       // of one sample
    std::int32_t count = 1;
    std::uint16_t description = 0;  // counted from 1
    SampleFlags flags = SampleFlags::KeyFrame;

    [[nodiscard]] std::uint64_t TotalSize() const { return std::uint64_t{size} * count; }
    [[nodiscard]] std::uint64_t EndOffset() const { return offset + TotalSize(); }
};

// Run-length coded, because an hour of sound is over a hundred million samples. Every look-up takes
// logarithmic time, and expects an index or time that the table has.
class SampleTable {
public:
    // A run with what the runs before it add up to.
    struct Entry : SampleRun {
        std::uint64_t bytesBefore = 0;
        SampleIndex index = 0;
        Time time = 0;
        SampleIndex keyFrame = 0;    // the last one before the run
        SampleIndex groupStart = 0;  // see `GroupFrom`
    };

    struct Sample {
        SampleIndex index = 0;
        Time time = 0;
        SampleRun run;  // from this sample on

        [[nodiscard]] Time EndTime() const { return time + run.duration; }
    };

    [[nodiscard]] std::int32_t Count() const { return count_; }
    [[nodiscard]] Time Duration() const { return duration_; }
    [[nodiscard]] std::span<const Entry> Runs() const { return entries_; }
    [[nodiscard]] bool AreAllKeyFrames() const { return allKeyFrames_; }

    [[nodiscard]] Sample At(SampleIndex index) const;
    [[nodiscard]] Sample AtTime(Time time) const;

    // The range together with the frames that its first sample is decoded from.
    [[nodiscard]] SampleRange FromKeyFrame(SampleRange range) const;

    // The samples from this one on that lie back to back and differ in nothing but size.
    [[nodiscard]] SampleRange GroupFrom(SampleIndex index) const;

    [[nodiscard]] std::uint64_t SizeOf(SampleRange range) const;

    void Reserve(std::size_t runCount) { entries_.reserve(runCount); }

    // `LimitExceeded` when the count, the duration or an offset would overflow.
    void Append(const SampleRun& run);

private:
    [[nodiscard]] const Entry& EntryOf(SampleIndex index) const;
    [[nodiscard]] std::uint64_t BytesBefore(SampleIndex index) const;

    std::vector<Entry> entries_;
    std::int32_t count_ = 0;
    Time duration_ = 0;
    std::uint64_t totalSize_ = 0;
    bool allKeyFrames_ = true;
};

}  // namespace movara

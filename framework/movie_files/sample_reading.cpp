/*
 * Reads the sample tables of a box into a media's record. Descriptions come first, because chunks
 * refer to them by number; then the size shared by the samples is settled, and the chunks are
 * walked in order. For each chunk the RunReader hands out runs of one size, duration and kind of
 * frame, which get consecutive offsets and are appended to the media. At the end the durations and
 * key frames must be used up too, not just the samples.
 */
#include "framework/movie_files/sample_boxes.h"

namespace movara {
namespace {

void RequireIntact(bool condition) {
    Require(condition, Result::DamagedMovie);
}

// Walks the tables of durations, sizes and key frames side by side, a run at a time.
class RunReader {
public:
    RunReader(const SampleTableBox& box, std::uint32_t commonSize)
        : box_(box), commonSize_(commonSize), durations_(box.durations.entries) {
        if (box.keyFrames) keyFrames_ = box.keyFrames->entries;
    }

    [[nodiscard]] bool IsAtEnd() const {
        // Take moves to the next duration entry when it needs one, so entries with a count of 0
        // may remain behind the last sample. Entries that promise further samples are refused.
        return taken_ == box_.sizes.count && keyFrames_.empty() && durationsLeft_ == 0 &&
               std::ranges::all_of(durations_, std::logical_not(), &DurationRun::count);
    }

    // At least one sample and at most `most`, without offset and description.
    SampleRun Take(std::uint32_t most) {
        RequireIntact(most <= box_.sizes.count - taken_);
        // Passes over entries with a count of 0, and fails when samples are left but no durations.
        while (durationsLeft_ == 0) {
            RequireIntact(!durations_.empty());
            durationsLeft_ = durations_.front().count;
            duration_ = ToTime(durations_.front().duration);
            durations_ = durations_.subspan(1);
        }

        SampleRun run{.size = commonSize_, .duration = duration_};
        std::uint32_t count = std::min(most, durationsLeft_);
        if (run.size == 0) {
            run.size = box_.sizes.sizes[taken_];
            count = 1;
        }
        // Comes before taken_ moves on, because the key frame numbers are compared with it. The
        // count can shrink here but not grow.
        if (box_.keyFrames) count = TakeFlags(count, run.flags);

        run.count = ToTime(count);
        taken_ += count;
        durationsLeft_ -= count;
        return run;
    }

private:
    // Answers how many of the next samples have these flags.
    std::uint32_t TakeFlags(std::uint32_t most, SampleFlags& flags) {
        flags = SampleFlags::DifferenceFrame;
        if (keyFrames_.empty()) return most;
        RequireIntact(keyFrames_.front() > taken_);
        // Samples before the next key frame: with 4 taken and key frame 8 next, 8 - 4 - 1 = 3,
        // which are samples 5 to 7.
        const std::uint32_t beforeKeyFrame = keyFrames_.front() - taken_ - 1;
        if (beforeKeyFrame > 0) return std::min(most, beforeKeyFrame);

        flags = SampleFlags::KeyFrame;
        keyFrames_ = keyFrames_.subspan(1);
        return 1;
    }

    const SampleTableBox& box_;
    std::uint32_t commonSize_;
    std::span<const DurationRun> durations_;
    std::span<const std::uint32_t> keyFrames_;  // sample numbers, from 1
    std::uint32_t taken_ = 0;
    std::uint32_t durationsLeft_ = 0;
    Time duration_ = 0;
};

// Old sound tracks say 1 whatever a sample takes, and leave the truth to their description.
std::uint32_t CommonSizeOf(const SampleTableBox& box, FourCC mediaType) {
    const bool isDescribed = box.descriptions && !box.descriptions->entries.empty();
    if (mediaType != kSoundMedia || box.sizes.commonSize != 1 || !isDescribed) {
        return box.sizes.commonSize;
    }

    const OpaqueBox& description = box.descriptions->entries.front();
    SoundDescription sound;
    BoxReader(description.payload).Fields(sound);
    // Without channels the size would be 0, which Take understands as a list of sizes.
    RequireIntact(sound.channels > 0);
    switch (description.type) {
        case "alaw"_cc:
        case "ulaw"_cc: return sound.channels;
        case "NONE"_cc:
        case "raw "_cc:
        case "sowt"_cc:
        // Two channels of 16 bits make 2 * 2 = 4 bytes. Channels of fewer than 8 bits still count
        // as a byte each.
        case "twos"_cc: return sound.channels * std::max(1, sound.bitsPerChannel / 8);
        default: Fail(Result::UnsupportedMovie);
    }
}

std::vector<std::uint64_t> ChunkOffsetsOf(const SampleTableBox& box) {
    if (box.longOffsets) return box.longOffsets->entries;
    RequireIntact(box.shortOffsets.has_value());
    return {box.shortOffsets->entries.begin(), box.shortOffsets->entries.end()};
}

void ReadChunk(RunReader& reader, const ChunkRun& chunk, std::uint64_t offset,
               std::uint64_t fileSize, MediaRecord& media) {
    RequireIntact(chunk.description >= 1 &&
                  std::cmp_less_equal(chunk.description, media.descriptions.Count()));
    // Ends because Take hands out at least one sample or fails. A chunk may break into several
    // runs, which lie back to back.
    for (std::uint32_t left = chunk.samplesPerChunk; left > 0;) {
        SampleRun run = reader.Take(left);
        RequireIntact(offset <= fileSize && run.TotalSize() <= fileSize - offset);
        run.offset = offset;
        run.description = static_cast<std::uint16_t>(chunk.description);
        media.samples.Append(run);
        offset = run.EndOffset();
        left -= run.count;
    }
}

}  // namespace

void ReadSampleTables(const SampleTableBox& box, std::uint64_t fileSize, MediaRecord& media) {
    if (box.descriptions) {
        for (const OpaqueBox& entry : box.descriptions->entries) {
            media.descriptions.AddStored(entry);
        }
    }

    const std::vector<std::uint64_t> offsets = ChunkOffsetsOf(box);
    media.samples.Reserve(std::max(offsets.size(), box.sizes.sizes.size()));
    RunReader reader(box, CommonSizeOf(box, media.type));
    std::span<const ChunkRun> chunks = box.chunks.entries;
    // Without chunks, the table of chunk runs may be empty as well.
    RequireIntact(offsets.empty() || (!chunks.empty() && chunks.front().firstChunk == 1));
    for (std::size_t number = 1; number <= offsets.size(); ++number) {
        if (chunks.size() > 1) {
            RequireIntact(chunks[1].firstChunk > chunks[0].firstChunk);
            if (chunks[1].firstChunk == number) chunks = chunks.subspan(1);
        }
        ReadChunk(reader, chunks.front(), offsets[number - 1], fileSize, media);
    }
    RequireIntact(reader.IsAtEnd());
}

}  // namespace movara

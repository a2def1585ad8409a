/*
 * Converts between the compact tables of a sample box and a media's runs of samples, in both
 * directions. Reading adds the descriptions first, then goes through the chunks in order while a
 * RunReader cuts the tables of durations, sizes and key frames into runs that are uniform in all
 * three; each run gets its offset and description from its chunk. Writing fills the tables one
 * after the other from the media's runs and merges neighbours that are alike. Tables that
 * contradict each other end the reading with DamagedMovie.
 */
#include "framework/movie_files/sample_boxes.h"

namespace movara {
namespace {

constexpr std::uint32_t kLargestShort = std::numeric_limits<std::uint32_t>::max();

void RequireIntact(bool condition) {
    Require(condition, Result::DamagedMovie);
}

// Walks the tables of durations, sizes and key frames side by side, a run at a time.
class RunReader {
public:
    explicit RunReader(const SampleTableBox& box) : box_(box), durations_(box.durations.entries) {
        // An absent table leaves the span empty just as an empty one does, so Take asks the box
        // which of the two it is: without a table the flags keep their default, with an empty one
        // the samples are difference frames.
        if (box.keyFrames) keyFrames_ = box.keyFrames->entries;
    }

    [[nodiscard]] bool IsAtEnd() const { return taken_ == box_.sizes.count; }

    // At least one sample and at most `most`, without offset and description.
    SampleRun Take(std::uint32_t most) {
        // This check also keeps taken_ from passing the count, so the subtraction cannot wrap.
        RequireIntact(most <= box_.sizes.count - taken_);
        while (durationsLeft_ == 0) {
            RequireIntact(!durations_.empty());
            durationsLeft_ = durations_.front().count;
            duration_ = ToTime(durations_.front().duration);
            durations_ = durations_.subspan(1);
        }

        SampleRun run{.size = box_.sizes.commonSize, .duration = duration_};
        std::uint32_t count = std::min(most, durationsLeft_);
        // A common size of 0 means that sizes are listed one by one, so the run is a single sample
        // and the list must reach up to taken_.
        if (run.size == 0) {
            run.size = box_.sizes.sizes[taken_];
            count = 1;
        }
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
        // With key frames 1 and 5 and nothing taken, sample 1 is a key frame by itself; then 5 - 1
        // - 1 = 3 difference frames follow, and sample 5 is the next key frame. Numbers that are
        // 0, repeated or out of order fail here.
        RequireIntact(keyFrames_.front() > taken_);
        const std::uint32_t beforeKeyFrame = keyFrames_.front() - taken_ - 1;
        if (beforeKeyFrame > 0) return std::min(most, beforeKeyFrame);

        flags = SampleFlags::KeyFrame;
        keyFrames_ = keyFrames_.subspan(1);
        return 1;
    }

    const SampleTableBox& box_;
    std::span<const DurationRun> durations_;
    std::span<const std::uint32_t> keyFrames_;  // sample numbers, from 1
    std::uint32_t taken_ = 0;
    std::uint32_t durationsLeft_ = 0;
    Time duration_ = 0;
};

std::vector<std::uint64_t> ChunkOffsetsOf(const SampleTableBox& box) {
    if (box.longOffsets) return box.longOffsets->entries;
    RequireIntact(box.shortOffsets.has_value());
    return {box.shortOffsets->entries.begin(), box.shortOffsets->entries.end()};
}

void ReadChunk(RunReader& reader, const ChunkRun& chunk, std::uint64_t offset,
               std::uint64_t fileSize, MediaRecord& media) {
    RequireIntact(chunk.description >= 1 &&
                  std::cmp_less_equal(chunk.description, media.descriptions.Count()));
    for (std::uint32_t left = chunk.samplesPerChunk; left > 0;) {
        SampleRun run = reader.Take(left);
        // The run is compared with the remaining room instead of adding it to the offset, which
        // could overflow. At offset 900 of 1000 bytes, a run of 120 is refused because 100 are
        // left.
        RequireIntact(offset <= fileSize && run.TotalSize() <= fileSize - offset);
        run.offset = offset;
        run.description = static_cast<std::uint16_t>(chunk.description);
        media.samples.Append(run);
        offset = run.EndOffset();
        left -= run.count;
    }
}

void AddDurations(const SampleTable& samples, SampleTableBox& box) {
    auto& entries = box.durations.entries;
    for (const SampleRun& run : samples.Runs()) {
        const auto duration = static_cast<std::uint32_t>(run.duration);
        if (entries.empty() || entries.back().duration != duration) {
            entries.push_back({.duration = duration});
        }
        entries.back().count += run.count;
    }
}

// For the tables that have an entry for each sample.
void RequireListable(const SampleTable& samples) {
    Require(samples.Count() * sizeof(std::uint32_t) <= limits::kMovieHeaderSize,
            Result::LimitExceeded);
}

void AddKeyFrames(const SampleTable& samples, SampleTableBox& box) {
    // A missing table stands for key frames throughout. With no key frame at all, an empty table
    // is written, which is read back as difference frames.
    if (samples.AreAllKeyFrames()) return;

    RequireListable(samples);
    std::vector<std::uint32_t> numbers;
    for (const SampleTable::Entry& run : samples.Runs()) {
        if (run.flags != SampleFlags::KeyFrame) continue;
        for (std::int32_t i = 1; i <= run.count; ++i) numbers.push_back(run.index + i);
    }
    box.keyFrames = {std::move(numbers)};
}

void AddSizes(const SampleTable& samples, SampleTableBox& box) {
    const auto runs = samples.Runs();
    box.sizes.count = samples.Count();
    if (runs.empty()) return;

    const std::uint32_t first = runs.front().size;
    // 0 cannot be stored as the common size because it marks listed sizes, so samples that are all
    // empty are listed.
    if (first != 0 && std::ranges::all_of(runs, [&](auto& run) { return run.size == first; })) {
        box.sizes.commonSize = first;
        return;
    }
    RequireListable(samples);
    auto& sizes = box.sizes.sizes;
    sizes.reserve(samples.Count());
    for (const SampleRun& run : runs) sizes.insert(sizes.end(), run.count, run.size);
}

// Samples that lie back to back share a chunk, as long as they share a description.
void AddChunks(const SampleTable& samples, const RunPlacement& offsetOf, SampleTableBox& box) {
    std::vector<std::uint64_t> offsets;
    auto& chunks = box.chunks.entries;
    std::uint64_t end = 0;
    for (const SampleRun& run : samples.Runs()) {
        const std::uint64_t offset = offsetOf(run);
        if (chunks.empty() || offset != end || run.description != chunks.back().description) {
            offsets.push_back(offset);
            chunks.push_back({static_cast<std::uint32_t>(offsets.size()), 0, run.description});
        }
        chunks.back().samplesPerChunk += run.count;
        end = offset + run.TotalSize();
    }

    const auto alike = [](const ChunkRun& a, const ChunkRun& b) {
        return a.samplesPerChunk == b.samplesPerChunk && a.description == b.description;
    };
    // Chunks that follow each other with the same sample count and description need one entry, the
    // first, which holds until the next entry's firstChunk. This must wait until the last chunk
    // has its full count. The offsets still keep one entry per chunk.
    chunks.erase(std::unique(chunks.begin(), chunks.end(), alike), chunks.end());

    if (std::ranges::all_of(offsets, [](std::uint64_t at) { return at <= kLargestShort; })) {
        box.shortOffsets.emplace().entries.assign(offsets.begin(), offsets.end());
    } else {
        box.longOffsets = {std::move(offsets)};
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
    RunReader reader(box);
    std::span<const ChunkRun> chunks = box.chunks.entries;
    RequireIntact(offsets.empty() || (!chunks.empty() && chunks.front().firstChunk == 1));
    for (std::size_t number = 1; number <= offsets.size(); ++number) {
        if (chunks.size() > 1) {
            RequireIntact(chunks[1].firstChunk > chunks[0].firstChunk);
            // firstChunk rises from entry to entry, so one step per chunk is enough. With entries
            // for chunks 1 and 4, chunks 1 to 3 use the first.
            if (chunks[1].firstChunk == number) chunks = chunks.subspan(1);
        }
        ReadChunk(reader, chunks.front(), offsets[number - 1], fileSize, media);
    }
    // Samples that are counted but belong to no chunk are treated as damage.
    RequireIntact(reader.IsAtEnd());
}

SampleTableBox MakeSampleTables(const MediaRecord& media, const RunPlacement& offsetOf) {
    SampleTableBox box;
    for (std::int32_t index = 1; index <= media.descriptions.Count(); ++index) {
        if (!box.descriptions) box.descriptions.emplace();
        box.descriptions->entries.push_back(media.descriptions.StoredForm(index));
    }
    AddDurations(media.samples, box);
    AddKeyFrames(media.samples, box);
    AddSizes(media.samples, box);
    AddChunks(media.samples, offsetOf, box);
    return box;
}

}  // namespace movara

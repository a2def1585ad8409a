/*
 * Makes the tables of a sample box from a media's runs. Each step goes through the same runs and
 * fills its own part: durations, key frames, sizes, and chunks with their offsets. Neighbours with
 * equal values are merged where the table allows it, and tables with an entry per sample are
 * checked against a size limit before they are built. The placement is asked once per run for the
 * offset to write.
 */
#include "framework/movie_files/sample_boxes.h"

namespace movara {
namespace {

void AddDurations(const SampleTable& samples, SampleTableBox& box) {
    auto& entries = box.durations.entries;
    for (const SampleRun& run : samples.Runs()) {
        const auto duration = static_cast<std::uint32_t>(run.duration);
        // Runs of 3 and 2 samples that last 10, then 1 that lasts 20, become two entries: 5
        // samples of 10 and 1 of 20.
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
    if (samples.AreAllKeyFrames()) return;

    RequireListable(samples);
    std::vector<std::uint32_t> numbers;
    for (const SampleTable::Entry& run : samples.Runs()) {
        if (run.flags != SampleFlags::KeyFrame) continue;
        // index counts the samples before the run, and numbers start at 1: a run of 2 behind 4
        // samples gives 5 and 6.
        for (std::int32_t i = 1; i <= run.count; ++i) numbers.push_back(run.index + i);
    }
    box.keyFrames = {std::move(numbers)};
}

void AddSizes(const SampleTable& samples, SampleTableBox& box) {
    const auto runs = samples.Runs();
    box.sizes.count = samples.Count();
    if (runs.empty()) return;

    const std::uint32_t first = runs.front().size;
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
        // A run of 100 bytes at offset 100 ends at 200. A next run at 200 joins its chunk, while
        // one at 500, or one with another description, starts a new chunk.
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
    chunks.erase(std::unique(chunks.begin(), chunks.end(), alike), chunks.end());

    // One large offset moves the whole table to 64 bits. Without samples the short table is
    // written empty, since ChunkOffsetsOf insists on one of the two when reading.
    if (std::ranges::all_of(offsets, [](auto at) { return std::in_range<std::uint32_t>(at); })) {
        box.shortOffsets.emplace().entries.assign(offsets.begin(), offsets.end());
    } else {
        box.longOffsets = {std::move(offsets)};
    }
}

}  // namespace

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

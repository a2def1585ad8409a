/*
 * Sorts byte extents, merges those that touch or overlap, and gives each merged one its place
 * right behind the one before. Looking up a run and copying both rest on that layout.
 */
#include "framework/movies/packed_bytes.h"

namespace movara {

PackedBytes::PackedBytes(OpenFile& source, std::vector<Extent> extents) : source_(&source) {
    std::ranges::sort(extents, {}, &Extent::offset);
    for (const Extent& extent : extents) {
        Require(extent.end <= source.Size(), Result::EndOfData);
        // Extents 0-10, 10-20 and 40-50 become two, the second packed at 20.
        if (extents_.empty() || extent.offset > extents_.back().end) {
            extents_.push_back({extent.offset, extent.offset, size_});
        }
        Extent& last = extents_.back();
        last.end = std::max(last.end, extent.end);
        size_ = last.packedOffset + (last.end - last.offset);
    }
}

std::uint64_t PackedBytes::OffsetOf(const SampleRun& run) const {
    // The run must come from the extents given to the constructor.
    const Extent& extent =
        *std::prev(std::ranges::upper_bound(extents_, run.offset, {}, &Extent::offset));
    return extent.packedOffset + (run.offset - extent.offset);
}

void PackedBytes::CopyTo(OpenFile& file, std::uint64_t offset) const {
    for (const Extent& extent : extents_) {
        file.CopyFrom(*source_, extent.offset, extent.end - extent.offset,
                      offset + extent.packedOffset);
    }
}

}  // namespace movara

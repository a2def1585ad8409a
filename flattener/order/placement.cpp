/*
 * Lays samples end to end by giving each the cursor's offset and moving the cursor past its bytes.
 * The offset doubles as the mark that a sample is placed, so callers may name samples repeatedly
 * and in overlapping passes.
 */
#include "flattener/order/placement.h"

#include "flattener/order/lead_ins.h"

namespace movara::zarv {
namespace {

bool IsPlaced(const CMediaSample& sample) {
    return sample.OutputOffset() != kNotPlaced;
}

void PlaceAtCursor(CMediaSample& sample, FileOffset& cursor) {
    sample.SetOutputOffset(cursor);
    cursor = AdvanceOffset(cursor, sample.Info().size);
}

}  // namespace

FileOffset AdvanceOffset(FileOffset offset, std::uint64_t bytes) {
    // Compares before adding, so the sum cannot overflow; the offset must not be negative.
    Require(std::cmp_less_equal(bytes, INT32_MAX - offset), Result::LimitExceeded);
    return offset + static_cast<FileOffset>(bytes);
}

void PlaceSample(CTrackMedia& track, std::int32_t index, FileOffset& cursor) {
    if (index < 1 || index > track.GetSampleCount()) return;
    CMediaSample& sample = *track.GetSampleAt(index);
    if (IsPlaced(sample)) return;
    // The lead-in stops at the nearest placed frame, so frames shared by several samples get space
    // once.
    for (CMediaSample* frame : LeadInOf(sample, IsPlaced)) PlaceAtCursor(*frame, cursor);
    PlaceAtCursor(sample, cursor);
}

void PlaceRemainingSamples(CTrackMedia& track, FileOffset& cursor) {
    for (std::int32_t index = 1; index <= track.GetSampleCount(); ++index) {
        PlaceSample(track, index, cursor);
    }
}

void PlaceSamplesInOrder(std::span<const std::int32_t> order, CTrackMedia& track,
                         FileOffset& cursor) {
    // Repeated and invalid entries use up this allowance too.
    const auto named = std::min(order.size(), static_cast<std::size_t>(track.GetSampleCount()));
    for (const std::int32_t index : order.first(named)) PlaceSample(track, index, cursor);
    PlaceRemainingSamples(track, cursor);
}

}  // namespace movara::zarv

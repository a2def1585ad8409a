// A first-generation panorama has a track of one sample, whose description names the tracks of the
// scene's tiles and of the hot spots by their IDs. Its preview is a picture inside that sample.
#include "flattener/order/placement.h"
#include "flattener/order/tile_order.h"
#include "flattener/preview/builders.h"
#include "flattener/writers/fast_start_writer.h"

namespace movara::zarv {
namespace {

constexpr std::int64_t kFullTurn = std::int64_t{360} * kFixedOne;

// Turns the record that a block begins with from stored to host order or back, and answers it.
template <typename Record>
Record SwapInBlock(Block block, void (*swap)(Record&)) {
    auto record = RecordFromBytes<Record>(BytesOf(block), Result::InvalidMovie);
    swap(record);
    Mem_CopyBytes(&record, block->address, sizeof record);
    return record;
}

CylinderLimits LimitsOf(const PanoDescription& description) {
    return {.wraps = std::int64_t{description.maxPan} - description.minPan == kFullTurn,
            .minPan = DegreesOf(description.minPan),
            .maxPan = DegreesOf(description.maxPan),
            .minTilt = DegreesOf(description.minTilt),
            .maxTilt = DegreesOf(description.maxTilt)};
}

DefaultView DefaultViewOf(const PanoSampleHeader& header, TrackSize window) {
    return {{DegreesOf(header.defaultPan), DegreesOf(header.defaultTilt),
             DegreesOf(header.defaultFieldOfView)},
            window.WidthInPixels(),
            window.HeightInPixels()};
}

class PanoramaWriter1 final : public FastStartWriter {
public:
    PanoramaWriter1(const FlattenJob& job, const std::optional<PreviewBlock>& preview)
        : FastStartWriter(job, {.generation = FormatGeneration::First, .acceptsSound = true}),
          preview_(preview) {}

private:
    [[nodiscard]] std::span<const Stage> FindingStages() const override {
        return kStages<&PanoramaWriter1::FindTracksOfSample, &PanoramaWriter1::AddPreview>;
    }

    void FindTracksOfSample() {
        panorama_ = Claim(Source().FindTrackMediaOfType(kPanoramaMedia1, 1));
        sample_ = &LoadNodeSample(*panorama_);
        Require(panorama_->GetSampleCount() == 1, Result::InvalidMovie);
        description_ = SwapInBlock(sample_->Description(), SwapPanoDescription);
        header_ = SwapInBlock(sample_->Data(), SwapPanoSampleHeader);

        scene_ = Claim(Source().FindTrackMediaByID(description_.sceneTrackID));
        hotSpots_ = ClaimOptional(Source().FindTrackMediaByID(description_.hotSpotTrackID));
    }

    // The sample goes back to stored order, with the preview if there is one.
    void AddPreview() {
        if (preview_) AddFirstGenerationPreview(*preview_, *scene_, description_, sample_->Data());
        sample_->UpdateDataSize();
        SwapInBlock(sample_->Data(), SwapPanoSampleHeader);
    }

    void ListSamples() override {
        ListSamplesOf(*scene_);
        if (hotSpots_) ListSamplesOf(*hotSpots_);
    }

    void AddTracks(BuildAttempt& attempt) override {
        PanoDescription written = description_;
        attempt.Rebuild(*panorama_);
        if (hotSpots_) written.hotSpotTrackID = Track_GetID(attempt.Rebuild(*hotSpots_).GetTrack());
        written.sceneTrackID = Track_GetID(attempt.Rebuild(*scene_).GetTrack());
        SwapPanoDescription(written);
        Mem_CopyBytes(&written, sample_->Description()->address, sizeof written);

        // In this layout each track that is copied whole has an empty twin ahead of the copies.
        for (const CTrackMedia* other : OtherTracks()) attempt.AddEmptyTrackLike(*other);
    }

    void PlaceSamples(FileOffset& cursor) override {
        const CylinderLimits limits = LimitsOf(description_);
        const DefaultView view = DefaultViewOf(header_, scene_->GetDimensions());
        PlaceRemainingSamples(*panorama_, cursor);
        if (hotSpots_) {
            PlaceVerticalCylinderTiles(
                {description_.hotSpotTilesAcross, description_.hotSpotTilesDown}, limits, view,
                *hotSpots_, cursor);
        }
        PlaceVerticalCylinderTiles({description_.tilesAcross, description_.tilesDown}, limits, view,
                                   *scene_, cursor);
    }

    std::optional<PreviewBlock> preview_;
    CTrackMedia* panorama_ = nullptr;
    CTrackMedia* scene_ = nullptr;
    CTrackMedia* hotSpots_ = nullptr;
    CMediaSample* sample_ = nullptr;
    PanoDescription description_;  // these two are in host order
    PanoSampleHeader header_;
};

}  // namespace

Result FlattenPanoramaMovie1(const FlattenJob& job, const std::optional<PreviewBlock>& preview) {
    return PanoramaWriter1(job, preview).Write();
}

}  // namespace movara::zarv

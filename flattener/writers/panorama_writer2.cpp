// A second-generation panorama has a world track, a panorama track whose one sample describes it,
// an image track of tiles, and perhaps tracks of hot spots and of a preview.
#include <cmath>

#include "flattener/order/placement.h"
#include "flattener/preview/builders.h"
#include "flattener/writers/fast_start_writer.h"
#include "flattener/writers/panorama_sample.h"

namespace movara::zarv {
namespace {

// The pan range counts as a full turn when it is within 0.001 degrees of 360 on either side, since
// stored angles are seldom exact. A range from 0 to 359.9995 wraps, while one from 0 to 359.99 is
// off by 0.01 and does not.
CylinderLimits LimitsOf(const PanoDataRecord& record) {
    constexpr double kFullTurn = 360;
    constexpr float kTolerance = 0.001F;
    // The shortfall is measured in single precision, as the tolerance is.
    const auto shortfall =
        static_cast<float>(std::abs(double{record.maxPan} - record.minPan - kFullTurn));
    return {.wraps = shortfall < kTolerance,
            .minPan = record.minPan,
            .maxPan = record.maxPan,
            .minTilt = record.minTilt,
            .maxTilt = record.maxTilt};
}

// A square where the number of tiles allows it, else one row.
TileCounts TilesOfFace(const CTrackMedia& image) {
    // The division drops any remainder. With six faces, 24 samples give 4 tiles a face and so 2 by
    // 2, while 18 samples give 3, whose root is cut to 1, and so one row of 3 by 1.
    const std::int32_t tiles = image.GetSampleCount() / kCubeFaces;
    const auto side = static_cast<std::int32_t>(std::sqrt(tiles));
    return side * side == tiles ? TileCounts{side, side} : TileCounts{tiles, 1};
}

// The finding stages settle which source tracks take part, and the other overrides work from the
// pointers and the record that they leave. The tracks for hot spots and preview may be null and
// are tested before use; the world, panorama and image tracks are used without a test.
class PanoramaWriter2 final : public FastStartWriter {
public:
    PanoramaWriter2(const FlattenJob& job, const std::optional<PreviewBlock>& preview)
        : FastStartWriter(job, {.generation = FormatGeneration::Second,
                                .padFiller = "vask"_cc,
                                .acceptsSound = true,
                                .heedsCloseAnswer = false,
                                .alsoReportsAt = AttemptStage::TracksAdded}),
          previewToMake_(preview) {}

private:
    [[nodiscard]] std::span<const Stage> FindingStages() const override {
        // The order matters: FindImage reads the sample that LoadPanorama loads, and the last
        // stage asks for the panorama's type, which is known only once FindImage has filled in the
        // record.
        return kStages<&PanoramaWriter2::LoadPanorama, &PanoramaWriter2::FindImage,
                       &PanoramaWriter2::FindHotSpotsAndPreview>;
    }

    void LoadPanorama() {
        world_ = Claim(Source().FindTrackMediaOfType(kWorldMedia, 1));
        panorama_ = Claim(Source().FindTrackMediaOfType(kPanoramaMedia, 1));
        sample_ = &LoadNodeSample(*panorama_);
    }

    void FindImage() {
        record_ = ReadPanoData(*sample_);
        image_ = Claim(Follow(*panorama_, {{kImageReference, record_.imageReferenceIndex}}));
    }

    void FindHotSpotsAndPreview() {
        hotSpots_ = ClaimOptional(
            Follow(*panorama_, PanoramaHotSpotReference(panorama_->GetTrack(), sample_->Data())));
        oldPreview_ = ClaimOptional(Follow(*panorama_, FindPreviewTrackReference(*sample_)));
        // Previews can be built for cubes and cylinders only. Dropping the request before the next
        // line lets a panorama of another type keep the preview it came with.
        if (!IsCube() && !IsCylinder()) previewToMake_.reset();
        // With the pointer null, the old preview's samples are not listed and its track is not
        // rebuilt beside the new one.
        if (previewToMake_) oldPreview_ = nullptr;
    }

    void ListSamples() override {
        for (CTrackMedia* track : {world_, oldPreview_, image_, hotSpots_}) {
            if (track) ListSamplesOf(*track);
        }
    }

    void MakeOwnSamples() override {
        if (!previewToMake_) return;
        const TrackSize frame = image_->GetDimensions();
        // What is not a cube must be a cylinder here, because the last finding stage has dropped
        // the request for other types.
        newPreview_.emplace(
            IsCube() ? BuildCubePreviews(*previewToMake_, *image_, frame.WidthInPixels(),
                                         frame.HeightInPixels(), image_->GetSampleTimeRange().count)
                     : BuildCylinderPreview(*previewToMake_, *image_, record_.image));
    }

    void AddTracks(BuildAttempt& attempt) override {
        attempt.Rebuild(*world_);
        // The rebuilt panorama track is kept at hand because the reference to a new preview has to
        // start from it, not from the source's track.
        const CTrackMedia& newPanorama = attempt.Rebuild(*panorama_);
        attempt.Rebuild(*image_);
        if (hotSpots_) attempt.Rebuild(*hotSpots_);
        if (oldPreview_) attempt.Rebuild(*oldPreview_);
        // Set again on each call, since a new preview's track belongs to the attempt that is
        // passed in.
        preview_ = newPreview_ ? &AddPreviewTrack(attempt, newPanorama) : oldPreview_;
    }

    CTrackMedia& AddPreviewTrack(BuildAttempt& attempt, const CTrackMedia& newPanorama) {
        const Rect& bounds = newPreview_->Bounds();
        CTrackMedia& track = attempt.AddVideoTrack(
            {Math_IntToFixed(bounds.Width()), Math_IntToFixed(bounds.Height())},
            Media_GetTimeScale(image_->GetMedia()), newPreview_->List());
        track.SetEnabled(false);
        // The preview shares its reference type with the image track, so only the index tells them
        // apart. That index is known once the reference has been added, which is why the sample is
        // changed this late.
        SetPreviewTrackReference(
            *sample_, attempt.References().AddReference(newPanorama, track, kImageReference));
        return track;
    }

    // All calls share one cursor, so their order is the order in the file. The large image track
    // comes last, behind what describes the panorama and what can be shown ahead of it.
    void PlaceSamples(FileOffset& cursor) override {
        PlaceRemainingSamples(*world_, cursor);
        PlaceRemainingSamples(*panorama_, cursor);
        if (IsCube()) return PlaceCube(cursor);
        if (preview_) PlaceRemainingSamples(*preview_, cursor);
        if (hotSpots_) PlaceGrid(record_.hotSpots, *hotSpots_, cursor);
        PlaceGrid(record_.image, *image_, cursor);
    }

    void PlaceCube(FileOffset& cursor) const {
        const std::vector<CubeTileRecord> records = ReadCubeTileRecords(*sample_);
        // Keeps the order used for the other types: preview, hot spots, image.
        for (CTrackMedia* track : {preview_, hotSpots_, image_}) {
            if (track) PlaceCubeTiles(TilesOfFace(*image_), records, View(), *track, cursor);
        }
    }

    void PlaceGrid(const FrameGrid& grid, CTrackMedia& track, FileOffset& cursor) const {
        // Cubes have gone to PlaceCube by now, so this catches only types that are neither cube
        // nor cylinder, which have no tile order based on the view.
        if (!IsCylinder()) return PlaceRemainingSamples(track, cursor);
        const auto place = record_.panoramaType == kVerticalCylinder ? PlaceVerticalCylinderTiles
                                                                     : PlaceHorizontalCylinderTiles;
        place({grid.framesAcross, grid.framesDown}, LimitsOf(record_), View(), track, cursor);
    }

    [[nodiscard]] DefaultView View() const {
        // The window is the size of the world track, not of the image, whose dimensions are those
        // of a single frame.
        const TrackSize window = world_->GetDimensions();
        return {{record_.defaultPan, record_.defaultTilt, record_.defaultFieldOfView},
                window.WidthInPixels(),
                window.HeightInPixels()};
    }

    [[nodiscard]] bool IsCube() const { return record_.panoramaType == kCube; }
    [[nodiscard]] bool IsCylinder() const {
        return record_.panoramaType == kVerticalCylinder ||
               record_.panoramaType == kHorizontalCylinder;
    }

    std::optional<PreviewBlock> previewToMake_;
    CTrackMedia* world_ = nullptr;
    CTrackMedia* panorama_ = nullptr;
    CTrackMedia* image_ = nullptr;
    CTrackMedia* hotSpots_ = nullptr;
    CTrackMedia* oldPreview_ = nullptr;  // null too when a new one takes its place
    // Filled by MakeOwnSamples and read when tracks are added, so it must outlive a single
    // attempt.
    std::optional<PreviewSamples> newPreview_;
    CTrackMedia* preview_ = nullptr;  // lists the samples of either, in the current attempt
    CMediaSample* sample_ = nullptr;
    // Holds nothing of use until FindImage has run; IsCube and IsCylinder depend on it.
    PanoDataRecord record_;
};

}  // namespace

Result FlattenPanoramaMovie2(const FlattenJob& job, const std::optional<PreviewBlock>& preview) {
    return PanoramaWriter2(job, preview).Write();
}

}  // namespace movara::zarv

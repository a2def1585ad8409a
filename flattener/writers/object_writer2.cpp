// A second-generation object has a world track, an object track whose one sample describes it, an
// image track of views and perhaps a hot-spot track.
#include "flattener/order/object_views.h"
#include "flattener/order/placement.h"
#include "flattener/writers/fast_start_writer.h"
#include "library/vr/stored_record.h"

namespace movara::zarv {
namespace {

// Here the view duration is stored directly, not derived from frames, and counts in the time scale
// of the image track's media.
ObjectGrid GridOf(const ObjectInfoRecord& record, TimeScale imageScale) {
    return {.rows = static_cast<std::int32_t>(record.rows),
            .columns = static_cast<std::int32_t>(record.columns),
            .viewDuration = static_cast<Time>(record.viewDuration),
            .timeScale = imageScale,
            .viewStates = record.viewStateCount,
            .defaultState = record.defaultViewState,
            .tiltBoundA = record.minTilt,
            .tiltBoundB = record.maxTilt,
            .defaultTilt = record.defaultTilt,
            .panStart = record.minPan,
            .panEnd = record.maxPan,
            .defaultPan = record.defaultPan};
}

// Claims up to four tracks, rebuilds them and places the views last. The object track's loaded
// sample leads to the others: it holds the grid and the references to the image and hot-spot
// tracks, so `LoadObject` has to be the first stage.
class ObjectWriter2 final : public FastStartWriter {
public:
    // The second step of an attempt is reported once the header has been tried, whether it fitted
    // or not.
    explicit ObjectWriter2(const FlattenJob& job)
        : FastStartWriter(job, {.generation = FormatGeneration::Second,
                                .alsoReportsAt = AttemptStage::HeaderWritten}) {}

private:
    [[nodiscard]] std::span<const Stage> FindingStages() const override {
        return kStages<&ObjectWriter2::LoadObject, &ObjectWriter2::FindImage,
                       &ObjectWriter2::FindHotSpots>;
    }

    void LoadObject() {
        world_ = Claim(Source().FindTrackMediaOfType(kWorldMedia, 1));
        object_ = Claim(Source().FindTrackMediaOfType(kObjectMedia, 1));
        // `sample_` only points to data that belongs to the object track's first sample, so it is
        // valid just as long as that sample stays loaded.
        sample_ = LoadNodeSample(*object_).Data();
    }

    void FindImage() {
        const ObjectInfoRecord record = StoredRecord<ObjectInfoRecord>::Find(sample_).Read();
        // The image is required: a missing reference makes `Follow` answer null, and `Claim` turns
        // that into `InvalidMovie`.
        image_ = Claim(Follow(*object_, ObjectImageReference(object_->GetTrack(), sample_)));
        grid_ = GridOf(record, Media_GetTimeScale(image_->GetMedia()));
    }

    void FindHotSpots() {
        // Hot spots are optional. A missing reference gives null, and so does one that names a
        // track with a role already, such as the image track; the later steps then skip them.
        hotSpots_ =
            ClaimOptional(Follow(*object_, ObjectHotSpotReference(object_->GetTrack(), sample_)));
    }

    void ListSamples() override {
        // The object track is absent here because `LoadNodeSample` has already listed its samples.
        ListSamplesOf(*world_);
        ListSamplesOf(*image_);
        if (hotSpots_) ListSamplesOf(*hotSpots_);
    }

    void AddTracks(BuildAttempt& attempt) override {
        attempt.Rebuild(*world_);
        attempt.Rebuild(*object_);
        attempt.Rebuild(*image_);
        if (hotSpots_) attempt.Rebuild(*hotSpots_);
    }

    // The samples of the world, object and hot-spot tracks come before the views, so what
    // describes the node lies ahead of the bulk of the pictures. The order in the file is set here
    // and is independent of the order in `AddTracks`.
    void PlaceSamples(FileOffset& cursor) override {
        PlaceRemainingSamples(*world_, cursor);
        PlaceRemainingSamples(*object_, cursor);
        if (hotSpots_) PlaceRemainingSamples(*hotSpots_, cursor);
        PlaceObjectViews(*image_, grid_, cursor);
    }

    CTrackMedia* world_ = nullptr;
    CTrackMedia* object_ = nullptr;
    CTrackMedia* image_ = nullptr;
    CTrackMedia* hotSpots_ = nullptr;
    AtomContainer sample_ = nullptr;  // the object track's, which stays loaded
    ObjectGrid grid_;
};

}  // namespace

Result FlattenObjectMovie2(const FlattenJob& job) {
    return ObjectWriter2(job).Write();
}

}  // namespace movara::zarv

// A first-generation object is a video track of views, described by an item of user data.
#include "flattener/order/object_views.h"
#include "flattener/writers/fast_start_writer.h"
#include "library/vr/records.h"
#include "platform/user_data.h"

namespace movara::zarv {
namespace {

// The item's index is the ID of the track that it describes.
NavigationRecord ReadNavigation(Movie movie, const CTrackMedia& views) {
    NavigationRecord record;
    // The item is copied as it is stored, so its fields mean nothing until the swap below.
    Check(UserData_GetItem(Movie_GetUserData(movie), &record, sizeof record, kNavigationItem,
                           static_cast<std::int32_t>(Track_GetID(views.GetTrack()))));
    SwapNavigationRecord(record);
    return record;
}

ObjectGrid GridOf(const NavigationRecord& record, TimeScale movieScale) {
    // A view lasts for all of its frames: 4 frames of 150 units give 600, counted in the movie's
    // time scale. The tilt bounds are passed on in their stored order, without deciding which one
    // is lower.
    return {.rows = record.rows,
            .columns = record.columns,
            .viewDuration = record.framesPerView * record.frameDuration,
            .timeScale = movieScale,
            .tiltBoundA = DegreesOf(record.tiltBoundA),
            .tiltBoundB = DegreesOf(record.tiltBoundB),
            .defaultTilt = DegreesOf(record.defaultTilt),
            .panStart = DegreesOf(record.panStart),
            .panEnd = DegreesOf(record.panEnd),
            .defaultPan = DegreesOf(record.defaultPan)};
}

// Rebuilds the single track of views and leaves all other tracks to be copied. The finding stages
// fill `views_` and `grid_` once, and each attempt reads them again to place the samples, so they
// must not change in between.
class ObjectWriter1 final : public FastStartWriter {
public:
    explicit ObjectWriter1(const FlattenJob& job)
        : FastStartWriter(job, {.generation = FormatGeneration::First}) {}

private:
    [[nodiscard]] std::span<const Stage> FindingStages() const override {
        // The order matters: `ReadGrid` looks up the record by the ID of the track that
        // `FindViews` has claimed.
        return kStages<&ObjectWriter1::FindViews, &ObjectWriter1::ReadGrid>;
    }

    // A movie without a video track fails here with `InvalidMovie`.
    void FindViews() { views_ = Claim(Source().FindTrackMediaOfType(kVideoMedia, 1)); }

    void ReadGrid() {
        Movie movie = Source().GetMovie();
        grid_ = GridOf(ReadNavigation(movie, *views_), Movie_GetTimeScale(movie));
    }

    void ListSamples() override {
        ListSamplesOf(*views_);
        // An object without views is refused before the destination file is created.
        Require(views_->GetSampleCount() > 0, Result::InvalidMovie);
    }

    void AddTracks(BuildAttempt& attempt) override { attempt.Rebuild(*views_); }

    // Moves the cursor past the views; the frame then takes it as the end of the rebuilt samples.
    void PlaceSamples(FileOffset& cursor) override { PlaceObjectViews(*views_, grid_, cursor); }

    CTrackMedia* views_ = nullptr;
    ObjectGrid grid_;
};

}  // namespace

Result FlattenObjectMovie1(const FlattenJob& job) {
    return ObjectWriter1(job).Write();
}

}  // namespace movara::zarv

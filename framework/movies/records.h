// What the handles of movies, tracks, media and user data point to.
#pragma once

#include "framework/core/census.h"
#include "framework/movies/data_store.h"
#include "framework/movies/descriptions.h"
#include "framework/movies/edit_list.h"
#include "framework/movies/sample_table.h"

namespace movara {

struct UserDataRecord {
    std::vector<OpaqueBox> items;
};

struct MediaRecord {
    MediaRecord(FourCC mediaType, TimeScale timeScale, DataStore dataStore)
        : type(mediaType), scale(timeScale), store(std::move(dataStore)), descriptions(mediaType) {}

    FourCC type;
    TimeScale scale;
    DataStore store;
    Descriptions descriptions;
    SampleTable samples;
    bool isEditing = false;
};

struct TrackSettings {
    Fixed width = 0;
    Fixed height = 0;
    Matrix matrix;
    Volume volume = 0;
    std::int16_t layer = 0;
};

struct ReferenceList {
    FourCC type = FourCC::None;
    std::vector<Track> targets;  // null in an empty slot
};

struct TrackRecord {
    void CreateMedia(FourCC type, TimeScale scale, DataStore store);

    // `InvalidMedia` when the track has none.
    [[nodiscard]] MediaRecord& RequiredMedia() const;

    // The samples that an edit shows: one of the track's own, or a slice of one. Not an empty one.
    [[nodiscard]] SampleRange SamplesShownBy(const Edit& edit) const;

    Movie movie = nullptr;
    TrackID id = 0;
    bool enabled = true;
    TrackSettings settings;
    std::vector<ReferenceList> references;
    std::unique_ptr<MediaRecord> media;
    EditList edits;  // none without a media
};

struct MovieSettings {
    Fixed preferredRate = kFixedOne;
    Volume preferredVolume = kFullVolume;
    Matrix matrix;
    UserDataRecord userData;
};

struct TimeRange {
    Time start = 0;
    Time duration = 0;
};

struct MovieRecord {
    static constexpr TimeScale kDefaultScale = 600;

    [[nodiscard]] Time Duration() const;

    // Null when there is none.
    [[nodiscard]] Track TrackByID(TrackID id) const;

    TrackRecord& AddTrack(TrackID id, const TrackSettings& trackSettings);
    TrackRecord& AddTrack(const TrackSettings& trackSettings);
    void RemoveTrack(Track track) noexcept;

    // A null reference means the default store.
    [[nodiscard]] DataStore StoreFor(DataRef dataRef, FourCC dataRefType) const;

    TimeScale scale = kDefaultScale;
    MovieSettings settings;
    std::optional<TimeRange> activeRange;  // none: the whole movie
    std::vector<std::unique_ptr<TrackRecord>> tracks;
    TrackID highestTrackID = 0;
    DataStore defaultStore;
    std::optional<SourceClaim> claim;
    Counted<Alive::Movie> counted;
};

}  // namespace movara

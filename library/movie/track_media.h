#pragma once

#include "library/movie/media_sample.h"
#include "platform/kit/typed_array.h"
#include "platform/tracks.h"

namespace movara::zarv {

using SampleList = TOwningArray<CMediaSample>;

struct TrackSize {
    Fixed width = 0;
    Fixed height = 0;

    [[nodiscard]] int WidthInPixels() const { return width >> 16; }
    [[nodiscard]] int HeightInPixels() const { return height >> 16; }
};

// What a new track and its media need besides a size.
struct NewMediaSettings {
    FourCC mediaType = FourCC::None;
    TimeScale timeScale = 0;
    DataRef dataRef = nullptr;
    FourCC dataRefType = FourCC::None;
    Volume volume = kFullVolume;
};

struct SampleContents {
    OwnedBlock data;
    OwnedBlock description;
    Time duration = 0;
    std::uint32_t size = 0;
};

struct SampleTimeRange {
    Time first = 0;
    Time end = 0;  // the latest track time plus that sample's duration, which is media time
    std::int32_t count = 0;
};

// One track of a movie with its media, and a list of its samples. The track and the media stay the
// movie's. Failures are thrown, and indices count from 1.
class CTrackMedia : NonCopyable {
public:
    static constexpr Time kWholeMedia = -1;

    // A track that exists.
    CTrackMedia(Movie movie, std::int32_t indexOrID, bool byID);
    CTrackMedia(Track referrer, FourCC referenceType, std::int32_t index);

    // Stays without a track when the movie has no such one.
    CTrackMedia(Movie movie, FourCC mediaType, std::int32_t index);

    // A new, empty track, modelled on another or as described.
    CTrackMedia(Movie movie, Track model, DataRef dataRef, FourCC dataRefType);
    CTrackMedia(Movie movie, TrackSize size, const NewMediaSettings& settings);
    CTrackMedia(Movie movie, const Rect& bounds, const NewMediaSettings& settings);

    virtual ~CTrackMedia() = default;

    // ---- The track and its media

    [[nodiscard]] Track GetTrack() const { return track_; }
    [[nodiscard]] FourCC GetMediaType() const { return mediaType_; }

    // Throws `InvalidMedia` when the track has none.
    Media GetMedia();

    [[nodiscard]] TrackSize GetDimensions() const;
    [[nodiscard]] Time GetDuration() const;
    void SetEnabled(bool enabled) const;

    // Between the media's time scale and the movie's.
    Time ToMovieTime(Time mediaTime);
    Time ToMediaTime(Time movieTime);

    // A writer marks the tracks that it rebuilds itself.
    [[nodiscard]] bool IsMarked() const { return marked_; }
    void Mark() { marked_ = true; }

    // Forgets the track, unless the movie is the same.
    void SetMovie(Movie movie);
    void SelectTrackOfType(FourCC mediaType, std::int32_t index);
    void CreateTrackAndMedia(Movie movie, TrackSize size, const NewMediaSettings& settings);
    void DisposeTrack();

    // ---- Editing

    void BeginEdits() const;

    // Answers the media time of the first new sample.
    Time AddSample(Block data, std::uint32_t offset, std::uint32_t size, Time duration,
                   Block description, std::int32_t count, SampleFlags flags);

    // Ends the edit session first.
    void InsertMedia(Time trackStart, Time mediaTime, Time duration) const;

    // The three above in a row: the whole block becomes one sample, shown from `trackStart` on.
    void InsertSample(Time trackStart, Block data, Time duration, Block description);

    // `duration` is in this movie's time scale, `sourceStart` in the source movie's.
    void InsertSegmentFrom(Track source, Time sourceStart, Time duration,
                           Time destinationStart) const;

    // Answers its failure. `index` may be null.
    Result AddTrackReference(const CTrackMedia& target, FourCC type, std::int32_t* index) const;

    // ---- Reading samples

    SampleContents GetSampleAtTime(Time trackTime, std::int32_t maxSamples, bool withData);
    SampleContents GetSampleAtMediaTime(Time mediaTime, std::int32_t maxSamples, bool withData);

    // Walks the track, not the list.
    SampleTimeRange GetSampleTimeRange();

    // The first in the movie's time scale, the second in the media's.
    [[nodiscard]] Time GetFirstSampleDuration() const;
    Time GetFirstMediaSampleDuration();

    std::unique_ptr<CMediaSample> GetFirstSampleFrom(Time trackTime);

    // ---- The sample list

    // Lists anew what the track shows: each sample, or each run that is stored together and shown
    // one sample after another.
    void CollectSamples(bool wholeChunks = false);

    [[nodiscard]] SampleList& Samples() { return samples_; }
    [[nodiscard]] const SampleList& Samples() const { return samples_; }
    [[nodiscard]] std::int32_t GetSampleCount() const { return samples_.GetCount(); }

    // Frames that the track does not show, kept because listed samples are decoded from them.
    [[nodiscard]] SampleList& UnshownSamples() { return unshownSamples_; }

    // Both answer null when there is none. `LArray::kLast` is the last sample.
    [[nodiscard]] CMediaSample* GetSampleAt(std::int32_t index) const { return samples_.At(index); }
    [[nodiscard]] CMediaSample* FindSampleAtTime(Time trackTime) const;

    void SetAllSampleRefs(FileOffset outputOffset);
    void AppendSample(std::unique_ptr<CMediaSample> sample);

    // Takes the samples of a block of pointers, all or none. They are deleted with this object
    // unless `ReleaseSampleList` hands them back.
    void AddSamplesFromHandle(Block samples);
    void ReleaseSampleList() { samples_.ForgetAll(); }
    void DeleteSampleList();

private:
    void TakeTrack(Track track);
    void ForgetTrack();

    Movie movie_ = nullptr;
    Track track_ = nullptr;
    Media media_ = nullptr;
    FourCC mediaType_ = FourCC::None;
    SampleList samples_;
    SampleList unshownSamples_;
    bool marked_ = false;
};

// Rounds to the nearest unit. Throws `LimitExceeded` when 32 bits cannot hold the result.
Time ConvertTimeScale(Time value, TimeScale from, TimeScale to);

}  // namespace movara::zarv

/*
 * Ties one track of a movie to its media and to a list of its samples. The constructors and
 * selecting methods settle the movie, the track and the media type; the media is looked up once
 * and cached until the track is forgotten. Writing follows a fixed order: begin edits, add
 * samples, insert the media into the track. Reading walks the track with a `SampleIterator`,
 * either for times alone or to fill the owned list.
 */
#include "library/movie/track_media.h"

#include "library/movie/sample_iterator.h"
#include "platform/kit/handle_locker.h"

namespace movara::zarv {

CTrackMedia::CTrackMedia(Movie movie, std::int32_t indexOrID, bool byID) : movie_(movie) {
    TakeTrack(Checked(byID ? Movie_GetTrackByID(movie, indexOrID)
                           : Movie_GetTrackByIndex(movie, indexOrID)));
}

CTrackMedia::CTrackMedia(Track referrer, FourCC referenceType, std::int32_t index)
    : movie_(Checked(Track_GetMovie(referrer))) {
    TakeTrack(Checked(Track_GetReference(referrer, referenceType, index)));
}

CTrackMedia::CTrackMedia(Movie movie, FourCC mediaType, std::int32_t index) : movie_(movie) {
    if (movie && mediaType != FourCC::None) SelectTrackOfType(mediaType, index);
}

CTrackMedia::CTrackMedia(Movie movie, Track model, DataRef dataRef, FourCC dataRefType)
    : movie_(movie) {
    Track track = nullptr;
    Check(Track_CopyEmptyToMovie(model, movie, dataRef, dataRefType, &track));
    TakeTrack(track);
    SetEnabled(Track_GetEnabled(model));
    Track_SetAttr16_0x51(track, Track_GetAttr16_0x50(model));
}

CTrackMedia::CTrackMedia(Movie movie, TrackSize size, const NewMediaSettings& settings) {
    CreateTrackAndMedia(movie, size, settings);
}

// Whole pixels become 16.16 fixed point: a width of 320 turns into 20971520, which `WidthInPixels`
// shifts back to 320. The corner of `bounds` is not used.
CTrackMedia::CTrackMedia(Movie movie, const Rect& bounds, const NewMediaSettings& settings)
    : CTrackMedia(movie,
                  TrackSize{Math_IntToFixed(bounds.Width()), Math_IntToFixed(bounds.Height())},
                  settings) {}

// Asks for the type through `GetMedia`, which caches the media on the way. A track without media
// therefore fails here with `InvalidMedia`, and the constructor that called this throws.
void CTrackMedia::TakeTrack(Track track) {
    track_ = track;
    Check(Media_GetHandlerType(GetMedia(), &mediaType_, nullptr, nullptr));
}

// Keeps the movie, the mark and both sample lists. The cached media has to go with the track, or
// `GetMedia` would answer the old media for the next track.
void CTrackMedia::ForgetTrack() {
    track_ = nullptr;
    media_ = nullptr;
    mediaType_ = FourCC::None;
}

Media CTrackMedia::GetMedia() {
    if (!media_) media_ = Required(Checked(Track_GetMedia(track_)), Result::InvalidMedia);
    return media_;
}

TrackSize CTrackMedia::GetDimensions() const {
    TrackSize size;
    Check(Track_GetDimensions(track_, &size.width, &size.height));
    return size;
}

Time CTrackMedia::GetDuration() const {
    return Checked(Track_GetDuration(track_));
}

void CTrackMedia::SetEnabled(bool enabled) const {
    Track_SetEnabled(track_, enabled);
}

Time CTrackMedia::ToMovieTime(Time mediaTime) {
    return ConvertTimeScale(mediaTime, Media_GetTimeScale(GetMedia()), Movie_GetTimeScale(movie_));
}

Time CTrackMedia::ToMediaTime(Time movieTime) {
    return ConvertTimeScale(movieTime, Movie_GetTimeScale(movie_), Media_GetTimeScale(GetMedia()));
}

void CTrackMedia::SetMovie(Movie movie) {
    // Null never counts as the same movie, so passing it lets go of the track each time.
    if (movie && movie == movie_) return;
    ForgetTrack();
    movie_ = movie;
}

void CTrackMedia::SelectTrackOfType(FourCC mediaType, std::int32_t index) {
    if (track_ && mediaType == mediaType_) return;
    ForgetTrack();
    track_ = Checked(Movie_GetTrackOfType(movie_, index, mediaType, kByMediaType));
    if (track_) mediaType_ = mediaType;
}

void CTrackMedia::CreateTrackAndMedia(Movie movie, TrackSize size,
                                      const NewMediaSettings& settings) {
    // Comes before `SetMovie`, which would keep the old track if the movie is unchanged. That
    // track is not disposed of and stays in its movie.
    ForgetTrack();
    SetMovie(movie);
    track_ = Checked(Movie_NewTrack(movie, size.width, size.height, settings.volume));
    mediaType_ = settings.mediaType;
    media_ = Checked(Track_NewMedia(track_, settings.mediaType, settings.timeScale,
                                    settings.dataRef, settings.dataRefType));
}

void CTrackMedia::DisposeTrack() {
    if (track_) Track_Dispose(track_);
    ForgetTrack();
}

void CTrackMedia::BeginEdits() const {
    // Takes the cached media as it is, so after `SelectTrackOfType` a call of `GetMedia` has to
    // come first. The constructors that take an existing track have already made it.
    Check(Media_BeginEdits(media_));
}

Time CTrackMedia::AddSample(Block data, std::uint32_t offset, std::uint32_t size, Time duration,
                            Block description, std::int32_t count, SampleFlags flags) {
    Time mediaTime = 0;
    Check(Media_AddSample(GetMedia(), data, offset, size, duration, description, count, flags,
                          &mediaTime));
    return mediaTime;
}

void CTrackMedia::InsertMedia(Time trackStart, Time mediaTime, Time duration) const {
    // The session is closed before the duration is asked for; `kWholeMedia` then stands for the
    // media's full duration.
    Check(Media_EndEdits(media_));
    if (duration == kWholeMedia) duration = Media_GetDuration(media_);
    Check(Track_InsertMedia(track_, trackStart, mediaTime, duration, kFixedOne));
}

void CTrackMedia::InsertSample(Time trackStart, Block data, Time duration, Block description) {
    BeginEdits();
    const auto size = static_cast<std::uint32_t>(Mem_GetBlockSize(data));
    const Time mediaTime =
        AddSample(data, 0, size, duration, description, 1, SampleFlags::KeyFrame);
    InsertMedia(trackStart, mediaTime, duration);
}

void CTrackMedia::InsertSegmentFrom(Track source, Time sourceStart, Time duration,
                                    Time destinationStart) const {
    // Only the duration changes scale; both start times are passed on as given. With 600 units per
    // second here and 30 in the source, 1200 becomes 60.
    const Time sourceDuration = ConvertTimeScale(duration, Movie_GetTimeScale(movie_),
                                                 Movie_GetTimeScale(Track_GetMovie(source)));
    Check(Track_InsertSegment(source, track_, sourceStart, sourceDuration, destinationStart));
}

Result CTrackMedia::AddTrackReference(const CTrackMedia& target, FourCC type,
                                      std::int32_t* index) const {
    return Track_AddReference(track_, target.track_, type, index);
}

SampleContents CTrackMedia::GetSampleAtTime(Time trackTime, std::int32_t maxSamples,
                                            bool withData) {
    return GetSampleAtMediaTime(Track_MapToMediaTime(trackTime, track_), maxSamples, withData);
}

SampleContents CTrackMedia::GetSampleAtMediaTime(Time mediaTime, std::int32_t maxSamples,
                                                 bool withData) {
    SampleContents contents;
    if (withData) contents.data = MakeBlock();
    contents.description = MakeBlock();
    Check(Media_GetSample(GetMedia(), contents.data.get(), 0, &contents.size, mediaTime, nullptr,
                          &contents.duration, contents.description.get(), nullptr, maxSamples,
                          nullptr, nullptr));
    return contents;
}

SampleTimeRange CTrackMedia::GetSampleTimeRange() {
    SampleTimeRange range;
    SampleIterator walk{*this};
    while (const std::optional<SampleInfo> sample = walk.Next()) {
        if (range.count++ == 0) range.first = sample->trackTime;
        // Summed in 64 bits, because a late start plus a long duration can exceed 32. The clamp
        // lets the end only grow: once it is 500, a sample at 100 that lasts 50 leaves it there,
        // and a sum past `INT32_MAX` is cut to that.
        const std::int64_t end = std::int64_t{sample->trackTime} + sample->duration;
        range.end = static_cast<Time>(std::clamp<std::int64_t>(end, range.end, INT32_MAX));
    }
    return range;
}

Time CTrackMedia::GetFirstSampleDuration() const {
    Time duration = 0;
    Check(Track_FindNextTime(track_, SampleSearchFlags(false), 0, kFixedOne, nullptr, &duration));
    return duration;
}

Time CTrackMedia::GetFirstMediaSampleDuration() {
    return SampleIterator{*this}.Next().value_or(SampleInfo{}).duration;
}

std::unique_ptr<CMediaSample> CTrackMedia::GetFirstSampleFrom(Time trackTime) {
    return SampleIterator{*this, trackTime}.NextSample();
}

void CTrackMedia::CollectSamples(bool wholeChunks) {
    // Deletes the samples of both lists, so pointers handed out by `GetSampleAt` or
    // `FindSampleAtTime` before this call are no longer valid.
    DeleteSampleList();
    SampleIterator walk{.track = *this, .wholeChunks = wholeChunks};
    while (std::unique_ptr<CMediaSample> sample = walk.NextSample()) {
        AppendSample(std::move(sample));
    }
}

CMediaSample* CTrackMedia::FindSampleAtTime(Time trackTime) const {
    // Matches exact start times only. With samples at 0 and 100, time 50 finds nothing; of two
    // with the same time, the first in the list wins.
    for (CMediaSample* sample : samples_) {
        if (sample->Info().trackTime == trackTime) return sample;
    }
    return nullptr;
}

void CTrackMedia::SetAllSampleRefs(FileOffset outputOffset) {
    for (CMediaSample* sample : samples_) sample->SetOutputOffset(outputOffset);
    for (CMediaSample* frame : unshownSamples_) frame->SetOutputOffset(outputOffset);
}

void CTrackMedia::AppendSample(std::unique_ptr<CMediaSample> sample) {
    samples_.Adopt(std::move(sample));
}

void CTrackMedia::AddSamplesFromHandle(Block samples) {
    // A null block throws. The lock keeps the block in place while the span points into its
    // memory.
    const HandleLocker lock(Required(samples));
    const std::span pointers(reinterpret_cast<CMediaSample**>(samples->address),
                             Mem_GetBlockSize(samples) / sizeof(void*));
    // Makes room for the whole batch before the first sample is taken, so a failure to grow leaves
    // them all with the caller.
    samples_.Reserve(GetSampleCount() + static_cast<std::int32_t>(pointers.size()));
    for (CMediaSample* sample : pointers) samples_.Append(sample);
}

void CTrackMedia::DeleteSampleList() {
    samples_.DeleteAll();
    unshownSamples_.DeleteAll();
}

// Keeps the moment and changes the unit: 90 at 30 per second is 3 seconds, hence 1800 at 600 per
// second. The range is checked before the cast, which would otherwise cut the value silently.
Time ConvertTimeScale(Time value, TimeScale from, TimeScale to) {
    TimeRecord time{value, from};
    Check(Time_ConvertScale(&time, to));
    Require(std::in_range<Time>(time.value), Result::LimitExceeded);
    return static_cast<Time>(time.value);
}

}  // namespace movara::zarv

/*
 * Answers the calls on a whole movie: its time scale, active range, settings, default file, data
 * size and tracks. The handle is checked with `Required` inside `movieError`, whose result
 * `Movie_GetLastError` hands out. The movie owns its tracks, so the track pointers that callers
 * get end with `Movie_Dispose`. Where a change could fail halfway, the new values are worked out
 * first and then put in place.
 */
#include "platform/movies.h"

#include "framework/core/call_boundary.h"
#include "framework/movies/records.h"

namespace movara {
namespace {

void SetTimeScale(MovieRecord& movie, TimeScale scale) {
    Require(scale > 0, Result::BadParameter);

    // All that can fail comes before the first change.
    std::vector<EditList> edits;
    edits.reserve(movie.tracks.size());
    for (const auto& track : movie.tracks) edits.push_back(track->edits.InMovieScale(scale));
    if (const auto range = movie.activeRange) {
        // The ratio needs the old scale, so `movie.scale` changes last. From 600 to 100, a range
        // that starts at 15 and lasts 60 becomes 3 and 10, both rounded up.
        const Ratio ratio(scale, movie.scale);
        movie.activeRange = {ToTime(ratio.Ceiling(range->start)),
                             ToTime(ratio.Ceiling(range->duration))};
    }

    // Moving the lists cannot fail, so the tracks and the movie do not end up in different scales.
    for (std::size_t i = 0; i < edits.size(); ++i) movie.tracks[i]->edits = std::move(edits[i]);
    movie.scale = scale;
}

std::uint64_t DataSizeOf(const TrackRecord& track, Time start, Time duration) {
    // The slice cuts the edits to the range, so samples outside it are not counted. A sample that
    // two edits show counts twice, and one shown in part counts whole.
    const EditList shown = track.edits.Slice(start, duration);
    std::uint64_t size = 0;
    for (const Edit& edit : shown.All()) {
        if (!edit.IsEmpty()) size += track.media->samples.SizeOf(track.SamplesShownBy(edit));
    }
    return size;
}

}  // namespace

Result Movie_GetLastError() noexcept {
    return movieError.Get();
}

Movie Movie_New(std::uint32_t /*flags*/) noexcept {
    // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
    Movie movie = movieError.Answer([] { return new MovieRecord; });
    // The outcome is also reported as the memory error, success included.
    memoryError.Set(movieError.Get());
    return movie;
}

void Movie_Dispose(Movie movie) noexcept {
    movieError.Run([&] { delete Required(movie); });
}

TimeScale Movie_GetTimeScale(Movie movie) noexcept {
    return movieError.Answer([&] { return Required(movie)->scale; });
}

Result Movie_SetTimeScale(Movie movie, TimeScale scale) noexcept {
    return movieError.Run([&] { SetTimeScale(*Required(movie), scale); });
}

Time Movie_GetDuration(Movie movie) noexcept {
    return movieError.Answer([&] { return Required(movie)->Duration(); });
}

// Nothing plays a movie here, so it stands at the start of its active range.
Time Movie_GetCurrentTime(Movie movie, Unused) noexcept {
    return movieError.Answer(
        [&] { return Required(movie)->activeRange.value_or(TimeRange{}).start; });
}

Result Movie_SetVolume(Movie movie, Volume volume) noexcept {
    return movieError.Run([&] { Required(movie)->settings.preferredVolume = volume; });
}

Result Movie_GetActiveRange(Movie movie, Time* start, Time* duration) noexcept {
    return movieError.Run([&] {
        // No range is reported as `kNoTime` twice, the same pair that clears it in
        // `Movie_SetActiveRange`.
        const TimeRange range = Required(movie)->activeRange.value_or(TimeRange{kNoTime, kNoTime});
        SetIfWanted(start, range.start);
        SetIfWanted(duration, range.duration);
    });
}

Result Movie_SetActiveRange(Movie movie, Time start, Time duration) noexcept {
    return movieError.Run([&] {
        auto& range = Required(movie)->activeRange;
        if (start == kNoTime && duration == kNoTime) {
            range.reset();
        } else {
            Require(start >= 0 && duration >= 0, Result::BadTime);
            range = {start, duration};
        }
    });
}

Result Movie_CopySettings(Movie source, Movie destination) noexcept {
    return movieError.Run([&] {
        // Copied first, so that a failure leaves the destination as it was.
        MovieSettings copy = Required(source)->settings;
        Required(destination)->settings = std::move(copy);
    });
}

Result Movie_SetDefaultDataRef(Movie movie, DataRef dataRef, FourCC dataRefType) noexcept {
    return movieError.Run([&] {
        // A reference that cannot be resolved leaves the old store in place. The file itself is
        // not opened yet.
        Required(movie)->defaultStore = DataStore(LocationOfDataRef(dataRef, dataRefType));
    });
}

std::uint64_t Movie_GetDataSize(Movie movie, Time start, Time duration) noexcept {
    return movieError.Answer([&] {
        Require(start >= 0 && duration >= 0, Result::BadTime);
        std::uint64_t size = 0;
        for (const auto& track : Required(movie)->tracks) {
            size += DataSizeOf(*track, start, duration);
        }
        return size;
    });
}

std::int32_t Movie_GetTrackCount(Movie movie) noexcept {
    return movieError.Answer(
        [&] { return static_cast<std::int32_t>(Required(movie)->tracks.size()); });
}

Track Movie_GetTrackByIndex(Movie movie, std::int32_t index) noexcept {
    return movieError.Answer([&] {
        const auto& tracks = Required(movie)->tracks;
        Require(index >= 1 && index <= std::ssize(tracks), Result::BadIndex);
        return tracks[index - 1].get();
    });
}

Track Movie_GetTrackByID(Movie movie, TrackID id) noexcept {
    // The inner check is for the movie; the outer turns an unknown ID into `BadIndex`.
    return movieError.Answer(
        [&] { return Required(Required(movie)->TrackByID(id), Result::BadIndex); });
}

Track Movie_GetTrackOfType(Movie movie, std::int32_t index, FourCC mediaType,
                           std::uint32_t /*flags*/) noexcept {
    return movieError.Answer([&]() -> Track {
        Require(index >= 1, Result::BadIndex);
        for (const auto& track : Required(movie)->tracks) {
            // The index counts down only at tracks of the wanted type: with video, sound, video,
            // index 2 for video gives the third track. Too high an index gives null without
            // failing the call.
            if (track->media && track->media->type == mediaType && --index == 0) return track.get();
        }
        return nullptr;
    });
}

Track Movie_NewTrack(Movie movie, Fixed width, Fixed height, Volume volume) noexcept {
    return movieError.Answer([&] {
        return &Required(movie)->AddTrack({.width = width, .height = height, .volume = volume});
    });
}

}  // namespace movara

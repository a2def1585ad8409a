/*
 * Answers the platform's calls on tracks. Each body runs inside `movieError` and checks its
 * handles with `Required` before it works on the records behind them. Simple properties are read
 * and written in place, while adding media, removing tracks and changing edits is left to
 * `TrackRecord`, `MovieRecord` and `EditList`. A handle is a plain pointer to its record, so it is
 * dead once the track is removed.
 */
#include "platform/tracks.h"

#include "framework/core/call_boundary.h"
#include "framework/movies/records.h"

namespace movara {
namespace {

Track CopyEmpty(const TrackRecord& source, MovieRecord& movie, DataStore store) {
    // Asked for first, so that a source without a media fails before a track is added.
    const MediaRecord& media = source.RequiredMedia();
    TrackRecord& copy = movie.AddTrack(source.settings);
    // If making the media fails, the new track is taken out again and the movie keeps no half-made
    // copy.
    ScopeExit undo([&] { movie.RemoveTrack(&copy); });
    copy.enabled = source.enabled;
    copy.CreateMedia(media.type, media.scale, std::move(store));
    undo.Dismiss();
    return &copy;
}

}  // namespace

void Track_Dispose(Track track) noexcept {
    movieError.Run([&] { Required(track)->movie->RemoveTrack(track); });
}

Movie Track_GetMovie(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->movie; });
}

TrackID Track_GetID(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->id; });
}

Media Track_GetMedia(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->media.get(); });
}

Media Track_NewMedia(Track track, FourCC mediaType, TimeScale scale, DataRef dataRef,
                     FourCC dataRefType) noexcept {
    return movieError.Answer([&] {
        // Checked on its own, since the next line uses the track both for the call and for its
        // arguments.
        Required(track);
        track->CreateMedia(mediaType, scale, track->movie->StoreFor(dataRef, dataRefType));
        return track->media.get();
    });
}

Result Track_CopyEmptyToMovie(Track source, Movie movie, DataRef dataRef, FourCC dataRefType,
                              Track* copy) noexcept {
    return movieError.Run([&] {
        // The store is found before the track is made, so a failure here adds nothing to the
        // movie.
        DataStore store = Required(movie)->StoreFor(dataRef, dataRefType);
        SetIfWanted(copy, CopyEmpty(*Required(source), *movie, std::move(store)));
    });
}

Result Track_CopySettings(Track source, Track destination) noexcept {
    // The enabled flag, the references and the edits are not part of the settings and stay as they
    // are.
    return movieError.Run([&] { Required(destination)->settings = Required(source)->settings; });
}

bool Track_GetEnabled(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->enabled; });
}

Result Track_SetEnabled(Track track, bool enabled) noexcept {
    return movieError.Run([&] { Required(track)->enabled = enabled; });
}

Result Track_GetDimensions(Track track, Fixed* width, Fixed* height) noexcept {
    return movieError.Run([&] {
        const TrackSettings& settings = Required(track)->settings;
        SetIfWanted(width, settings.width);
        SetIfWanted(height, settings.height);
    });
}

Result Track_SetDimensions(Track track, Fixed width, Fixed height) noexcept {
    return movieError.Run([&] {
        TrackSettings& settings = Required(track)->settings;
        settings.width = width;
        settings.height = height;
    });
}

Result Track_GetMatrix(Track track, Matrix* matrix) noexcept {
    return movieError.Run([&] { SetIfWanted(matrix, Required(track)->settings.matrix); });
}

Result Track_SetMatrix(Track track, const Matrix* matrix) noexcept {
    return movieError.Run([&] { Required(track)->settings.matrix = *Required(matrix); });
}

Volume Track_GetVolume(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->settings.volume; });
}

std::int16_t Track_GetAttr16_0x50(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->settings.layer; });
}

Result Track_SetAttr16_0x51(Track track, std::int16_t layer) noexcept {
    return movieError.Run([&] { Required(track)->settings.layer = layer; });
}

Time Track_GetDuration(Track track) noexcept {
    return movieError.Answer([&] { return Required(track)->edits.Duration(); });
}

Time Track_GetStartOffset(Track track) noexcept {
    return movieError.Answer([&] {
        // A track that starts late has an empty edit in front, whose duration is the whole offset
        // because empty edits are never neighbours. Without such an edit the offset is 0.
        const Edit* first = Required(track)->edits.At(0);
        return first && first->IsEmpty() ? first->duration : 0;
    });
}

Fixed Track_GetEditRate(Track track, Time time) noexcept {
    return movieError.Answer([&] {
        const Edit* edit = Required(track)->edits.At(time);
        return edit ? edit->rate : kFixedOne;
    });
}

Time Track_MapToMediaTime(Time time, Track track) noexcept {
    return movieError.Answer(
        [&] {
            const Edit* edit = Required(track)->edits.At(time);
            // An empty edit shows no media, so it answers `kNoTime`, as do a time without an edit
            // and a call that fails.
            return edit && !edit->IsEmpty() ? track->edits.MediaTimeAt(*edit, time) : kNoTime;
        },
        kNoTime);
}

Result Track_InsertMedia(Track track, Time start, Time mediaTime, Time mediaDuration,
                         Fixed rate) noexcept {
    return movieError.Run([&] {
        const Time available = Required(track)->RequiredMedia().samples.Duration();
        // The marker gives way to a real time before the checks below look at it.
        if (start == kAfterTrackEnd) start = track->edits.Duration();
        Require(rate > 0, Result::BadParameter);
        Require(start >= 0 && mediaTime >= 0 && mediaDuration >= 0, Result::BadTime);
        // A subtraction cannot overflow here once the signs are checked, while a sum could. With
        // 100 available, 40 from 70 on is refused, as only 30 are left.
        Require(mediaDuration <= available - mediaTime, Result::BadTime);
        track->edits.InsertMedia(start, mediaTime, mediaDuration, rate);
    });
}

Result Track_ScaleSegment(Track track, Time start, Time oldDuration, Time newDuration) noexcept {
    return movieError.Run([&] {
        EditList& edits = Required(track)->edits;
        Require(start >= 0 && oldDuration >= 0 && newDuration >= 0, Result::BadTime);
        // A segment of no length passes wherever it starts. Others must end within the track: in
        // one of 100, 30 from 80 on is refused.
        Require(oldDuration == 0 || oldDuration <= edits.Duration() - start, Result::BadTime);
        edits.Stretch(start, oldDuration, newDuration);
    });
}

}  // namespace movara

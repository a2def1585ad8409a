// Movies. Every movie, track, media, user-data and atom call sets `Movie_GetLastError`, to `Ok` on
// success. A call that answers a value answers null or 0 when it fails.
#pragma once

#include "platform/four_cc.h"
#include "platform/maths.h"
#include "platform/memory.h"

namespace movara {

// Tracks, their media and the user data belong to their movie.
struct MovieRecord;
struct TrackRecord;
struct MediaRecord;
struct UserDataRecord;
using Movie = MovieRecord*;
using Track = TrackRecord*;
using Media = MediaRecord*;
using UserData = UserDataRecord*;

using TrackID = std::uint32_t;

constexpr FourCC kVideoMedia = "vide"_cc;
constexpr FourCC kSoundMedia = "soun"_cc;

// Says where media data lies. The calls that take one keep a copy.
using DataRef = Block;
constexpr FourCC kAliasDataRef = "alis"_cc;  // an alias record

// Flags of the searches for a time.
using TimeSearchFlags = std::uint16_t;
constexpr TimeSearchFlags kNextSample = 0x0001;
constexpr TimeSearchFlags kNextStep = 0x0010;
constexpr TimeSearchFlags kIncludeStartTime = 0x4000;
constexpr TimeSearchFlags kIgnoreActiveRange = 0x8000;

// Flags of `Movie_GetTrackOfType`. Disabled tracks are found with or without the second.
constexpr std::uint32_t kByMediaType = 1;
constexpr std::uint32_t kEnabledOrNot = 4;

MOVARA_CALL Result Movie_GetLastError() noexcept;

// An empty movie with time scale 600. It sets `Mem_GetLastError` too. No flags are defined.
MOVARA_CALL Movie Movie_New(std::uint32_t flags) noexcept;
MOVARA_CALL void Movie_Dispose(Movie movie) noexcept;

// Setting the scale converts the times of the tracks.
MOVARA_CALL TimeScale Movie_GetTimeScale(Movie movie) noexcept;
MOVARA_CALL Result Movie_SetTimeScale(Movie movie, TimeScale scale) noexcept;

MOVARA_CALL Time Movie_GetDuration(Movie movie) noexcept;
MOVARA_CALL Time Movie_GetCurrentTime(Movie movie, Unused timeRecord) noexcept;
MOVARA_CALL Result Movie_SetVolume(Movie movie, Volume volume) noexcept;

// The searches for a time stay inside the active range. `kNoTime` twice is the whole movie.
MOVARA_CALL Result Movie_GetActiveRange(Movie movie, Time* start, Time* duration) noexcept;
MOVARA_CALL Result Movie_SetActiveRange(Movie movie, Time start, Time duration) noexcept;

// Carries the preferred rate and volume, the matrix and the user data; no time scale, no tracks.
MOVARA_CALL Result Movie_CopySettings(Movie source, Movie destination) noexcept;

// Where a media made with a null data reference keeps its data. Without a default, that is the
// file in which the movie was created.
MOVARA_CALL Result Movie_SetDefaultDataRef(Movie movie, DataRef dataRef,
                                           FourCC dataRefType) noexcept;

// The bytes of all the samples that the tracks show in this range.
MOVARA_CALL std::uint64_t Movie_GetDataSize(Movie movie, Time start, Time duration) noexcept;

// Indices count from 1. Finding no track of the type is no error.
MOVARA_CALL std::int32_t Movie_GetTrackCount(Movie movie) noexcept;
MOVARA_CALL Track Movie_GetTrackByIndex(Movie movie, std::int32_t index) noexcept;
MOVARA_CALL Track Movie_GetTrackByID(Movie movie, TrackID id) noexcept;
MOVARA_CALL Track Movie_GetTrackOfType(Movie movie, std::int32_t index, FourCC mediaType,
                                       std::uint32_t flags) noexcept;

// An enabled track without media, last in the movie, with the next free ID.
MOVARA_CALL Track Movie_NewTrack(Movie movie, Fixed width, Fixed height, Volume volume) noexcept;

// The earliest answer of `Track_FindNextTime` among the tracks of the given media types, where
// `kSteppedMedia` stands for those that are stepped through frame by frame: the video tracks.
constexpr FourCC kSteppedMedia = "step"_cc;
MOVARA_CALL Result Movie_FindNextTime(Movie movie, TimeSearchFlags flags, std::int16_t typeCount,
                                      const FourCC* types, Time time, Fixed rate, Time* next,
                                      Time* duration) noexcept;

using OwnedMovie = Owned<Movie, Movie_Dispose>;

// Hands on a call's answer, or throws the failure that the call left: `Checked(Track_GetMedia(t))`.
template <typename Value>
Value Checked(Value answer) {
    Check(Movie_GetLastError());
    return answer;
}

}  // namespace movara

// Tracks: what a movie shows of a media, and when. Times are in the movie's time scale unless they
// are called media times. Out parameters may be null.
#pragma once

#include "platform/movies.h"

namespace movara {

// Takes the track out of its movie and empties the references to it.
MOVARA_CALL void Track_Dispose(Track track) noexcept;

MOVARA_CALL Movie Track_GetMovie(Track track) noexcept;
MOVARA_CALL TrackID Track_GetID(Track track) noexcept;

// Null, with no error, for a track that has no media yet.
MOVARA_CALL Media Track_GetMedia(Track track) noexcept;
MOVARA_CALL Media Track_NewMedia(Track track, FourCC mediaType, TimeScale scale, DataRef dataRef,
                                 FourCC dataRefType) noexcept;

// A new track and media with the source's size, matrix, volume, enabled state, media type and
// media time scale; no samples, edits or references.
MOVARA_CALL Result Track_CopyEmptyToMovie(Track source, Movie movie, DataRef dataRef,
                                          FourCC dataRefType, Track* copy) noexcept;

// Carries size, matrix, volume and layer; no edits or references.
MOVARA_CALL Result Track_CopySettings(Track source, Track destination) noexcept;

MOVARA_CALL bool Track_GetEnabled(Track track) noexcept;
MOVARA_CALL Result Track_SetEnabled(Track track, bool enabled) noexcept;
MOVARA_CALL Result Track_GetDimensions(Track track, Fixed* width, Fixed* height) noexcept;
MOVARA_CALL Result Track_SetDimensions(Track track, Fixed width, Fixed height) noexcept;
MOVARA_CALL Result Track_GetMatrix(Track track, Matrix* matrix) noexcept;
MOVARA_CALL Result Track_SetMatrix(Track track, const Matrix* matrix) noexcept;
MOVARA_CALL Volume Track_GetVolume(Track track) noexcept;

// The track's layer.
MOVARA_CALL std::int16_t Track_GetAttr16_0x50(Track track) noexcept;
MOVARA_CALL Result Track_SetAttr16_0x51(Track track, std::int16_t layer) noexcept;

MOVARA_CALL Time Track_GetDuration(Track track) noexcept;

// How long the track is empty at its start.
MOVARA_CALL Time Track_GetStartOffset(Track track) noexcept;

// 1.0 on an empty edit or track, and where only rounding makes an edit differ from its media.
MOVARA_CALL Fixed Track_GetEditRate(Track track, Time time) noexcept;

// `kNoTime`, with no error, on an empty edit and outside the track.
MOVARA_CALL Time Track_MapToMediaTime(Time time, Track track) noexcept;

// The first time after `time` (or at it, with `kIncludeStartTime`) at which a sample begins to be
// shown, and for how long it is; `kNoTime` when there is none. The start of an edit is such a time,
// and empty edits are passed over. The answer is rounded up, so that it maps into its sample. The
// rate must be positive. Takes logarithmic time.
MOVARA_CALL Result Track_FindNextTime(Track track, TimeSearchFlags flags, Time time, Fixed rate,
                                      Time* next, Time* duration) noexcept;

// Shows a range of the media from `start` on. What the track showed from there moves back; a gap
// before it becomes an empty edit. Edits that continue each other are merged.
constexpr Time kAfterTrackEnd = -1;
MOVARA_CALL Result Track_InsertMedia(Track track, Time start, Time mediaTime, Time mediaDuration,
                                     Fixed rate) noexcept;

// Makes the destination show, from `destinationStart` on, what the source shows in a range that is
// given in the source movie's time scale. The samples are copied to the end of the destination
// media's file, inside an edit session or not, with their key-frame flags and with the frames that
// the first one is decoded from. A range of length 0 changes nothing, and one that reaches
// beyond the source ends with it. Both media must have the same type and time scale.
MOVARA_CALL Result Track_InsertSegment(Track source, Track destination, Time sourceStart,
                                       Time sourceDuration, Time destinationStart) noexcept;

// Stretches a range to a new duration; 0 cuts it out. A range of length 0 changes nothing.
MOVARA_CALL Result Track_ScaleSegment(Track track, Time start, Time oldDuration,
                                      Time newDuration) noexcept;

// References to other tracks of the movie: one list per type, counted from 1, which may have empty
// slots. An empty slot answers null with no error; an index outside the list is `BadIndex`.
MOVARA_CALL std::int32_t Track_GetReferenceCount(Track track, FourCC type) noexcept;
MOVARA_CALL Track Track_GetReference(Track track, FourCC type, std::int32_t index) noexcept;
MOVARA_CALL Result Track_AddReference(Track track, Track target, FourCC type,
                                      std::int32_t* index) noexcept;

// An index beyond the count grows the list with empty slots.
MOVARA_CALL Result Track_SetReference(Track track, Track target, FourCC type,
                                      std::int32_t index) noexcept;

// Walks the types that the track holds, from `None` until it answers `None`.
MOVARA_CALL FourCC Track_GetNextReferenceType(Track track, FourCC previous) noexcept;

}  // namespace movara

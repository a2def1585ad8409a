#include "objectexport/movie_structure.h"

#include <map>

#include "platform/tracks.h"
#include "platform/user_data.h"

namespace movara::zarv {
namespace {

// From each track of the source movie to what stands for it in the output.
using TrackCopies = std::map<Track, Track>;

// Fails like the copy's framework calls, never with an exception of the standard library, which
// nobody would turn back into a code.
Track CopyOf(const TrackCopies& copies, Track track) {
    const auto copy = copies.find(track);
    Require(copy != copies.end(), Result::InvalidMedia);
    return copy->second;
}

Track CopyTrack(Track track, const SourceMovie& movie, const ExportDataSource& source) {
    Track copy = nullptr;
    Check(Track_CopyEmptyToMovie(track, source.output.movie.get(), nullptr, FourCC::None, &copy));
    Check(Track_InsertSegment(track, copy, 0, Checked(Track_GetDuration(track)), 0));

    // These lie over the views, which may have a new size.
    const FourCC type = MediaTypeOf(track);
    if (type == kWorldMedia || type == kObjectMedia || track == movie.hotSpotTrack) {
        Check(Track_SetDimensions(copy, source.settings.width, source.settings.height));
    }
    return copy;
}

TrackCopies CopyTracks(const SourceMovie& movie, const ExportDataSource& source) {
    TrackCopies copies;
    const std::int32_t count = Checked(Movie_GetTrackCount(movie.movie));
    for (std::int32_t index = 1; index <= count; ++index) {
        Track track = Checked(Movie_GetTrackByIndex(movie.movie, index));
        Track copy =
            track == movie.imageTrack ? source.output.track : CopyTrack(track, movie, source);
        Check(Track_SetAttr16_0x51(copy, Track_GetAttr16_0x50(track)));
        copies.emplace(track, copy);
    }
    return copies;
}

// Each reference keeps its index, by which a sample may name it.
void CopyReferences(Track track, FourCC type, const TrackCopies& copies) {
    const std::int32_t count = Checked(Track_GetReferenceCount(track, type));
    for (std::int32_t index = 1; index <= count; ++index) {
        if (Track target = Checked(Track_GetReference(track, type, index))) {
            Check(Track_SetReference(CopyOf(copies, track), CopyOf(copies, target), type, index));
        }
    }
}

// The object gets one image and one hot-spot reference, however many it had. A reader takes an only
// reference without asking the object's sample.
void LinkTracks(const SourceMovie& movie, const TrackCopies& copies) {
    Track object = CopyOf(copies, movie.objectTrack);
    Check(Track_AddReference(object, CopyOf(copies, movie.imageTrack), kImageReference, nullptr));
    if (movie.hotSpotTrack) {
        Check(Track_AddReference(object, CopyOf(copies, movie.hotSpotTrack), kHotSpotReference,
                                 nullptr));
    }

    for (const auto& [track, copy] : copies) {
        FourCC type = FourCC::None;
        while ((type = Checked(Track_GetNextReferenceType(track, type))) != FourCC::None) {
            const bool isLinked =
                copy == object && (type == kImageReference || type == kHotSpotReference);
            if (!isLinked) CopyReferences(track, type, copies);
        }
    }
}

void CopyUserData(Movie from, Movie to) {
    const OwnedBlock item = MakeBlock();
    for (const FourCC type : {kNavigationItem, kControllerTypeItem}) {
        const Result found =
            UserData_GetItemIntoHandle(Movie_GetUserData(from), item.get(), type, 1);
        if (found == Result::UserDataNotFound) continue;
        Check(found);
        Check(UserData_AddItemFromHandle(Movie_GetUserData(to), item.get(), type));
    }
}

}  // namespace

void CopyMovieStructure(const SourceMovie& movie, const ExportDataSource& source) {
    LinkTracks(movie, CopyTracks(movie, source));
    CopyUserData(movie.movie, source.output.movie.get());
}

NavigationRecord BuildNavigationRecord(const ObjectInfoRecord& object) {
    return {.version = 1,
            .columns = static_cast<std::int16_t>(object.columns),
            .rows = static_cast<std::int16_t>(object.rows),
            .framesPerView = 1,
            .frameDuration = 360,
            .movieType = 1,
            .fieldOfView = Math_DoubleToFixed(object.defaultFieldOfView),
            .panStart = Math_DoubleToFixed(object.minPan),
            .panEnd = Math_DoubleToFixed(object.maxPan),
            .tiltBoundB = Math_DoubleToFixed(object.maxTilt),
            .tiltBoundA = Math_DoubleToFixed(object.minTilt),
            .defaultPan = Math_DoubleToFixed(object.defaultPan),
            .defaultTilt = Math_DoubleToFixed(object.defaultTilt)};
}

}  // namespace movara::zarv

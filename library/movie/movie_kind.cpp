/*
 * Tells which kind of VR movie a movie is, from its tracks and how many samples they hold. A world
 * track is looked for first and marks the second generation; then a first-generation panorama
 * track is tried, and last the controller type in the user data. Each step runs only if the one
 * before found nothing.
 */
#include "library/movie/movie_kind.h"

#include "library/movie/sample_iterator.h"
#include "library/vr/codes.h"
#include "platform/byte_order.h"
#include "platform/user_data.h"

namespace movara::zarv {
namespace {

bool HasOneSample(Track track) {
    return CountTrackSamples(track) == 1;
}

FourCC SecondGenerationKind(Movie movie, Track world) {
    // Any count but 1 means several nodes here, zero included.
    if (!HasOneSample(world)) return kMultiNodeMovie2;
    if (Track panorama = Movie_GetTrackOfType(movie, 1, kPanoramaMedia, kByMediaType)) {
        return HasOneSample(panorama) ? kPanoramaMovie2 : kMultiNodeMovie2;
    }
    if (Track object = Movie_GetTrackOfType(movie, 1, kObjectMedia, kByMediaType)) {
        return HasOneSample(object) ? kObjectMovie2 : kMultiNodeMovie2;
    }
    return kNotAVrMovie;
}

FourCC KindByController(Movie movie) {
    BigEndian<FourCC> controller;
    if (UserData_GetItem(Movie_GetUserData(movie), &controller, sizeof controller,
                         kControllerTypeItem, 0) != Result::Ok) {
        return kNotAVrMovie;
    }
    // Converts from the stored big-endian order before comparing.
    const FourCC type = controller;
    if (type == kPanoramaController1 || type == kLowerCasePanoramaController1) {
        return kPanoramaMovie1;
    }
    return type == kObjectController1 ? kObjectMovie1 : kNotAVrMovie;
}

}  // namespace

FourCC GetZarvMovieKind(Movie movie) {
    constexpr std::uint32_t kFlags = kByMediaType | kEnabledOrNot;
    if (Track world = Movie_GetTrackOfType(movie, 1, kWorldMedia, kFlags)) {
        return SecondGenerationKind(movie, world);
    }
    if (Track panorama = Movie_GetTrackOfType(movie, 1, kPanoramaMedia1, kFlags)) {
        return HasOneSample(panorama) ? kPanoramaMovie1 : kMultiNodeMovie1;
    }
    return KindByController(movie);
}

std::int32_t CountTrackSamples(Track track) {
    std::int32_t count = 0;
    for (Time time = 0;; ++count) {
        const bool started = count > 0;
        Time next = kNoTime;
        Track_FindNextTime(track, SampleSearchFlags(started), time, kFixedOne, &next, nullptr);
        // Samples shown at 0, 10 and 20 are found in turn, then none, giving 3. A later search
        // that returns the time it began from would repeat for good, so it ends the count too.
        if (next == kNoTime || (started && next == time)) return count;
        time = next;
    }
}

}  // namespace movara::zarv

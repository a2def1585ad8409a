/*
 * Turns one object or one panorama into a single-node movie file. A MovieBuilder first makes the
 * file with its picture and sound tracks, then a fixed-layout record is filled from the node and
 * the options, swapped and attached, and Save writes the result. An object's record goes into the
 * movie's user data, while a panorama's two records become the sample and the sample description
 * of a track of its own. Whatever is attached has to be in place before Save.
 */
#include "examples/movie_builder.h"
#include "flattener/writers/first_generation_records.h"
#include "platform/user_data.h"

namespace movara::zarv::examples {

void MakeObjectMovie1(const FileSpec& location, const ObjectNode& object,
                      const MovieOptions& options) {
    MovieBuilder movie(location, {object}, options);
    // Converts from the nodes' time scale to the scale that Save gives the movie: 60 units at 600
    // become 30 if the movie runs at 300.
    const Time viewDuration =
        ConvertTimeScale(options.frameDuration, options.nodeTimeScale, options.movieTimeScale);
    NavigationRecord navigation{
        .version = 1,
        .columns = static_cast<std::int16_t>(object.columns),
        .rows = static_cast<std::int16_t>(object.rows),
        .framesPerView = 1,
        .frameDuration = static_cast<std::int16_t>(viewDuration),
        .movieType = 1,
        .fieldOfView = Math_DoubleToFixed(object.defaultView.fieldOfView),
        .panEnd = Math_IntToFixed(360),
        .tiltBoundB = Math_DoubleToFixed(kObjectTiltLimit),
        .tiltBoundA = Math_DoubleToFixed(-kObjectTiltLimit),
        .defaultPan = Math_DoubleToFixed(object.defaultView.pan),
        .defaultTilt = Math_DoubleToFixed(object.defaultView.tilt),
    };
    // Swapped in place, so the fields must not be read or changed as numbers from here on.
    SwapNavigationRecord(navigation);
    Check(UserData_SetItem(Movie_GetUserData(movie.GetMovie()), &navigation, sizeof navigation,
                           kNavigationItem, 0));
    movie.Save(kObjectController1);
}

void MakePanoramaMovie1(const FileSpec& location, const PanoramaNode& panorama,
                        const MovieOptions& options) {
    MovieBuilder movie(location, {panorama}, options);
    // The image size is that of the joined tiles: 1 by 16 tiles of 512 by 128 make 512 by 2048.
    PanoDescription description{
        .dataFormat = kPanoramaMedia,
        .sceneTrackID = Track_GetID(movie.Image().GetTrack()),
        .maxPan = Math_IntToFixed(360),
        .maxTilt = Math_DoubleToFixed(kCylinderTiltLimit),
        .minTilt = Math_DoubleToFixed(-kCylinderTiltLimit),
        .imageWidth = static_cast<std::uint32_t>(options.frameWidth * panorama.framesAcross),
        .imageHeight = static_cast<std::uint32_t>(options.frameHeight * panorama.framesDown),
        .tilesAcross = static_cast<std::int16_t>(panorama.framesAcross),
        .tilesDown = static_cast<std::int16_t>(panorama.framesDown),
    };
    // The hot-spot track is painted with the same number and size of frames as the image, so its
    // tile grid can be copied. This must precede the swap below.
    if (movie.HotSpots()) {
        description.hotSpotTrackID = Track_GetID(movie.HotSpots()->GetTrack());
        description.hotSpotTilesAcross = description.tilesAcross;
        description.hotSpotTilesDown = description.tilesDown;
    }
    PanoSampleHeader header{
        .type = "head"_cc,
        .defaultPan = Math_DoubleToFixed(panorama.defaultView.pan),
        .defaultTilt = Math_DoubleToFixed(panorama.defaultView.tilt),
        .defaultFieldOfView = Math_DoubleToFixed(panorama.defaultView.fieldOfView),
    };
    SwapPanoDescription(description);
    SwapPanoSampleHeader(header);

    // One sample spans the whole panorama in the nodes' time scale: 16 frames of 60 units last
    // 960.
    movie.NewNodeTrack(kPanoramaMedia1, kViewSize)
        ->InsertSample(0, MakeBlock(BytesOfRecord(header)).get(),
                       panorama.FrameCount() * options.frameDuration,
                       MakeBlock(BytesOfRecord(description)).get());
    movie.Save(kPanoramaController1);
}

}  // namespace movara::zarv::examples

/*
 * Builds the part of a sample movie that does not depend on its generation. The constructor
 * creates the file, paints one frame for each frame of the nodes into an image track, and adds the
 * hot-spot and sound tracks that the options ask for. Callers then add their node tracks and
 * finish with Save. The nodes' frames follow one another in a single image track, in the order of
 * the list, so a frame number alone tells which node it belongs to. The movie runs in the nodes'
 * time scale until Save gives it its final one.
 */
#include "examples/movie_builder.h"

#include <cmath>
#include <numbers>

#include "platform/user_data.h"

namespace movara::zarv::examples {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr TimeScale kSampleRate = 8000;

// Copied byte for byte into the sample description, hence the big-endian fields and the check of
// the size, which the header also stores.
struct SoundDescription {
    SampleDescriptionHeader header{sizeof(SoundDescription), "twos"_cc};
    std::array<Byte, 8> version{};
    BigEndian<std::uint16_t> channels = 1;
    BigEndian<std::uint16_t> bitsPerSample = 16;
    std::array<Byte, 4> compression{};
    BigEndian<Fixed> sampleRate = kSampleRate * kFixedOne;
};
static_assert(sizeof(SoundDescription) == 36);

Painter Flat(int number) {
    return [colour = ColourOfFrame(number)](double, double) { return colour; };
}

// u runs to the right on a face and v down it, both from -1 to 1.
Rgb CubeFace(int face, double u, double v, int node) {
    // Faces 0 to 3 are the sides, each 90 degrees of pan below the one before; 4 is the top and 5
    // the bottom. Neighbours meet without a seam: the right edge of face 0 and the left edge of
    // face 1 both have pan -45.
    const bool isSide = face < 4;
    const double up = face == 4 ? 1 : -1;
    const double ahead = isSide ? 1 : v * up;
    const double pan = -std::atan2(u, ahead) / kDegree - (isSide ? 90 * face : 0);
    return Landscape(pan, std::atan2(isSide ? -v : up, std::hypot(u, ahead)) / kDegree, node);
}

// The frame number counts from the node's own first frame. The painter keeps a reference to the
// node, so it must not outlive the list of nodes.
Painter Scenery(const PanoramaNode& node, int frame, double /*aspectRatio*/) {
    const int perImage = node.framesAcross * node.framesDown;
    const int column = frame % node.framesAcross;
    const int row = frame % perImage / node.framesAcross;
    const int id = static_cast<int>(node.id);
    return [=, &node](double x, double y) {
        // From a place in the tile to a place in the whole image: in frame 2 of 8 tiles down, y =
        // 0.5 becomes 2.5 / 8 = 0.3125, which is pan 112.5 on a vertical cylinder.
        x = (column + x) / node.framesAcross;
        y = (row + y) / node.framesDown;
        if (node.type == kCube) return CubeFace(frame / perImage, 2 * x - 1, 2 * y - 1, id);
        // A vertical cylinder's image lies on its side: x runs from the top of the scene to its
        // bottom, and y along the pan.
        const bool lying = node.type == kVerticalCylinder;
        // Even steps in the image are even steps in the tangent of the tilt, not in the tilt. A
        // quarter of the way down, the height is half of tan 40, or 0.42, which is a tilt of 22.8
        // degrees rather than 20.
        const double height = (1 - 2 * (lying ? x : y)) * std::tan(kCylinderTiltLimit * kDegree);
        return Landscape(360 * (lying ? y : 1 - x), std::atan(height) / kDegree, id);
    };
}

// The remainder by rows makes further view states repeat the pictures of the first. Tilts are the
// middles of equal bands: 3 rows give 20, 0 and -20 degrees.
Painter Scenery(const ObjectNode& node, int frame, double aspectRatio) {
    const int row = frame / node.columns % node.rows;
    return Globe(360.0 * (frame % node.columns) / node.columns,
                 kObjectTiltLimit * (1 - (2.0 * row + 1) / node.rows), aspectRatio);
}

int FrameCountOf(const Node& node) {
    return std::visit([](const auto& any) { return any.FrameCount(); }, node);
}

// Frames of earlier nodes are taken off until the rest falls within a node: with nodes of 8, 8 and
// 12 frames, frame 18 is frame 2 of the third. The number must be below the total, or the search
// runs off the list.
Painter SceneryOfFrame(const std::vector<Node>& nodes, int frame, double aspectRatio) {
    auto node = nodes.begin();
    for (; frame >= FrameCountOf(*node); ++node) frame -= FrameCountOf(*node);
    return std::visit([&](const auto& any) { return Scenery(any, frame, aspectRatio); }, *node);
}

}  // namespace

// The builder keeps a reference to the options and reads them again up to Save, so they must
// outlive it. The nodes are needed only during construction.
MovieBuilder::MovieBuilder(const FileSpec& location, const std::vector<Node>& nodes,
                           const MovieOptions& options)
    : options_(options), file_(location) {
    file_.CreateMovieFile(kMovieCreator);
    Check(Movie_SetTimeScale(GetMovie(), options.nodeTimeScale));

    int frameCount = 0;
    for (const Node& node : nodes) frameCount += FrameCountOf(node);
    const auto paint = [&](const Painter& painter) {
        return PaintFrame(options.frameWidth, options.frameHeight, options.codecType, painter);
    };

    // Must come before the sound, which takes its length from this track.
    image_ = NewVideoTrack(frameCount, [&](int number) {
        if (options.makeFrame) return options.makeFrame(number);
        const double aspectRatio = 1.0 * options.frameWidth / options.frameHeight;
        return paint(options.scenery ? SceneryOfFrame(nodes, number, aspectRatio) : Flat(number));
    });
    if (options.hotSpotTrack) {
        hotSpots_ = NewVideoTrack(
            frameCount, [&](int number) { return paint(Flat(number + kFirstHotSpotColour)); });
        // Disabled so that its flat colours are not shown over the image when the movie plays.
        hotSpots_->SetEnabled(false);
    }
    if (options.soundTrack) AddSoundTrack();
}

TrackSize MovieBuilder::FrameSize() const {
    return {Math_IntToFixed(options_.frameWidth), Math_IntToFixed(options_.frameHeight)};
}

Time MovieBuilder::FrameDuration() const {
    return ConvertTimeScale(options_.frameDuration, options_.nodeTimeScale,
                            options_.imageTimeScale);
}

std::unique_ptr<CTrackMedia> MovieBuilder::NewNodeTrack(FourCC mediaType, TrackSize size) {
    return file_.NewTrackMedia(
        size, {.mediaType = mediaType, .timeScale = options_.nodeTimeScale, .volume = 0});
}

// Frames become key-frame samples of equal duration, so each can be shown without its neighbours.
// The media goes into the track in one piece once the last sample is added.
std::unique_ptr<CTrackMedia> MovieBuilder::NewVideoTrack(int frameCount,
                                                         const FrameMaker& makeFrame) {
    auto track = file_.NewTrackMedia(
        FrameSize(), {.mediaType = kVideoMedia, .timeScale = options_.imageTimeScale, .volume = 0});
    track->BeginEdits();
    for (int number = 0; number < frameCount; ++number) {
        const CompressedFrame frame = makeFrame(number);
        track->AddSample(frame.data.get(), 0, Mem_GetBlockSize(frame.data.get()), FrameDuration(),
                         frame.description.get(), 1, SampleFlags::KeyFrame);
    }
    track->InsertMedia(0, 0, CTrackMedia::kWholeMedia);
    return track;
}

// A rising tone, as long as the image track.
void MovieBuilder::AddSoundTrack() {
    // The image track's duration is still in the nodes' time scale here, because Save has not yet
    // changed the movie's: 1080 units at 600 are 1.8 seconds, or 14400 samples.
    const Time count = ConvertTimeScale(image_->GetDuration(), options_.nodeTimeScale, kSampleRate);
    const OwnedBlock sound = MakeBlock(count * sizeof(std::int16_t));
    for (Time i = 0; i < count; ++i) {
        // The step of the phase grows from 0.2 to 0.4 radians a sample, so the tone climbs one
        // octave, from about 255 to 509 Hz.
        const double level = 8000 * std::sin(0.2 * i * (1 + 0.5 * i / count));
        StoreBigEndian(sound->address + i * sizeof(std::int16_t), static_cast<std::int16_t>(level));
    }
    const OwnedBlock description = MakeBlock(BytesOfRecord(SoundDescription{}));
    const auto track =
        file_.NewTrackMedia({}, {.mediaType = kSoundMedia, .timeScale = kSampleRate});
    track->BeginEdits();
    track->AddSample(sound.get(), 0, Mem_GetBlockSize(sound.get()), 1, description.get(), count,
                     SampleFlags::KeyFrame);
    track->InsertMedia(0, 0, CTrackMedia::kWholeMedia);
}

// Call it once the node tracks are filled. The hook runs after the controller type and the final
// time scale are set, so it can still change either before the file is written.
void MovieBuilder::Save(FourCC controllerType) {
    const BigEndian<FourCC> stored = controllerType;
    Check(UserData_SetItem(Movie_GetUserData(GetMovie()), &stored, sizeof stored,
                           kControllerTypeItem, 0));
    Check(Movie_SetTimeScale(GetMovie(), options_.movieTimeScale));
    if (options_.adjust) options_.adjust(GetMovie());
    file_.SaveMovie(CMovieFile::kSaveFlags);
}

}  // namespace movara::zarv::examples

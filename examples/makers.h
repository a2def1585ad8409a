// Makers of VR movies, for the demonstration, the tests and the benchmark. Failures are thrown.
#pragma once

#include <variant>
#include <vector>

#include "examples/pictures.h"
#include "library/vr/node.h"
#include "platform/files.h"

namespace movara::zarv::examples {

// Runs last, with the node information and the node's own sample, which it may change.
using NodeHook = std::function<void(AtomContainer information, AtomContainer sample)>;

// A full turn, and tilts from 30 down to -30 degrees.
struct ObjectNode {
    NodeID id = 1;
    int columns = 6;
    int rows = 3;
    int viewStates = 1;
    int defaultViewState = 1;
    ViewAngles defaultView{180, 0, 60};
    std::vector<HotSpot> hotSpots;
    NodeHook adjust;

    [[nodiscard]] int FrameCount() const { return columns * rows * viewStates; }
};

// A full turn; a cylinder has tilts from -40 to 40 degrees. A cube has six faces of so many frames.
struct PanoramaNode {
    NodeID id = 1;
    FourCC type = kVerticalCylinder;
    int framesAcross = 1;
    int framesDown = 8;
    ViewAngles defaultView{100, 0, 60};
    std::vector<HotSpot> hotSpots;
    NodeHook adjust;

    [[nodiscard]] int FrameCount() const {
        return framesAcross * framesDown * (type == kCube ? 6 : 1);
    }
};

using Node = std::variant<ObjectNode, PanoramaNode>;

struct MovieOptions {
    std::int16_t frameWidth = 32;
    std::int16_t frameHeight = 24;
    FourCC codecType = kJpegCodec;

    // Without scenery, frame n of the image track (from 0) is all `ColourOfFrame(n)`.
    bool scenery = false;

    // Supplies frame n of the image track in place of either.
    std::function<CompressedFrame(int number)> makeFrame;

    // The hot-spot track's frame n is all `ColourOfFrame(n + kFirstHotSpotColour)`.
    bool hotSpotTrack = false;
    bool soundTrack = false;

    Time frameDuration = 60;        // in `nodeTimeScale`
    TimeScale nodeTimeScale = 600;  // of the world's and the nodes' media
    TimeScale imageTimeScale = 600;
    TimeScale movieTimeScale = 600;

    // Runs on the finished movie, just before it is saved.
    std::function<void(Movie)> adjust;
};

constexpr int kFirstHotSpotColour = 100;

// The size of the window that a panorama is seen through.
constexpr std::int16_t kViewWidth = 320;
constexpr std::int16_t kViewHeight = 240;

// A second-generation movie. Its tracks are the image, the hot spots, the sound, the world, the
// panoramas and the objects, in this order and as far as it needs them. All nodes share them.
void MakeVrMovie(const FileSpec& location, const std::vector<Node>& nodes,
                 const MovieOptions& options = {});

// First-generation movies: the image, the hot spots, the sound, and for a panorama its own track.
// They have no node IDs, hot-spot records, view states or hooks, and only vertical cylinders.
void MakeObjectMovie1(const FileSpec& location, const ObjectNode& object = {},
                      const MovieOptions& options = {});
void MakePanoramaMovie1(const FileSpec& location, const PanoramaNode& panorama = {},
                        const MovieOptions& options = {});

HotSpot LinkHotSpot(AtomID id, NodeID destination, const ViewAngles& view = {90, -10.5F, 45});
HotSpot UrlHotSpot(AtomID id, std::string_view url);

}  // namespace movara::zarv::examples

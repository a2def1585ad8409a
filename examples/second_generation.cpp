/*
 * Builds a movie of linked nodes from a list of plans. MakeVrMovie lets a MovieBuilder paint the
 * shared tracks, turns each plan into a node with the Build overload for its type, and collects
 * the nodes in a world. It then makes the world track and a track for each kind of node present,
 * lets the world write its samples into them, and saves. Track references lead from the world to
 * the node tracks and from those to the image and hot spots, and the nodes name these by index, so
 * the references and the indexes must be kept in step.
 */
#include "examples/movie_builder.h"
#include "library/vr/object.h"
#include "library/vr/panorama.h"
#include "library/vr/world.h"

namespace movara::zarv::examples {
namespace {

// Common end of both Build functions. The parent goes in before the hot spots, and is left out
// when there are none. The hook comes last so that it sees the finished node and can override
// anything in it.
template <typename Plan, typename BuiltNode>
void Finish(const Plan& plan, BuiltNode& node) {
    if (!plan.hotSpots.empty()) Check(node.AddHotSpotParent());
    for (const HotSpot& hotSpot : plan.hotSpots) node.AddHotSpot(hotSpot);
    if (plan.adjust) plan.adjust(node.GetNodeInformation(), node.GetSample());
}

NodeIdentity IdentityOf(NodeID id) {
    return {id, CountedString("Node " + std::to_string(id))};
}

std::unique_ptr<CZarvNode> Build(const ObjectNode& plan, const MovieBuilder& movie,
                                 const MovieOptions& options) {
    // The duration of a view is in the image's time scale, whereas the node's own duration below
    // is in the nodes' scale.
    const ObjectInfoRecord model{
        .viewStateCount = static_cast<std::uint16_t>(plan.viewStates),
        .defaultViewState = static_cast<std::uint16_t>(plan.defaultViewState),
        .viewDuration = static_cast<std::uint32_t>(movie.FrameDuration()),
        .columns = static_cast<std::uint32_t>(plan.columns),
        .rows = static_cast<std::uint32_t>(plan.rows),
        .maxPan = 360,
        .minTilt = -kObjectTiltLimit,
        .maxTilt = kObjectTiltLimit,
        .minFieldOfView = 10,
        .maxFieldOfView = 60,
    };
    // Height goes before width here. The duration covers the views of all view states: 12 columns,
    // 1 row and 1 state at 60 units make 720.
    auto node = std::make_unique<CObject>(options.frameHeight, options.frameWidth, plan.defaultView,
                                          plan.FrameCount() * options.frameDuration, model,
                                          IdentityOf(plan.id));
    // Indexes count from 1 among a track's references of one kind. NewTrackFor adds one image and
    // at most one hot-spot reference, so both are 1.
    if (options.hotSpotTrack) node->AddTrackReferenceRecords(1, 1);
    Finish(plan, *node);
    return node;
}

std::unique_ptr<CZarvNode> Build(const PanoramaNode& plan, const MovieBuilder& /*movie*/,
                                 const MovieOptions& options) {
    // A cube's six faces are stacked in one column of tiles, so this can exceed the plan's own
    // framesDown: one 512 by 512 frame a face gives 6 tiles and an image 512 by 3072.
    const int framesDown = plan.FrameCount() / plan.framesAcross;
    const float tiltLimit = plan.type == kCube ? 90 : kCylinderTiltLimit;
    const PanoDataRecord model{
        .maxPan = 360,
        .minTilt = -tiltLimit,
        .maxTilt = tiltLimit,
        .minFieldOfView = 10,
        .maxFieldOfView = 80,
        .image = {static_cast<std::uint32_t>(options.frameWidth * plan.framesAcross),
                  static_cast<std::uint32_t>(options.frameHeight * framesDown),
                  static_cast<std::uint16_t>(plan.framesAcross),
                  static_cast<std::uint16_t>(framesDown)},
    };
    auto node = std::make_unique<CPanorama>(plan.defaultView, model, options.frameDuration,
                                            ReferenceIndexes{1, options.hotSpotTrack ? 1 : 0},
                                            IdentityOf(plan.id));
    // The hot-spot track has as many frames as the image, of the same size, so one layout serves
    // both.
    if (options.hotSpotTrack) node->SetHotSpotImageLayout(node->GetImageLayout());

    // The class builds vertical cylinders only.
    if (plan.type != kVerticalCylinder) {
        // Changed in the stored sample before Finish, so that the hook finds the final type.
        StoredRecord<PanoDataRecord>::Find(node->GetSample())
            .Set(&PanoDataRecord::panoramaType, plan.type);
    }
    Finish(plan, *node);
    return node;
}

// Null when no node is of that kind.
template <typename Plan>
std::unique_ptr<CTrackMedia> NewTrackFor(const std::vector<Node>& nodes, FourCC mediaType,
                                         MovieBuilder& movie, const CTrackMedia& world) {
    const auto isOfKind = [](const Node& node) { return std::holds_alternative<Plan>(node); };
    if (std::ranges::none_of(nodes, isOfKind)) return nullptr;
    // Takes the world track's dimensions, so the node tracks cover the same area.
    auto track = movie.NewNodeTrack(mediaType, world.GetDimensions());
    // The media type serves as the reference type too, which tells the world's panorama track from
    // its object track.
    Check(world.AddTrackReference(*track, mediaType, nullptr));
    Check(track->AddTrackReference(movie.Image(), kImageReference, nullptr));
    if (movie.HotSpots()) {
        Check(track->AddTrackReference(*movie.HotSpots(), kHotSpotReference, nullptr));
    }
    return track;
}

}  // namespace

void MakeVrMovie(const FileSpec& location, const std::vector<Node>& nodes,
                 const MovieOptions& options) {
    MovieBuilder movie(location, nodes, options);
    // The world is given the ID of the first node, so the order of the list matters. An empty list
    // throws at this point, before front() is reached below.
    CZarvWorld world(CountedString("Sample world"),
                     std::visit([](const auto& plan) { return plan.id; }, nodes.at(0)));
    for (const Node& node : nodes) {
        world.AddNode(
            std::visit([&](const auto& plan) { return Build(plan, movie, options); }, node));
    }

    const bool startsWithObject = std::holds_alternative<ObjectNode>(nodes.front());
    // An object is shown at the size of its frames. A panorama's frames are mere tiles of a larger
    // image, so it gets the fixed window size instead.
    const auto worldTrack =
        movie.NewNodeTrack(kWorldMedia, startsWithObject ? movie.FrameSize() : kViewSize);
    const auto panoramas = NewTrackFor<PanoramaNode>(nodes, kPanoramaMedia, movie, *worldTrack);
    const auto objects = NewTrackFor<ObjectNode>(nodes, kObjectMedia, movie, *worldTrack);
    // Either pointer may be null, when the list has no node of that kind. The tracks must exist
    // and be linked by now, and Save must follow.
    world.AddSamplesToTracks(*worldTrack, panoramas.get(), objects.get());
    movie.Save(kWorldController);
}

HotSpot LinkHotSpot(AtomID id, NodeID destination, const ViewAngles& view) {
    return {.type = kLinkHotSpot, .id = id, .destination = destination, .view = view};
}

HotSpot UrlHotSpot(AtomID id, std::string_view url) {
    return {.type = kUrlHotSpot, .id = id, .url = CountedString(url)};
}

}  // namespace movara::zarv::examples

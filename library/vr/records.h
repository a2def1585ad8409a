// The records inside a VR movie's atoms. They are stored big-endian; each `Swap...` routine turns
// one from stored to host order or back. Angles are in degrees.
#pragma once

#include "library/vr/codes.h"
#include "platform/byte_order.h"

namespace movara::zarv {

using NodeID = std::uint32_t;

void SwapWorldHeaderRecord(struct WorldHeaderRecord& record);
void SwapImagingRecord(struct ImagingRecord& record);
void SwapNodeLocationRecord(struct NodeLocationRecord& record);
void SwapNodeHeaderRecord(struct NodeHeaderRecord& record);
void SwapHotSpotInfoRecord(struct HotSpotInfoRecord& record);
void SwapLinkRecord(struct LinkRecord& record);
void SwapPanoDataRecord(struct PanoDataRecord& record);
void SwapObjectInfoRecord(struct ObjectInfoRecord& record);
void SwapNavigationRecord(struct NavigationRecord& record);

// Written as 2.0. A record is read alike whatever its version says: no reader here looks at it.
struct RecordVersion {
    std::uint16_t majorNumber = 2;
    std::uint16_t minorNumber = 0;
};

struct ViewAngles {
    float pan = 0;
    float tilt = 0;
    float fieldOfView = 0;
};

struct WorldHeaderRecord {
    static constexpr FourCC kAtomType = kWorldHeaderAtom;
    static constexpr auto kSwap = SwapWorldHeaderRecord;

    RecordVersion version;
    AtomID nameAtomID = 0;
    NodeID defaultNodeID = 1;
    std::array<std::uint32_t, 3> reserved{};
};
static_assert(sizeof(WorldHeaderRecord) == 24);

struct ImagingRecord {
    static constexpr FourCC kAtomType = kImagingAtom;
    static constexpr auto kSwap = SwapImagingRecord;

    RecordVersion version;
    std::uint32_t mode = 0;
    std::uint32_t validFlags = 7;  // one bit for each of the next three fields
    std::uint32_t correction = 0;
    std::uint32_t quality = 0;
    std::uint32_t flags = 0;
    std::array<std::uint32_t, 8> reserved{};
};
static_assert(sizeof(ImagingRecord) == 56);

struct NodeLocationRecord {
    static constexpr FourCC kAtomType = kNodeLocationAtom;
    static constexpr auto kSwap = SwapNodeLocationRecord;

    RecordVersion version;
    FourCC nodeType = FourCC::None;
    std::array<std::uint32_t, 4> reserved{};
};
static_assert(sizeof(NodeLocationRecord) == 24);

struct NodeHeaderRecord {
    static constexpr FourCC kAtomType = kNodeHeaderAtom;
    static constexpr auto kSwap = SwapNodeHeaderRecord;

    RecordVersion version;
    FourCC nodeType = FourCC::None;
    NodeID nodeID = 0;
    AtomID nameAtomID = 0;
    AtomID commentAtomID = 0;
    std::array<std::uint32_t, 2> reserved{};
};
static_assert(sizeof(NodeHeaderRecord) == 28);

struct HotSpotInfoRecord {
    static constexpr FourCC kAtomType = kHotSpotInfoAtom;
    static constexpr auto kSwap = SwapHotSpotInfoRecord;

    RecordVersion version;
    FourCC type = FourCC::None;
    AtomID nameAtomID = 0;
    AtomID commentAtomID = 0;
    std::array<std::int32_t, 3> cursorIDs{};
    std::array<float, 5> reservedFloats{};
    Rect bounds;
    std::array<std::uint32_t, 3> reserved{};
};
static_assert(sizeof(HotSpotInfoRecord) == 68);

struct LinkRecord {
    static constexpr FourCC kAtomType = kLinkAtom;
    static constexpr auto kSwap = SwapLinkRecord;
    static constexpr std::uint32_t kPanValid = 1;
    static constexpr std::uint32_t kTiltValid = 2;
    static constexpr std::uint32_t kFieldOfViewValid = 4;

    RecordVersion version;
    NodeID destinationNodeID = 0;
    std::uint32_t sourceValidFlags = 0;
    std::array<float, 5> sourceView{};

    // The view to show in the destination node.
    std::uint32_t validFlags = 0;
    float pan = 0;
    float tilt = 0;
    float fieldOfView = 0;

    std::array<float, 3> reservedFloats{};
    std::array<std::uint32_t, 3> reserved{};
};
static_assert(sizeof(LinkRecord) == 72);

// An image that is cut into a grid of frames. The track holds them row by row.
struct FrameGrid {
    std::uint32_t width = 0;  // of the whole image, in pixels
    std::uint32_t height = 0;
    std::uint16_t framesAcross = 0;
    std::uint16_t framesDown = 0;
};

struct PanoDataRecord {
    static constexpr FourCC kAtomType = kPanoDataAtom;
    static constexpr auto kSwap = SwapPanoDataRecord;
    static constexpr std::uint32_t kHorizontalFlag = 1;

    RecordVersion version;
    std::int32_t imageReferenceIndex = 0;
    std::int32_t hotSpotReferenceIndex = 0;  // 0: no hot-spot track
    float minPan = 0;
    float maxPan = 0;
    float minTilt = 0;
    float maxTilt = 0;
    float minFieldOfView = 0;
    float maxFieldOfView = 0;
    float defaultPan = 0;
    float defaultTilt = 0;
    float defaultFieldOfView = 0;
    FrameGrid image;
    FrameGrid hotSpots;
    std::uint32_t flags = 0;
    FourCC panoramaType = FourCC::None;  // none: a cylinder, as the flags say
    std::uint32_t reserved = 0;
};
static_assert(sizeof(PanoDataRecord) == 84);

// The fields called `kept` are carried along; their meaning is the viewer's business.
struct ObjectInfoRecord {
    static constexpr FourCC kAtomType = kObjectInfoAtom;
    static constexpr auto kSwap = SwapObjectInfoRecord;

    RecordVersion version;
    std::uint16_t keptWord1 = 0;
    std::uint16_t viewStateCount = 0;
    std::uint16_t defaultViewState = 0;  // from 1
    std::uint16_t keptWord2 = 0;
    std::uint32_t viewDuration = 0;  // in the image media's time scale
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    float keptFloat = 0;
    float minPan = 0;
    float maxPan = 0;
    float defaultPan = 0;
    float minTilt = 0;
    float maxTilt = 0;
    float defaultTilt = 0;
    float minFieldOfView = 0;
    float maxFieldOfView = 0;
    float defaultFieldOfView = 0;
    float viewCentreX = 0;
    float viewCentreY = 0;
    std::array<float, 2> keptFloats{};
    std::array<std::uint32_t, 2> keptWords{};
};
static_assert(sizeof(ObjectInfoRecord) == 88);

// Names one of a node track's references: the record of an object's image and hot-spot atoms, and
// an entry of a panorama's list of references. It is always in stored order.
struct TrackReferenceRecord {
    static constexpr std::uint16_t kObjectFlags = 1;
    static constexpr std::uint16_t kPreviewFlags = 0x8000;

    BigEndian<FourCC> type;
    BigEndian<std::uint16_t> flags;
    BigEndian<std::int32_t> index;
};
static_assert(sizeof(TrackReferenceRecord) == 10);

// The user-data item that describes a first-generation object.
struct NavigationRecord {
    std::uint16_t version = 0;
    std::int16_t columns = 0;
    std::int16_t rows = 0;
    std::uint16_t reserved1 = 0;
    std::int16_t framesPerView = 0;  // a view lasts the product of these two
    std::int16_t frameDuration = 0;
    std::uint16_t movieType = 0;
    std::uint16_t reserved2 = 0;
    Fixed fieldOfView = 0;
    Fixed panStart = 0;
    Fixed panEnd = 0;
    Fixed tiltBoundB = 0;
    Fixed tiltBoundA = 0;
    Fixed defaultPan = 0;
    Fixed defaultTilt = 0;
    std::array<Byte, 4> reserved3{};
};
static_assert(sizeof(NavigationRecord) == 48);

}  // namespace movara::zarv

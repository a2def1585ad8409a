// The records of a first-generation panorama. They are stored big-endian; each `Swap...` routine
// turns one from stored to host order or back. Angles are in degrees, and the fields called `kept`
// are only carried along.
#pragma once

#include "platform/byte_order.h"
#include "platform/movies.h"

namespace movara::zarv {

// The description of the panorama track's one sample.
struct PanoDescription {
    std::uint32_t size = sizeof(PanoDescription);  // these two are always in host order
    FourCC dataFormat = FourCC::None;
    std::array<std::uint32_t, 2> kept1{};
    std::array<std::uint16_t, 2> kept2{};
    TrackID sceneTrackID = 0;
    std::array<std::uint32_t, 7> kept3{};
    TrackID hotSpotTrackID = 0;  // 0: none
    std::array<std::uint32_t, 9> kept4{};
    Fixed minPan = 0;
    Fixed maxPan = 0;
    Fixed maxTilt = 0;
    Fixed minTilt = 0;
    std::array<std::uint32_t, 2> kept5{};
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    std::uint32_t kept6 = 0;
    std::uint16_t kept7 = 0;
    std::int16_t tilesAcross = 0;
    std::int16_t tilesDown = 0;
    std::uint16_t kept8 = 0;
    std::array<std::uint32_t, 2> kept9{};
    std::uint16_t kept10 = 0;
    std::int16_t hotSpotTilesAcross = 0;
    std::int16_t hotSpotTilesDown = 0;
    std::uint16_t kept11 = 0;
};
static_assert(sizeof(PanoDescription) == 152);

// The first atom of that sample. Others follow it, each with a 32-bit size and a type.
struct PanoSampleHeader {
    std::uint32_t size = sizeof(PanoSampleHeader);
    FourCC type = FourCC::None;
    std::uint32_t kept1 = 0;
    Fixed defaultPan = 0;
    Fixed defaultTilt = 0;
    Fixed defaultFieldOfView = 0;
    std::array<std::uint32_t, 10> kept2{};
};
static_assert(sizeof(PanoSampleHeader) == 64);

// The atom whose data is the preview picture.
constexpr FourCC kPreviewPictureAtom = "cprl"_cc;

void SwapPanoDescription(PanoDescription& description);
void SwapPanoSampleHeader(PanoSampleHeader& header);

}  // namespace movara::zarv

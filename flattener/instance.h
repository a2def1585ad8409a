#pragma once

#include "library/util/shell/component_support.h"
#include "platform/compressor.h"

namespace movara::zarv {

constexpr SpatialSettings kDefaultPreviewCompression{.codecType = "jpeg"_cc, .quality = 0x100};

// What a preview's sides are of the panorama's.
constexpr std::uint16_t kQuarterResolution = 4;
constexpr std::uint16_t kHalfResolution = 2;

struct PreviewSettings {
    std::uint16_t resolutionDivisor = kQuarterResolution;
    FileSpec pictureLocation;  // only carried through the settings: each export asks anew
    bool makePreview = true;
    bool usePicture = false;
    bool blur = true;
};

struct FlattenerInstance : ExporterInstance {
    ComponentIdentity identity;
    SpatialSettings spatial = kDefaultPreviewCompression;
    PreviewSettings preview;
};

}  // namespace movara::zarv

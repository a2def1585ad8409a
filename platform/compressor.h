// The standard image-compression component: it keeps compression settings, lets the user edit
// them, and compresses sequences of frames with them.
#pragma once

#include "platform/atoms.h"
#include "platform/components.h"
#include "platform/images.h"
#include "platform/pictures.h"

namespace movara {

constexpr FourCC kCompressorType = "scdi"_cc;
constexpr FourCC kCompressorSubtype = "imag"_cc;

#pragma pack(push, 2)
struct SpatialSettings {
    FourCC codecType = FourCC::None;
    CodecID codec = kAnyCodec;
    std::int16_t depth = 0;
    Quality quality = 0;
};
#pragma pack(pop)
static_assert(sizeof(SpatialSettings) == 14);

struct TemporalSettings {
    Quality quality = 0;
    Fixed frameRate = 0;             // 0: not known
    std::uint32_t keyFrameRate = 0;  // at most this many frames from one key frame to the next
};
static_assert(sizeof(TemporalSettings) == 12);

struct DataRateSettings {
    std::uint32_t dataRate = 0;       // bytes per second; 0: no limit
    std::uint32_t frameDuration = 0;  // milliseconds, used when the frame rate is not known
    Quality minSpatialQuality = 0;
    Quality minTemporalQuality = 0;
};
static_assert(sizeof(DataRateSettings) == 16);

// The settings, and what `value` points to for each. A block that is got is the caller's; one that
// is set stays the caller's.
constexpr FourCC kSpatialSetting = "sptl"_cc;     // SpatialSettings
constexpr FourCC kTemporalSetting = "tprl"_cc;    // TemporalSettings
constexpr FourCC kDataRateSetting = "drat"_cc;    // DataRateSettings
constexpr FourCC kCodecSetting = "cdec"_cc;       // Block: a codec's own settings, null for none
constexpr FourCC kWholeStateSetting = "ssta"_cc;  // AtomContainer: all of the above
constexpr FourCC kPreferenceSetting = "pref"_cc;  // std::uint32_t: the flags below

// Preferences. They say what a caller can cope with, and are not part of the state.
constexpr std::uint32_t kListEveryCodec = 0x01;
constexpr std::uint32_t kAllowZeroFrameRate = 0x04;
constexpr std::uint32_t kAllowBestDepth = 0x20;

MOVARA_CALL Result Compress_SetSetting(ComponentInstance compressor, FourCC setting,
                                       const void* value) noexcept;
MOVARA_CALL Result Compress_GetSetting(ComponentInstance compressor, FourCC setting,
                                       void* value) noexcept;

// In a container the state is one root atom of this type, with ID 1. Other atoms are ignored, and a
// container without it is refused.
constexpr FourCC kCompressorSettingsAtom = "vide"_cc;
MOVARA_CALL Result Compress_SettingsToAtoms(ComponentInstance compressor,
                                            AtomContainer* settings) noexcept;
MOVARA_CALL Result Compress_SettingsFromAtoms(ComponentInstance compressor,
                                              AtomContainer settings) noexcept;

// The component's own defaults for a sequence (`motion`) or for a single image.
MOVARA_CALL Result Compress_PickDefaults(ComponentInstance compressor, Unused map,
                                         bool motion) noexcept;

// A new block of text for the user.
MOVARA_CALL Result Compress_DescribeSettings(ComponentInstance compressor, Block* text) noexcept;

// Both dialogs answer `Stopped` for Cancel, and change the settings only on OK.
MOVARA_CALL Result Compress_RunImageDialog(ComponentInstance compressor) noexcept;
MOVARA_CALL Result Compress_RunMovieDialog(ComponentInstance compressor) noexcept;

// A picture, or null, by which the dialogs tell what the settings cost. It must outlive them.
constexpr std::uint16_t kFitPreviewPicture = 7;
MOVARA_CALL Result Compress_SetPreviewPicture(ComponentInstance compressor, Picture picture,
                                              Unused rect, std::uint16_t flags) noexcept;

// A sequence begins with a key frame, and its bytes depend on nothing but the settings and its own
// frames. The description is the compressor's, and stays the same block until it is closed.
MOVARA_CALL Result Compress_BeginSequence(ComponentInstance compressor, PixelMap map, Unused rect,
                                          Block* description) noexcept;

// `*data` is the compressor's, good until the next frame.
MOVARA_CALL Result Compress_EncodeFrame(ComponentInstance compressor, PixelMap map, Unused rect,
                                        Block* data, std::uint32_t* size,
                                        SampleFlags* flags) noexcept;
MOVARA_CALL Result Compress_EndSequence(ComponentInstance compressor) noexcept;

}  // namespace movara

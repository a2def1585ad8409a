/*
 * Registers the standard compressor and answers the calls that write, read, describe or replace
 * its settings. Each instance has a `Compressor` as its storage, which the calls reach through
 * `CompressorOf` inside `CatchFailure`, so that a wrong instance becomes a result code. The atom
 * calls are the get and set calls applied to the whole state. A sequence works from rules made
 * when it began, so new settings take effect at the next begin.
 */
#include "framework/compressor/compressor.h"

#include "framework/components/registry.h"
#include "framework/controls.h"
#include "framework/core/reset.h"

namespace movara {
namespace {

// Opening allocates the `Compressor` and closing deletes it. The dispatcher's table has no other
// selectors; the remaining calls are the plain functions below.
const BuiltInComponent kStandardCompressor({.type = kCompressorType, .subtype = kCompressorSubtype},
                                           DispatchOpenAndClose<Compressor>);

// Kept past the close of the instance that was given them, for the tests.
std::optional<std::uint32_t> lastPreferences;

const OnReset kReset([] { lastPreferences.reset(); });

// With a codec that has difference frames and no data rate, a key frame rate of 24 gives runs of
// at most 24 frames.
CompressionSettings MotionDefaults() {
    CompressionSettings settings;
    settings.spatial.codecType = kVectorQuantiserCodec;
    settings.temporal = {.quality = kNormalQuality, .keyFrameRate = 24};
    return settings;
}

// The setting alone decides what `value` is taken to point to, so the caller must pass the type
// that its case casts to.
void SetSetting(Compressor& compressor, FourCC setting, const void* value) {
    CompressionSettings& settings = compressor.settings;
    // Null is let through for the codec's settings alone, where it is treated like a pointer to a
    // null block.
    if (setting != kCodecSetting) Required(value);
    switch (setting) {
        case kSpatialSetting: settings.spatial = *static_cast<const SpatialSettings*>(value); break;
        case kTemporalSetting:
            settings.temporal = *static_cast<const TemporalSettings*>(value);
            break;
        case kDataRateSetting:
            settings.dataRate = *static_cast<const DataRateSettings*>(value);
            break;
        case kCodecSetting: {
            const auto bytes = BytesOf(value ? *static_cast<const Block*>(value) : nullptr);
            // Copied, so the settings do not depend on the caller's block afterwards.
            settings.codecSettings.assign(bytes.begin(), bytes.end());
            break;
        }
        case kWholeStateSetting:
            // The atoms are read in full before the assignment, so a failure to read them leaves
            // the old settings in place. The preferences lie outside `settings` and are not
            // replaced.
            settings = SettingsFromAtoms(*static_cast<const AtomContainer*>(value));
            break;
        case kPreferenceSetting:
            compressor.preferences = *static_cast<const std::uint32_t*>(value);
            lastPreferences = compressor.preferences;
            break;
        default: Fail(Result::BadParameter);
    }
}

}  // namespace

Compressor& CompressorOf(ComponentInstance instance) {
    return *static_cast<Compressor*>(BuiltInStorageOf(instance, kCompressorType));
}

Result Compress_SetSetting(ComponentInstance compressor, FourCC setting,
                           const void* value) noexcept {
    return CatchFailure([&] { SetSetting(CompressorOf(compressor), setting, value); });
}

Result Compress_GetSetting(ComponentInstance compressor, FourCC setting, void* value) noexcept {
    return CatchFailure([&] {
        const Compressor& self = CompressorOf(compressor);
        if (setting == kPreferenceSetting) {
            *static_cast<std::uint32_t*>(Required(value)) = self.preferences;
        } else {
            CopySettingOut(self.settings, setting, value);
        }
    });
}

Result Compress_SettingsToAtoms(ComponentInstance compressor, AtomContainer* settings) noexcept {
    return Compress_GetSetting(compressor, kWholeStateSetting, settings);
}

Result Compress_SettingsFromAtoms(ComponentInstance compressor, AtomContainer settings) noexcept {
    return Compress_SetSetting(compressor, kWholeStateSetting, &settings);
}

// Replaces the settings as a whole, the data rate and the codec's own settings included. The
// preferences and a sequence under way are left alone.
Result Compress_PickDefaults(ComponentInstance compressor, Unused, bool motion) noexcept {
    return CatchFailure([&] {
        CompressorOf(compressor).settings = motion ? MotionDefaults() : CompressionSettings();
    });
}

Result Compress_DescribeSettings(ComponentInstance compressor, Block* text) noexcept {
    return CatchFailure([&] {
        const std::string description = DescribeSettings(CompressorOf(compressor).settings);
        Check(Mem_NewBlockFromBytes(description.data(), text, description.size()));
    });
}

std::optional<std::uint32_t> controls::LastCompressorPreferences() {
    return lastPreferences;
}

}  // namespace movara

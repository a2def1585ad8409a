// The standard compressor's settings, as a value.
#pragma once

#include <string>
#include <vector>

#include "platform/compressor.h"

namespace movara {

// The numbers may be anything: they come from callers and from stored containers.
struct CompressionSettings {
    SpatialSettings spatial{.codecType = kJpegCodec, .depth = 24, .quality = kNormalQuality};
    TemporalSettings temporal;
    DataRateSettings dataRate;
    std::vector<Byte> codecSettings;  // kept for the caller; no codec here has any
};

// The settings that the container's `kCompressorSettingsAtom` holds. What it leaves out has its
// default.
CompressionSettings SettingsFromAtoms(AtomContainer container);
OwnedBlock SettingsToAtoms(const CompressionSettings& settings);

// Copies one setting to a caller's value, as `Compress_GetSetting` describes it.
void CopySettingOut(const CompressionSettings& settings, FourCC setting, void* value);

// For the user: such as "JPEG" and "50%".
std::string NameOfCodec(FourCC codecType);
std::string Percentage(Quality quality);

// A few lines for the user, with a line feed between them.
std::string DescribeSettings(const CompressionSettings& settings);

}  // namespace movara

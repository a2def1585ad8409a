// Letting the user see and change how a preview is compressed.
#pragma once

#include <optional>

#include "platform/compressor.h"

namespace movara::zarv {

// The standard compressor's dialog. The settings change only when it answers `Ok`.
Result RunCodecSettingsDialog(SpatialSettings& settings);

// The compressor's own description, as far as it fits. Failures are thrown.
CountedString DescribeSpatialSettings(const SpatialSettings& settings);

// Such as "JPEG normal quality (50)". The quality's name comes from the current resource file.
CountedString BuildSettingsSummary(Quality quality, FourCC codecType);

std::optional<CountedString> FindCodecName(FourCC codecType);

// Both cut what does not fit: the first at 255 characters, the second at 254.
CountedString& AppendCountedText(CountedString& destination, const CountedString& source);
CountedString& CopyCountedText(const CountedString& source, CountedString& destination);

}  // namespace movara::zarv

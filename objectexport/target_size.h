// The size that the exported views should have, in kilobytes, as a data rate and as text.
#pragma once

#include <optional>

#include "objectexport/source_movie.h"

namespace movara::zarv {

// In bytes per second. A rate out of range is clamped, and one that is not a number is 0.
std::uint32_t DataRateFromTargetSize(const SourceFigures& source, float kilobytes);

// 0 for a source without a time scale.
float TargetSizeFromDataRate(const SourceFigures& source, std::uint32_t rate);

CountedString FormatKilobytes(float kilobytes);

// Reads as much as makes a decimal number. No value for a text with a second point, or with a minus
// sign anywhere but first.
std::optional<float> ParseKilobytes(const CountedString& text);

}  // namespace movara::zarv

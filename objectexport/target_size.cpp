/*
 * Converts between a size in kilobytes and a data rate through the playing time, `imageDuration /
 * imageTimeScale` seconds, and reads and prints such sizes.
 */
#include "objectexport/target_size.h"

#include <cstdlib>
#include <limits>

#include "library/util/text/number_text.h"

namespace movara::zarv {

// With a scale of 600 and a duration of 6000, 500 kilobytes spread over ten seconds give 50000
// bytes per second.
std::uint32_t DataRateFromTargetSize(const SourceFigures& source, float kilobytes) {
    constexpr double kHighestRate = std::numeric_limits<std::uint32_t>::max();
    const auto kilobytesPerSecond = static_cast<float>(static_cast<double>(source.imageTimeScale) *
                                                       kilobytes / source.imageDuration);
    const double rate = kilobytesPerSecond * kBytesPerKilobyte;
    // NaN fails the comparison. The limit precedes the cast, because converting a double beyond
    // the integer's range is undefined.
    return rate > 0 ? static_cast<std::uint32_t>(std::min(rate, kHighestRate)) : 0;
}

float TargetSizeFromDataRate(const SourceFigures& source, std::uint32_t rate) {
    if (source.imageTimeScale == 0) return 0;
    const double kilobytesPerSecond = static_cast<float>(rate / kBytesPerKilobyte);
    return static_cast<float>(kilobytesPerSecond * source.imageDuration / source.imageTimeScale);
}

CountedString FormatKilobytes(float kilobytes) {
    constexpr int kDecimals = 3;
    return FloatToText(kilobytes, kDecimals);
}

std::optional<float> ParseKilobytes(const CountedString& text) {
    const std::string_view characters = text.View();
    if (characters.find('-', 1) != std::string_view::npos) return std::nullopt;
    if (std::ranges::count(characters, '.') > 1) return std::nullopt;

    // The C library would also read "inf", "nan" and hexadecimal numbers. It skips every kind of
    // blank at the start, and so does this.
    const std::string decimal(
        characters.substr(0, characters.find_first_not_of(" \t\n\v\f\r+-.0123456789eE")));
    // "12 kB" gives 12 and "0x10" gives 0. A text without a number gives 0 too, not an empty
    // answer.
    return static_cast<float>(std::strtod(decimal.c_str(), nullptr));
}

}  // namespace movara::zarv

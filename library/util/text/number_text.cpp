/*
 * Converts between numbers and the counted strings of dialog items. Formatting goes through one
 * `snprintf` helper. Floats are parsed by `strtof`, while fixed-point values are put together from
 * the digits on either side of the decimal point.
 */
#include "library/util/text/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/maths.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

// More would overflow the parser, and are far below what 16.16 can tell apart.
constexpr std::size_t kMostFractionDigits = 9;

using TerminatedText = std::array<char, CountedString::kCapacity + 1>;

CountedString Format(double value, int decimals) {
    TerminatedText text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return CountedString(text.data());
}

// The result is widened to 64 bits so that the callers can multiply it by `kFixedOne` without
// overflowing 32 bits.
std::int64_t ParseDecimal(std::string_view digits) {
    const CountedString text(digits);
    std::int32_t number = 0;
    Text_ParseDecimal(&text, &number);
    return number;
}

}  // namespace

CountedString FloatToText(float value, int decimals) {
    return Format(value, decimals);
}

CountedString FixedToText(Fixed value) {
    return Format(Math_FixedToDouble(value), 1);
}

float TextToFloat(const CountedString& text) {
    // Zero-filled and one character longer than the longest counted string, so `strtof` always
    // meets a terminator.
    TerminatedText terminated{};
    std::ranges::copy(text.View(), terminated.begin());
    return std::strtof(terminated.data(), nullptr);
}

Fixed TextToFixed(const CountedString& text) {
    const std::string_view characters = text.View();
    const std::size_t point = characters.find('.');
    if (point == std::string_view::npos || point + 1 == characters.size()) {
        return static_cast<Fixed>(ParseDecimal(characters) * kFixedOne);
    }
    const std::string_view decimals = characters.substr(point + 1, kMostFractionDigits);
    // The divisor follows the number of digits, so leading zeros count: "05" is 5 / 100, or 0.05.
    const double fraction = ParseDecimal(decimals) / std::pow(10.0, decimals.size());
    const std::int64_t magnitude = std::abs(ParseDecimal(characters.substr(0, point))) * kFixedOne +
                                   static_cast<std::int64_t>(fraction * kFixedOne);
    // The sign is taken from the text because the whole part of "-0.5" parses to 0 and loses it.
    // "-1.25" gives 65536 + 16384 = 81920, which is then negated.
    return static_cast<Fixed>(characters.starts_with('-') ? -magnitude : magnitude);
}

}  // namespace movara::zarv

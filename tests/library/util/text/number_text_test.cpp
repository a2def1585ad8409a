/*
 * Checks the conversions between numbers and text in both directions, with fixed-point values
 * written as raw integers that have 16 fraction bits.
 */
#include "library/util/text/number_text.h"

#include <gtest/gtest.h>

namespace movara::zarv {
namespace {

TEST(NumberTextTest, NumbersAreWrittenWithTheirDecimalsAndCutToFit) {
    EXPECT_EQ(FloatToText(1.5F, 2).View(), "1.50");
    // Of the 1000 decimals asked for, only as many are kept as bring the text to 255 characters:
    // "1.5" and 252 zeros.
    EXPECT_EQ(FloatToText(1.5F, 1000).View(), "1.5" + std::string(252, '0'));
    EXPECT_EQ(FixedToText(-0x28000).View(), "-2.5");
}

TEST(NumberTextTest, TextsAreReadAsFloatsAndAsFixedPoint) {
    // 0.1 x 65536 is 6553.6, so the expected 6553 shows that the fraction is cut and not rounded.
    const std::tuple<std::string_view, float, Fixed> cases[] = {
        {"", 0, 0},
        {"x", 0, 0},
        {"7", 7, 0x70000},
        {"-7.", -7, -0x70000},
        {"2.5", 2.5F, 0x28000},
        {"-0.5", -0.5F, -0x8000},
        {"0.1", 0.1F, 6553},
        {"1.250000000000000", 1.25F, 0x14000},
    };
    for (const auto& [text, asFloat, asFixed] : cases) {
        EXPECT_EQ(TextToFloat(CountedString(text)), asFloat) << text;
        EXPECT_EQ(TextToFixed(CountedString(text)), asFixed) << text;
    }
}

}  // namespace
}  // namespace movara::zarv

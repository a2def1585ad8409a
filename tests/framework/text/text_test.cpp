/*
 * Checks the text functions at their limits: letters outside A to Z, numbers beyond 32 bits, the
 * longest counted string and replacements at the edge of a block.
 */
#include "platform/text.h"

#include "tests/support/framework_test.h"

namespace movara {
namespace {

using TextTest = FrameworkTest;

TEST_F(TextTest, OnlyPlainLettersHaveACase) {
    const auto match = [](std::string_view a, std::string_view b, bool matchCase) {
        const CountedString first(a);
        const CountedString second(b);
        return Text_StringsMatch(&first, &second, matchCase, false);
    };
    EXPECT_TRUE(match("AZ.mov", "az.MOV", false));
    EXPECT_FALSE(match("AZ", "az", true));
    EXPECT_FALSE(match("a", "ab", false));
    EXPECT_FALSE(match("[", "{", false));
    // These two bytes differ by 0x20, as do "[" and "{" above and a capital and its small letter,
    // so folding case by that bit alone would wrongly match them.
    EXPECT_FALSE(match("\xC4", "\xE4", false));
}

TEST_F(TextTest, DecimalsAreReadUpToTheFirstOtherCharacter) {
    // The last row is 2^32 + 1, which wraps round to 1.
    const std::pair<const char*, std::int32_t> kCases[]{
        {"", 0},           {"-", 0},       {"x1", 0},
        {"+12", 12},       {"-12.5", -12}, {"-2147483648", INT32_MIN},
        {"4294967297", 1},
    };
    for (const auto& [digits, wanted] : kCases) {
        const CountedString text(digits);
        // Starts at 99 so that a result of 0 must have been written by the call.
        std::int32_t number = 99;
        Text_ParseDecimal(&text, &number);
        EXPECT_EQ(number, wanted) << digits;
    }
    CountedString text;
    Text_FormatDecimal(INT32_MIN, &text);
    EXPECT_EQ(text.View(), "-2147483648");
}

TEST_F(TextTest, TheLongestTextConvertsInPlaceBothWays) {
    // 1 + 253 + 1 = 255 characters, the most that a length byte can count.
    const std::string longest = "a" + std::string(253, '-') + "z";
    CountedString text(longest);
    Text_ToNulTerminated(&text);
    EXPECT_EQ(reinterpret_cast<char*>(&text), longest);
    Text_ToLengthPrefixed(reinterpret_cast<char*>(&text));
    EXPECT_EQ(text.View(), longest);
}

TEST_F(TextTest, AReplacementResizesTheBlockAndStaysInsideIt) {
    const OwnedBlock block = MakeBlock(ToBytes("abcdef"));
    // Replaces "b" with "def" taken from the same block, so the source must survive the block's
    // growth.
    EXPECT_OK(Text_ReplaceInBlock(block.get(), 1, nullptr, 1, block->address + 3, 3));
    EXPECT_EQ(ToText(BytesOf(block.get())), "adefcdef");
    // Removes "efcd" from offset 2, which leaves "ad" and "ef".
    EXPECT_OK(Text_ReplaceInBlock(block.get(), 2, nullptr, 4, nullptr, 0));
    // Offset 2 plus SIZE_MAX wraps round to 1, so a check on the plain sum would let it pass.
    EXPECT_EQ(Text_ReplaceInBlock(block.get(), 2, nullptr, SIZE_MAX, "x", 1), Result::BadParameter);
    EXPECT_EQ(Text_ReplaceInBlock(block.get(), 5, nullptr, 0, "x", 1), Result::BadParameter);
    EXPECT_EQ(ToText(BytesOf(block.get())), "adef");
}

}  // namespace
}  // namespace movara

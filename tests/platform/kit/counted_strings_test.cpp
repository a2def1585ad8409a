/*
 * Checks that copies and appends are cut to the size given less one, also when a string is
 * appended to itself.
 */
#include "platform/kit/counted_strings.h"

#include <gtest/gtest.h>

namespace movara {
namespace {

TEST(CountedStringsTest, TextIsCutToOneLessThanTheSize) {
    CountedString text;
    CopyCountedString(CountedString("abcdef"), text, 4);
    EXPECT_EQ(text.View(), "abc");
    AppendCountedString(text, text, 6);
    EXPECT_EQ(text.View(), "abcab");
    // Five characters and 250 dashes make 255, the most the string holds, whatever the size of
    // 1000 allows.
    AppendCountedString(text, CountedString(std::string(255, '-')), 1000);
    EXPECT_EQ(text.View(), "abcab" + std::string(250, '-'));
}

}  // namespace
}  // namespace movara

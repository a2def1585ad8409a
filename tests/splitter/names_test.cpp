#include "splitter/names.h"

#include "splitter/node_output.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using SplitNamesTest = FrameworkTest;

TEST_F(SplitNamesTest, TheBaseIsTheDestinationMadeSafeWithoutItsExtension) {
    const struct {
        std::string destination, full, fileName;
    } cases[] = {
        {"My Movie.MOV", "My_Movie", "My_Movie"},
        {R"(C:\Work Dir\pano(1).mov)", R"(C:\Work Dir\pano1)", "pano1"},
        {"a-Z_0.9\xE9\"<&.mOv.mov", "a-Z_0.9.mOv", "a-Z_0.9.mOv"},
        {"a.movie", "a.movie", "a.movie"},
        {"a.m(o)v", "a", "a"},
        {"mov", "mov", "mov"},
        {".mov", "", ""},
        {"", "", ""},
        {R"(a b\???)", R"(a b\)", ""},
        {std::string(296, 'x') + ".mov", std::string(247, 'x'), std::string(247, 'x')},
        {std::string(246, 'x') + ".mov", std::string(246, 'x'), std::string(246, 'x')},
    };
    for (const auto& [destination, full, fileName] : cases) {
        const BaseNames base = MakeNodeMovieBaseName(destination);
        EXPECT_EQ(base.full, full);
        EXPECT_EQ(base.fileName, fileName);
    }
}

TEST_F(SplitNamesTest, NodeNumbersAreSignedAndHaveAtLeastThreeDigits) {
    EXPECT_EQ(FormatNodeMovieName("My_Movie", 7), "My_Movie_007.mov");
    EXPECT_EQ(FormatNodeMovieName("", 1234), "_1234.mov");
    EXPECT_EQ(FormatNodeMovieName("a", static_cast<NodeID>(-5)), "a_-05.mov");
    EXPECT_EQ(FormatNodeMovieName("a", 0x80000000), "a_-2147483648.mov");
    EXPECT_EQ(FormatHtmlPageName("My_Movie").View(), "My_Movie_HS.html");
}

TEST_F(SplitNamesTest, ANameThatIsTooLongIsRefusedRatherThanCut) {
    const std::string longestBase(247, 'x');
    EXPECT_EQ(FormatNodeMovieLocationName(longestBase, 999).View(), longestBase + "_999.mov");
    EXPECT_THROWS_CODE(FormatNodeMovieLocationName(longestBase, 1000), Result::BadName);
}

TEST_F(SplitNamesTest, ADebugNumberIsShownInDecimal) {
    testing::internal::CaptureStderr();
    ShowDebugNumber(-2019);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "-2019\n");
}

}  // namespace
}  // namespace movara::zarv

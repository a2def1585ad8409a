/*
 * Checks the page that embeds the movies of a split: the order of its entries, their sizes and hot
 * spots, the quoting of URLs, and the header text that comes from a resource. Most tests split a
 * source and compare the page's text, and the last calls WriteHtmlPage directly with no movies, so
 * that the header stands alone.
 */
#include "splitter/html_page.h"

#include "tests/splitter/splitter_test.h"

namespace movara::zarv {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using HtmlPageTest = SplitterTest;

TEST_F(HtmlPageTest, EmbedsTheObjectsAndThenThePanoramasWithTheirHotSpots) {
    // The hot spots are given as 0xFFFFFFFF, 6 and 5, and the page shows them as 5, 6 and -1, so
    // the IDs are printed as signed numbers.
    MakeSource({Panorama(1, {{.type = "what"_cc, .id = 0xFFFFFFFF},
                             {.type = "undf"_cc, .id = 6},
                             examples::LinkHotSpot(5, 3)}),
                Object(3), Object(2, {{.type = "url "_cc, .id = 1}})});
    // If the old page weren't cut, a rest of its x characters could stay behind the new text, and
    // EndsWith would notice.
    WriteFile(PathOf("tour_HS.html"), Bytes(5000, 'x'));
    ASSERT_EQ(Split(), Result::SplitCompleted);

    EXPECT_THAT(Page(), StartsWith("<!DOCTYPE html>"));
    // The heights have 16 added for the controller: 24 + 16 = 40 for an object and 240 + 16 = 256
    // for a panorama.
    EXPECT_THAT(Page(), EndsWith("<body>\n"
                                 "\n<EMBED SRC=\"tour_003.mov\" WIDTH=32 HEIGHT=40 \n"
                                 "\tCONTROLLER=true></EMBED>\n"
                                 "\n<EMBED SRC=\"tour_002.mov\" WIDTH=32 HEIGHT=40 \n"
                                 "\tHotSpot1=\"\"\n"
                                 "\tCONTROLLER=true></EMBED>\n"
                                 "\n<EMBED SRC=\"tour_001.mov\" WIDTH=320 HEIGHT=256 \n"
                                 "\tHotSpot5=\"A<tour_003.mov> T<myself> "
                                 "E<PAN=90.00 TILT=-10.50 FOV=45.00>\"\n"
                                 "\tHotSpot6=\"undefined\"\n"
                                 "\tHotSpot-1=\"\"\n"
                                 "\tCONTROLLER=true></EMBED>\n"));
}

TEST_F(HtmlPageTest, FollowsTheSettingsForTheControllerAndThePage) {
    MakeSource({Panorama(1), Panorama(2)});
    SetFlag("Ghtm"_cc, false);
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_EQ(FileNames(), (Names{kSource, "tour_001.mov", "tour_002.mov"}));

    SetFlag("Ghtm"_cc, true);
    SetFlag("Shco"_cc, false);
    ASSERT_EQ(Split(), Result::SplitCompleted);
    // Without the controller the height is the plain 240.
    EXPECT_THAT(Page(), EndsWith("WIDTH=320 HEIGHT=240 \n\tCONTROLLER=false></EMBED>\n"));
}

TEST_F(HtmlPageTest, NoUrlBreaksOutOfItsAttribute) {
    std::string allQuotes;
    for (int i = 0; i < 255; ++i) allQuotes += "&quot;";
    // Quotes and ampersands are escaped, and angle brackets and %s stay. A zero byte ends the URL.
    // Of 300 quotes 255 are kept, and the cut comes before the escaping, so the result has 255 * 6
    // = 1530 characters.
    const std::pair<std::string, std::string> cases[] = {
        {R"("><script>a&b%s</script>)", "&quot;><script>a&amp;b%s</script>"},
        {std::string("ends\0here\"", 10), "ends"},
        {std::string(300, '"'), allQuotes},
    };
    for (const auto& texts : cases) {
        // The hook puts the bytes in directly, as a CountedString would have cut the 300 quotes to
        // 255 already.
        const auto addUrl = [&](AtomContainer information, AtomContainer) {
            const Atom hotSpot = AtomAt(information, {{"hspa"_cc, 1}, {"hots"_cc, 1}});
            InsertAtom(information, hotSpot, "url "_cc, 1, kLastAtom, ToBytes(texts.first));
        };
        MakeSource({With(Object(1, {{.type = "url "_cc, .id = 1}}), addUrl), Object(2)});
        ASSERT_EQ(Split(), Result::SplitCompleted);
        EXPECT_THAT(Page(), HasSubstr("\tHotSpot1=\"" + texts.second + "\"\n\tCONTROLLER"));
    }
}

TEST_F(HtmlPageTest, TheHeaderIsNoFormatAndMayBeMissing) {
    WriteHtmlPage(LocationOf("any"), {}, "tour", true);
    EXPECT_EQ(Page(), "");

    const std::string longLine(600, '-');
    CFile resources(LocationOf("resources"));
    resources.CreateResourceFork("test"_cc, "rsrc"_cc, Script::Roman);
    // Each pair of percent signs becomes one and a single one stays, so three become two. The 600
    // dashes show that the header may be longer than a counted string.
    const OwnedBlock header = MakeBlock(ToBytes(longLine + "100%% %s%n %%%% %%% %"));
    ASSERT_OK(resources.PutResource("TEXT"_cc, -19560, header.get()));
    // The header is looked up in the current resource file, so this object must live until the
    // page is written.
    const CurrentResourceFork current(resources, Permission::Read);
    WriteHtmlPage(LocationOf("any"), {}, "tour", true);
    EXPECT_EQ(Page(), longLine + "100% %s%n %% %% %");
}

}  // namespace
}  // namespace movara::zarv

/*
 * Checks how links between nodes become URLs when a movie is split. Each test builds a source
 * whose first node has the hot spots, splits it, and reads the atoms back from tour_001.mov. Where
 * a link can't be built as a source directly, a hook edits the node's atoms before the movie is
 * made.
 */
#include "tests/splitter/splitter_test.h"

namespace movara::zarv {
namespace {

using examples::LinkHotSpot;
using testing::ElementsAre;

class LinkConversionTest : public SplitterTest {
protected:
    // The data of one atom of a hot spot in the first node's movie.
    [[nodiscard]] std::string Stored(AtomID id, FourCC child) const {
        // The block must outlive the atom, which is only a place within it.
        const OwnedBlock information = SampleOf("tour_001.mov", "zarv"_cc).data;
        const Atom atom = HotSpotAtom(information.get(), id, child);
        // A missing atom gives "(none)", so it can't be mistaken for one with empty data.
        return atom == kNoAtom ? "(none)" : ToText(AtomData(information.get(), atom));
    }

    [[nodiscard]] std::string TypeOf(AtomID id) const { return Stored(id, "hsin"_cc).substr(4, 4); }
};

TEST_F(LinkConversionTest, ALinkNamesTheMovieOfItsNodeWithTheValidPartsOfItsView) {
    const struct {
        std::uint32_t validFlags;
        std::string url;
    } cases[] = {
        {7, "A<tour_003.mov> T<myself> E<PAN=90.00 TILT=-10.50 FOV=45.00>"},
        {1, "A<tour_003.mov> T<myself> E<PAN=90.00>"},
        {5, "A<tour_003.mov> T<myself> E<PAN=90.00 FOV=45.00>"},
        {6, "A<tour_003.mov> T<myself>"},
    };
    std::vector<HotSpot> links;
    for (const auto& link : cases) links.push_back(LinkHotSpot(link.validFlags, 3));
    // Each link's ID is also its flags, so one number picks the case and sets the field at offset
    // 32 of its record.
    const auto setFlagsToIDs = [&](AtomContainer information, AtomContainer) {
        for (const HotSpot& link : links) {
            const Atom atom = HotSpotAtom(information, link.id, "link"_cc);
            StoreBigEndian(&AtomData(information, atom)[32], link.id);
        }
    };
    MakeSource({With(Panorama(1, links), setFlagsToIDs), Object(3)});

    ASSERT_EQ(Split(), Result::SplitCompleted);
    for (const auto& [id, url] : cases) {
        EXPECT_EQ(Stored(id, "url "_cc), url);
        EXPECT_EQ(Stored(id, "link"_cc), "(none)");
        EXPECT_EQ(TypeOf(id), "url ");
    }

    SetFlag("Tgtm"_cc, false);
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_EQ(Stored(7, "url "_cc), "tour_003.mov");
    // Without the target syntax the URL is the bare file name, and it must name a movie that was
    // written.
    EXPECT_TRUE(std::filesystem::exists(PathOf(Stored(7, "url "_cc))));
}

TEST_F(LinkConversionTest, ALinksOwnUrlIsReplacedAndAllElseIsKept) {
    // The old URL must give way to the new one, while the name Door stays.
    HotSpot link = LinkHotSpot(1, 2);
    link.url = CountedString("old.html");
    link.name = CountedString("Door");
    MakeSource({Object(1, {link, examples::UrlHotSpot(2, "a.html"), {.type = "undf"_cc, .id = 3}}),
                Object(2)});
    SetFlag("Tgtm"_cc, false);
    ASSERT_EQ(Split(), Result::SplitCompleted);

    EXPECT_EQ(Stored(1, "url "_cc), "tour_002.mov");
    EXPECT_THAT(Stored(1, "vrsg"_cc), testing::HasSubstr("Door"));
    EXPECT_EQ(Stored(2, "url "_cc), "a.html");
    EXPECT_EQ(TypeOf(3), "undf");
}

TEST_F(LinkConversionTest, ALinkThatCannotBeReadOrWrittenOutEndsTheSplit) {
    const auto splitWith = [&](const HotSpot& link, const examples::NodeHook& damage,
                               const std::string& destination = "tour") {
        MakeSource({With(Object(1, {link}), damage), Object(2)});
        return Split(destination);
    };
    const auto removeRecord = [](AtomContainer information, AtomContainer) {
        Check(Atom_Remove(information, HotSpotAtom(information, 1, "link"_cc)));
    };
    const auto cutRecord = [&](AtomContainer information, AtomContainer sample) {
        // The whole record goes first, so that the short one is the only link atom. Its 38 bytes
        // reach past the flags at offset 32 but not to the record's end.
        removeRecord(information, sample);
        const Atom hotSpot = AtomAt(information, {{"hspa"_cc, 1}, {"hots"_cc, 1}});
        InsertAtom(information, hotSpot, "link"_cc, 1, kLastAtom, Bytes(38, 1));
    };
    EXPECT_EQ(splitWith(LinkHotSpot(1, 2), removeRecord), Result::AtomNotFound);
    EXPECT_EQ(splitWith(LinkHotSpot(1, 2), cutRecord), Result::DamagedAtom);
    EXPECT_EQ(splitWith(LinkHotSpot(1, 2, {.pan = 1e30F}), {}), Result::LimitExceeded);

    // Beside the base, the text has 56 characters.
    EXPECT_EQ(splitWith(LinkHotSpot(1, 2), {}, std::string(200, 'x')), Result::LimitExceeded);
    // None of the failed splits may leave a movie or a page behind.
    EXPECT_THAT(FileNames(), ElementsAre(kSource));
    EXPECT_EQ(splitWith(LinkHotSpot(1, 2), {}, std::string(199, 'x')), Result::SplitCompleted);
}

}  // namespace
}  // namespace movara::zarv

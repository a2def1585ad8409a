/*
 * Drives the splitter through its component interface: which selectors it answers, how it stores
 * its settings, which movies it takes and what an export leaves behind. Settings go in as atom
 * containers and are read back as one byte for each flag. The tests share splitter_ from the
 * fixture, and a flag changed on it holds for the later calls in the same test. Refused movies are
 * checked twice, by the answer and by the files in the folder.
 */
#include "splitter/component.h"

#include "tests/splitter/splitter_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

class SplitterComponentTest : public SplitterTest {
protected:
    static Bytes FlagsOf(const OwnedInstance& splitter) {
        const OwnedBlock settings = SettingsOf(splitter);
        Bytes flags;
        // The expected lists below give the flags in this order.
        for (const FourCC type : {"Ghtm"_cc, "Owfi"_cc, "Usef"_cc, "Shco"_cc, "Tgtm"_cc}) {
            const Atom flag = AtomAt(settings.get(), {{"VRSp"_cc, 1}, {type, 1}});
            // A flag without data makes at() throw, so the test fails and doesn't read past the
            // end.
            flags.push_back(ToBytes(AtomData(settings.get(), flag)).at(0));
        }
        return flags;
    }

    bool Takes(Movie movie) {
        // Starts as true, so a validation that forgets to write its answer can't pass for a
        // refusal. The call itself must return 0 even when it refuses the movie.
        bool valid = true;
        EXPECT_EQ(Exporter_Validate(splitter_.get(), movie, nullptr, &valid), 0);
        return valid;
    }
};

TEST_F(SplitterComponentTest, AnswersItsSelectorsAndNoOthers) {
    // The keys are the selectors that must be answered, and each value is the word that the table
    // holds for it.
    const std::map<int, std::uint32_t> words{
        {-4, 0xF0},   {-3, 0x2F0},    {-2, 0x3F0},    {-1, 0x3F0},   {129, 0x3FFF0},
        {132, 0xFF0}, {134, 0x3FFF0}, {136, 0xFFFF0}, {139, 0x3FF0}, {140, 0x3F0},
        {141, 0x3F0}, {142, 0x3F0},   {144, 0x3F0}};
    // The range goes past both ends of the known selectors, so the gaps and the numbers outside
    // are tried as well. Only unknown ones are called directly, and they must give kBadSelector.
    for (int number = -8; number < 260; ++number) {
        SCOPED_TRACE(number);
        const auto selector = static_cast<Selector>(number);
        const bool isKnown = words.contains(number);
        EXPECT_EQ(CallComponent(splitter_.get(), Selector::CanDo, selector), isKnown ? 1 : 0);
        if (isKnown) {
            std::uint32_t word = 0;
            kSplitterTable.LookUpSelector(selector, &word);
            EXPECT_EQ(word, words.at(number));
        } else {
            EXPECT_EQ(CallComponent(splitter_.get(), selector), kBadSelector);
        }
    }

    EXPECT_EQ(CallComponent(splitter_.get(), Selector::GetVersion), 0x00010006);
    FourCC code = FourCC::None;
    EXPECT_EQ(CallComponent(splitter_.get(), Selector::GetFileExtension, &code), 0);
    EXPECT_EQ(code, "mov "_cc);
    EXPECT_EQ(CallComponent(splitter_.get(), Selector::GetSourceMediaType, &code), 0);
    // The variable still holds "mov " from the call before, so None proves that this call wrote to
    // it.
    EXPECT_EQ(code, FourCC::None);
}

TEST_F(SplitterComponentTest, DoesNotOpenWithoutTheSystemVersion) {
    controls::SetSystemAttribute("sysv"_cc, std::nullopt);
    EXPECT_THROWS_CODE(OpenComponent(SplitterComponent()), Result::BadParameter);
}

TEST_F(SplitterComponentTest, HandsOutFiveFlagsThatAreOnAtFirst) {
    const OwnedBlock settings = SettingsOf(OpenComponent(SplitterComponent()));
    // Each line is an atom: size, type, ID, number of children, then data. A flag takes 16 + 1 =
    // 17 bytes (0x11), the parent 16 + 5 * 17 = 101 (0x65) and the root 16 more, 117 (0x75).
    EXPECT_EQ(ToBytes(BytesOf(settings.get())), FromHex("00000075 74726565 00000000 00000001"
                                                        "00000065 56525370 00000001 00000005"
                                                        "00000011 4768746D 00000001 00000000 01"
                                                        "00000011 4F776669 00000001 00000000 01"
                                                        "00000011 55736566 00000001 00000000 01"
                                                        "00000011 5368636F 00000001 00000000 01"
                                                        "00000011 5467746D 00000001 00000000 01"));
}

TEST_F(SplitterComponentTest, TakesOnlyFlagsOfOneByteAndTurnsTheOthersOn) {
    SetFlag("Ghtm"_cc, false);
    SetFlag("Tgtm"_cc, false);
    ChangeSetting(splitter_, {"VRSp"_cc, "Shco"_cc}, {7});
    EXPECT_THAT(FlagsOf(splitter_), ElementsAre(0, 1, 0, 7, 0));

    // Two bytes are no valid flag, so Ghtm goes from 0 back to 1, while the flags that were not
    // sent wrongly keep their values.
    ChangeSetting(splitter_, {"VRSp"_cc, "Ghtm"_cc}, {0, 0});
    EXPECT_THAT(FlagsOf(splitter_), ElementsAre(1, 1, 0, 7, 0));

    const OwnedBlock withoutParent = MakeAtomContainer();
    // The flag lies at the root and not under VRSp, so its 0 isn't found and the whole set goes
    // back to 1.
    InsertAtom(withoutParent.get(), kRootAtom, "Owfi"_cc, 1, kLastAtom, Bytes{0});
    EXPECT_EQ(Exporter_SetSettings(splitter_.get(), withoutParent.get()), 0);
    EXPECT_THAT(FlagsOf(splitter_), ElementsAre(1, 1, 1, 1, 1));
}

TEST_F(SplitterComponentTest, WritesNodesItselfWhenThereIsNoExporterToUse) {
    controls::WithdrawComponent(FlattenerComponent());
    // The splitter must be opened again after the flattener is gone, since Usef gets its first
    // value on opening: 0 here, 1 when there is a flattener.
    splitter_ = OpenComponent(SplitterComponent());
    EXPECT_THAT(FlagsOf(splitter_), ElementsAre(1, 1, 0, 1, 1));

    // Turning the flag on by hand must not make the split fail. The files come out all the same.
    SetFlag("Usef"_cc, true);
    MakeSource({Panorama(1), Object(2)});
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_THAT(FileNames(), ElementsAre(kSource, "tour_001.mov", "tour_002.mov", "tour_HS.html"));
}

TEST_F(SplitterComponentTest, TakesOnlySecondGenerationMoviesOfSeveralNodes) {
    MakeSource({Panorama(1)});
    EXPECT_FALSE(Takes(LoadMovie(PathOf(kSource)).get()));
    // A movie with a single node isn't an error: the split answers with success, not with
    // SplitCompleted, and writes nothing.
    EXPECT_OK(Split());

    examples::MakeObjectMovie1(LocationOf(kSource), Object(1));
    EXPECT_FALSE(Takes(LoadMovie(PathOf(kSource)).get()));
    EXPECT_OK(Split());

    const OwnedMovie empty(Movie_New(0));
    const FileSpec destination = LocationOf("tour.mov");
    for (Movie movie : {empty.get(), Movie{}}) {
        EXPECT_FALSE(Takes(movie));
        EXPECT_EQ(Exporter_WriteFile(splitter_.get(), &destination, movie, nullptr, 0, 0), -2010);
    }
    EXPECT_THAT(FileNames(), ElementsAre(kSource));
}

TEST_F(SplitterComponentTest, ExportsTheWholeMovieToADataReferenceAndRestoresWhatItChanged) {
    MakeSource({Panorama(1), Object(2)});
    const OwnedMovie movie = LoadMovie(PathOf(kSource));
    // A range of 10 to 30 is set so that the test can see two things: both nodes are exported in
    // spite of it, and it is put back afterwards.
    ASSERT_OK(Movie_SetActiveRange(movie.get(), 10, 20));
    const ResourceFileRef resources = Res_GetCurrentFile();

    EXPECT_TRUE(Takes(movie.get()));
    // The question mark is dropped from the base name, which leaves it empty, so the names start
    // with the underscore.
    const OwnedBlock alias = MakeAliasDataRef(LocationOf("?.mov"));
    EXPECT_EQ(
        Exporter_WriteDataRef(splitter_.get(), alias.get(), "alis"_cc, movie.get(), nullptr, 0, 0),
        -2019);
    // The files are there although the export's result isn't 0.
    EXPECT_THAT(FileNames(), ElementsAre("_001.mov", "_002.mov", "_HS.html", kSource));

    Time start = 0;
    Time duration = 0;
    Movie_GetActiveRange(movie.get(), &start, &duration);
    EXPECT_EQ(std::pair(start, duration), std::pair(10, 20));
    EXPECT_EQ(Res_GetCurrentFile(), resources);
}

}  // namespace
}  // namespace movara::zarv

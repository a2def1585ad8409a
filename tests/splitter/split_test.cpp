/*
 * Splits small movies made on the spot and checks the result code, the progress calls and exactly
 * which files are in the folder afterwards. A split to tour.mov writes one movie per node, named
 * by its number as in tour_001.mov, and then the page tour_HS.html. Tests that split repeatedly
 * either build on the files of the run before or clear them with TakeOutput. The last test makes
 * allocations and file operations fail one after the other and compares what is left with a run
 * without faults.
 */
#include <map>

#include "library/vr/stored_record.h"
#include "tests/splitter/splitter_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class SplitTest : public SplitterTest {
protected:
    // Has the shape of a node hook, so it can be passed as the adjust of a node; the sample is not
    // needed.
    static void RemoveHeader(AtomContainer information, AtomContainer /*sample*/) {
        Check(Atom_Remove(information, AtomAt(information, {{"ndhd"_cc, 1}})));
    }

    // Takes what a split has written out of the folder.
    [[nodiscard]] std::map<std::string, Bytes> TakeOutput() const {
        std::map<std::string, Bytes> files;
        for (const std::string& name : FileNames()) {
            if (name == kSource) continue;
            files[name] = ReadFile(PathOf(name));
            std::filesystem::remove(PathOf(name));
        }
        return files;
    }
};

TEST_F(SplitTest, ReportsEachNodeBetweenOpenAndClose) {
    MakeSource({Panorama(1), Object(2), Panorama(3), Object(4)});
    const ProgressLog log(splitter_);
    ASSERT_EQ(Split(), Result::SplitCompleted);
    const auto call = [](ProgressMessage message, Fixed fraction) {
        return FieldsAre(message, ProgressOperation{1}, fraction, testing::NotNull());
    };
    using enum ProgressMessage;
    // Fractions are 16.16 fixed point: one node of four is 0x4000, or a quarter, and all four are
    // 0x10000, which Close repeats.
    EXPECT_THAT(log.calls,
                ElementsAre(call(Open, 0), call(Update, 0x4000), call(Update, 0x8000),
                            call(Update, 0xC000), call(Update, 0x10000), call(Close, 0x10000)));
}

TEST_F(SplitTest, ACancelKeepsTheFinishedMoviesAndNothingElse) {
    MakeSource({Panorama(1), Object(2)});
    // The object movie is written before the panorama, so tour_002.mov comes first. An uncancelled
    // split makes four calls: Open, two Updates and Close. Stopping at the first Update still
    // brings a Close, hence 3 calls, while stopping at Close comes too late to keep the page from
    // being written. Files stay from case to case, so each set must contain the one before.
    const struct {
        std::size_t stopAtCall, callCount;
        Names files;
    } cases[] = {
        {1, 1, {kSource}},
        {2, 3, {kSource, "tour_002.mov"}},
        {3, 4, {kSource, "tour_001.mov", "tour_002.mov"}},
        {4, 4, {kSource, "tour_001.mov", "tour_002.mov", "tour_HS.html"}},
    };
    for (const auto& [stopAtCall, callCount, files] : cases) {
        ProgressLog log(splitter_);
        log.stopAtCall = stopAtCall;
        log.stopWith = Result{42};
        EXPECT_EQ(Split(), Result{42});
        EXPECT_EQ(log.calls.size(), callCount);
        EXPECT_EQ(FileNames(), files);
    }
}

TEST_F(SplitTest, AMovieThatLacksPartOfANodeIsRefusedAndTheProgressClosed) {
    const auto without = [](FourCC mediaType) {
        return [=](Movie movie) { CTrackMedia(movie, mediaType, 1).DisposeTrack(); };
    };
    // Squeezes the first 120 time units of the node track into 100, so that its later samples no
    // longer line up with the other tracks.
    const auto shiftNodes = [](Movie movie) {
        Check(Track_ScaleSegment(CTrackMedia(movie, "zarv"_cc, 1).GetTrack(), 0, 120, 100));
    };
    for (const auto& damage : std::vector<std::function<void(Movie)>>{
             without("pano"_cc), without("vide"_cc), shiftNodes}) {
        MakeSource({Panorama(1), Panorama(2)}, {.adjust = damage});
        ProgressLog log(splitter_);
        EXPECT_EQ(Split(), Result::InvalidMovie);
        EXPECT_EQ(log.calls.back().message, ProgressMessage::Close);

        // The answer to the close message stands in for the failure.
        log.stopAtCall = 2 * log.calls.size();
        EXPECT_EQ(Split(), Result::Cancelled);
    }
    // The folder was not cleared between the three damages, so this covers them all: no movie for
    // node 2 and no page was ever left.
    EXPECT_THAT(FileNames(), ElementsAre(kSource, "tour_001.mov"));
}

TEST_F(SplitTest, AnExistingMovieIsReplacedOnlyWhenThatIsAllowed) {
    MakeSource({Object(1), Object(3)});
    WriteFile(PathOf("tour_003.mov"), ToBytes("mine"));
    SetFlag("Owfi"_cc, false);
    EXPECT_EQ(Split(), Result::FileBusy);
    // Node 1 was written before node 3 met the existing file, and it stays. The page is missing
    // because the split ended early.
    EXPECT_THAT(FileNames(), ElementsAre(kSource, "tour_001.mov", "tour_003.mov"));
    EXPECT_EQ(ToText(ReadFile(PathOf("tour_003.mov"))), "mine");

    SetFlag("Owfi"_cc, true);
    EXPECT_EQ(Split(), Result::SplitCompleted);
    // Two frames are those of Object(3); the four bytes of text are gone.
    EXPECT_EQ(FrameChecksums(PathOf("tour_003.mov"), "v:0").size(), 2);
}

TEST_F(SplitTest, ANodeThatWouldTakeTheNameOfAnEarlierNodeEndsTheSplit) {
    // Changes only the number in the node's header, so that two nodes claim the same file name.
    const auto numbered = [](NodeID id) {
        return [=](AtomContainer information, AtomContainer /*sample*/) {
            StoredRecord<NodeHeaderRecord>::Find(information).Set(&NodeHeaderRecord::nodeID, id);
        };
    };
    // The second node of each has three frames, so that it cannot pass for the first.
    const auto second = [](NodeID id, examples::NodeHook adjust) {
        return examples::ObjectNode{.id = id, .columns = 3, .rows = 1, .adjust = std::move(adjust)};
    };
    const struct {
        std::vector<examples::Node> nodes;
        std::string written;
    } sources[] = {
        {{Object(2), second(4, numbered(2)), Panorama(3)}, "tour_002.mov"},
        // Nodes without a header are all number 1.
        {{With(Object(5), RemoveHeader), second(6, RemoveHeader)}, "tour_001.mov"},
    };
    for (const auto& [nodes, written] : sources) {
        // The clash must be refused even when overwriting is allowed, since the second node would
        // then silently replace the first.
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE(testing::Message() << written << (overwrite ? " overwriting" : ""));
            MakeSource(nodes);
            SetFlag("Owfi"_cc, overwrite);
            EXPECT_EQ(Split(), Result::InvalidMovie);
            // Two frames prove that the first node's movie survived; the second node's would have
            // three. This must come before TakeOutput, which deletes the file.
            EXPECT_EQ(FrameChecksums(PathOf(written), "v:0").size(), 2);
            // The one key also shows that neither a later node nor the page was written. Emptying
            // the folder keeps the next run from meeting this file.
            EXPECT_THAT(TakeOutput(), ElementsAre(testing::Key(written)));
        }
    }
}

TEST_F(SplitTest, ASourceWithTheNameOfAFileToBeWrittenIsLeftUntouched) {
    MakeSource({Object(1), Panorama(2)});
    const Bytes source = ReadFile(PathOf(kSource));
    // The name of a temporary file is the destination's name followed by the tick count, which
    // makes the first choice tour.mov77.
    controls::SetTickCount(77);
    const std::pair<std::string, Result> cases[] = {
        {"tour_001.mov", Result::FileBusy},     {"tour_002.mov", Result::FileBusy},
        {"tour_HS.html", Result::FileBusy},     {"tour.mov", Result::SplitCompleted},
        {"tour.mov77", Result::SplitCompleted},  // the first choice for a temporary file
    };
    for (const bool flattened : {false, true}) {
        SetFlag("Usef"_cc, flattened);
        for (const auto& [name, result] : cases) {
            // A copy of the source is exported under each name in turn. The destination tour.mov
            // only lends its stem to the files written, so a source of that name is no obstacle.
            WriteFile(PathOf(name), source);
            EXPECT_EQ(ExportMovie(splitter_, PathOf(name), PathOf("tour.mov")), result) << name;
            auto output = TakeOutput();
            // If the file were gone, the index would add an empty entry, and the comparison would
            // fail.
            EXPECT_EQ(output[name], source) << name;
            for (const auto& file : output) {
                // Besides the source only node movies and the page may remain, so a leftover
                // temporary file fails here.
                EXPECT_TRUE(file.first == name || file.first.starts_with("tour_")) << file.first;
            }
        }
    }
}

TEST_F(SplitTest, UnderAnyFaultEachFileIsRightOrTheSplitFails) {
    using controls::Fault;
    MakeSource({Object(1, {examples::LinkHotSpot(1, 2)}), Panorama(2)}, {.hotSpotTrack = true});
    // The movie is loaded once, before any fault is set, so that the counted operations are those
    // of the split alone. ExportMovie would load it again each time.
    const OwnedMovie movie = LoadMovie(PathOf(kSource));
    const FileSpec destination = LocationOf("tour.mov");
    const auto split = [&] {
        return CodeOf(
            Exporter_WriteFile(splitter_.get(), &destination, movie.get(), nullptr, 0, 0));
    };
    SetFlag("Owfi"_cc, false);
    ASSERT_EQ(split(), Result::SplitCompleted);
    auto wanted = TakeOutput();
    // Extracting the page leaves only the movies in wanted. The page is compared from its first
    // EMBED on, as the text before that may differ after a fault.
    const std::string page = ToText(wanted.extract("tour_HS.html").mapped());
    const std::string embeds = page.substr(page.find("\n<EMBED"));

    for (const Fault fault : {Fault::Allocation, Fault::FileOperation}) {
        bool struck = true;
        // Makes the nth operation fail, for n = 1, 2, 3 and so on. Once a split ends with the
        // fault still pending, it has fewer than n operations, and that last run is checked like
        // the others before the loop ends.
        for (long n = 1; struck; ++n) {
            SCOPED_TRACE(testing::Message()
                         << (fault == Fault::Allocation ? "allocation " : "file operation ") << n);
            controls::FailAt(fault, n);
            const Result result = split();
            // This has to be asked before the next line withdraws the fault.
            struck = !controls::IsFaultPending(fault);
            controls::FailAt(fault, 0);

            auto files = TakeOutput();
            const auto written = files.extract("tour_HS.html");
            // Even a full success is reported as SplitCompleted, so a plain Ok would be wrong in
            // any run.
            ASSERT_NE(result, Result::Ok);

            // The fault may strike the very deletion of a temporary file, which stops nothing.
            if (result == Result::SplitCompleted) {
                std::erase_if(files, [](auto& file) { return file.first.starts_with("tour.mov"); });
            }
            // This holds for failed splits too: whatever movie they leave must be complete, byte
            // for byte.
            for (const auto& [name, bytes] : files) {
                ASSERT_TRUE(wanted.contains(name) && wanted[name] == bytes) << name;
            }
            if (result != Result::SplitCompleted) continue;
            ASSERT_EQ(files.size(), wanted.size());
            ASSERT_TRUE(written && ToText(written.mapped()).ends_with(embeds));
        }
    }
}

}  // namespace
}  // namespace movara::zarv

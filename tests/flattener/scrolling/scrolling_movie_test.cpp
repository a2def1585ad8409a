/*
 * Checks the conversion of a stored panorama into a movie that scrolls around it, and the saving
 * of a self-contained copy. The fixture writes in.mov, Convert makes a second file from it, and
 * the tests decode that file and compare its colours with those of the grid's frames. The progress
 * log records the calls of a conversion and can also stop it. Listing the folder shows which files
 * a success, a cancel or a refusal leaves behind.
 */
#include "flattener/scrolling/scrolling_movie.h"

#include "flattener/scrolling/self_contained_copy.h"
#include "library/vr/stored_record.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

// The source is a grid of 2 x 4 flat frames of 32 x 24.
class ScrollingMovieTest : public FrameworkTest {
protected:
    ScrollingMovieTest() { MakeSource({}); }

    // Writes in.mov anew, so that a test can put another source in place of the plain one from the
    // constructor.
    void MakeSource(const examples::NodeHook& adjust) const {
        const examples::PanoramaNode node{.framesAcross = 2, .framesDown = 4, .adjust = adjust};
        examples::MakeVrMovie(LocationOf("in.mov"), {node}, {.codecType = kRawCodec});
    }

    Result Convert(std::string_view name = "out.mov") {
        // A test may convert several times, and the log must hold the calls of the latest run
        // alone.
        progress_.calls.clear();
        return ConvertPanoramaToScrollingMovie(LoadMovie(PathOf("in.mov")).get(), LocationOf(name),
                                               {ProgressLog::Proc, progress_.Ref()}, settings_);
    }

    // Upright, the grid's last row is on the left and its first column on top.
    static void ExpectScrolledBy(const DecodedFrame& frame, int columns) {
        // The top line of the picture shows the first grid column and the bottom line the second.
        for (const int half : {0, 1}) {
            for (int x = 0; x < frame.width; ++x) {
                // At width 96 a grid row covers 24 columns. Scrolled by 19, x = 4 gives 23 / 24 =
                // 0 and so row 3, while x = 5 gives 24 / 24 = 1 and so row 2. A width below 4
                // would divide by zero.
                const int gridRow = 3 - (x + columns) % frame.width / (frame.width / 4);
                ASSERT_THAT(frame.At(x, half * (frame.height - 1)),
                            IsNearColour(ColourOf(examples::ColourOfFrame(2 * gridRow + half)), 1))
                    << "column " << x << " scrolled by " << columns;
            }
        }
    }

    ScrollingMovieSettings settings_{.frameCount = 4,
                                     .frameDuration = 25,
                                     .drawnWidth = 64,
                                     .compression = {kRawCodec, kAnyCodec, 32, kNormalQuality}};
    ProgressLog progress_;
};

TEST_F(ScrollingMovieTest, EachFrameShowsThePanoramaFurtherAround) {
    // The panorama is stored on its side, so the drawn width becomes the height of the movie. A
    // drawn height of -1 keeps the proportions: 96 * 32 / 64 = 48. Five frames over 96 columns
    // step by 96 / 5 = 19. Seven frames over 4 columns step by 1, not 0, and stay at 0 once they
    // have gone around. A frame count of 0 or less gives one frame.
    const struct {
        std::int16_t frameCount, drawnWidth, drawnHeight;
        int width;
        std::vector<int> scrolled;
    } cases[] = {{5, 64, -1, 96, {0, 19, 38, 57, 76}},
                 {0, 32, -1, 48, {0}},
                 {-3, 16, 40, 40, {0}},
                 {7, 2, 4, 4, {0, 1, 2, 3, 0, 0, 0}}};
    for (const auto& [frameCount, drawnWidth, drawnHeight, width, scrolled] : cases) {
        settings_.frameCount = frameCount;
        settings_.drawnWidth = drawnWidth;
        settings_.drawnHeight = drawnHeight;
        ASSERT_OK(Convert());

        EXPECT_THAT(FileNames(), ElementsAre("in.mov", "out.mov"));
        const std::vector<DecodedFrame> frames = DecodeFrames(PathOf("out.mov"));
        ASSERT_EQ(frames.size(), scrolled.size());
        EXPECT_EQ(std::pair(frames[0].width, frames[0].height), std::pair(width, int{drawnWidth}));
        for (std::size_t n = 0; n < frames.size(); ++n) ExpectScrolledBy(frames[n], scrolled[n]);
    }
}

TEST_F(ScrollingMovieTest, TakesTheCodecAndDurationAndReportsInThirds) {
    settings_.compression.codecType = kJpegCodec;
    ASSERT_OK(Convert());

    // Four frames of 25 units make the 100.
    EXPECT_EQ(Ffprobe({"-show_entries", "stream=codec_name,time_base,duration_ts", "-of", "csv=p=0",
                       PathOf("out.mov")}),
              "mjpeg,1/600,100\n");
    std::vector<long> twentyFourths;
    for (const ProgressLog::Call& call : progress_.calls) {
        EXPECT_EQ(call.operation, ProgressOperation::Export);
        twentyFourths.push_back(std::lround(24 * Math_FixedToDouble(call.fraction)));
    }
    // The second third goes from 8 to 16 in one step for each of the eight source frames, the last
    // from 16 to 24 in one step of two for each of the four movie frames. The closing call repeats
    // 24. Counting in twenty-fourths makes all these steps whole.
    EXPECT_THAT(twentyFourths,
                ElementsAre(0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 24));
    EXPECT_EQ(progress_.calls.front().message, ProgressMessage::Open);
}

TEST_F(ScrollingMovieTest, PictureFilesAreNamedAfterTheMovieAndReplaceOldOnes) {
    const std::string base = "abcdefghijklmnopqrstuvwx";
    // The old file is made far larger than a picture needs, so the size check below shows that
    // nothing of it remains.
    WriteFile(PathOf(base + " 1"), Bytes(50'000, 1));
    settings_.frameCount = 2;
    settings_.writePictureFiles = true;

    ASSERT_OK(Convert(base + "yz.mov"));

    // The pictures take the first 24 letters of the movie's name, without its extension, then a
    // space and a number counted from 0.
    EXPECT_THAT(FileNames(), ElementsAre(base + " 0", base + " 1", base + "yz.mov", "in.mov"));
    EXPECT_LT(file_size(PathOf(base + " 1")), 50'000);
    rename(PathOf(base + " 1"), PathOf("second.pct"));
    // Two frames over 96 columns are 48 apart.
    ExpectScrolledBy(DecodeFrames(PathOf("second.pct")).at(0), 48);
}

TEST_F(ScrollingMovieTest, ACancelAtAnyCallButTheCloseLeavesNoFile) {
    constexpr std::size_t kCalls = 15;
    progress_.stopWith = Result{77};
    for (progress_.stopAtCall = 1; progress_.stopAtCall < kCalls; ++progress_.stopAtCall) {
        EXPECT_EQ(Convert(), Result{77});
        // The call that cancels is followed by one more, the close, which is still reported after
        // a cancel.
        EXPECT_EQ(progress_.calls.size(), progress_.stopAtCall + 1);
        EXPECT_EQ(progress_.calls.back().message, ProgressMessage::Close);
        EXPECT_THAT(FileNames(), ElementsAre("in.mov"));
    }
    // The loop leaves stopAtCall at 15, the closing call itself. By then the movie is finished, so
    // the cancel is ignored.
    EXPECT_OK(Convert());
}

TEST_F(ScrollingMovieTest, RefusesWhatIsNoWholePanorama) {
    // The sound grid is 64, 96, 2, 4. A 3 x 3 grid neither divides 64 evenly nor matches the eight
    // frames. The height 65,632 would pass for 96 if cut to 16 bits. In the last grid, scaling a
    // width of 2 to 64 makes the height 9600 * 32 = 307,200, too large for 16 bits.
    const std::pair<FrameGrid, Result> grids[] = {{{64, 96, 0, 4}, Result::InvalidMovie},
                                                  {{0, 96, 2, 4}, Result::InvalidMovie},
                                                  {{64, 96, 3, 3}, Result::InvalidMovie},
                                                  {{64, 65'632, 2, 4}, Result::LimitExceeded},
                                                  {{2, 9600, 2, 4}, Result::LimitExceeded}};
    for (const auto& bad : grids) {
        MakeSource([&](AtomContainer, AtomContainer sample) {
            StoredRecord<PanoDataRecord>::Find(sample).Patch({.image = bad.first},
                                                             &PanoDataRecord::image);
        });
        EXPECT_EQ(Convert(), bad.second);
    }
    // An object movie is a valid source of another kind, and is refused like a broken one.
    examples::MakeVrMovie(LocationOf("in.mov"), {examples::ObjectNode{}});
    EXPECT_EQ(Convert(), Result::InvalidMovie);
    EXPECT_THAT(FileNames(), ElementsAre("in.mov"));
}

TEST_F(ScrollingMovieTest, ASelfContainedCopyReplacesItsSourceOnlyWhenItSucceeds) {
    const Bytes original = ReadFile(PathOf("in.mov"));
    CMovieFile file(LocationOf("in.mov"));
    // A copy under the source's own name would overwrite what it is being read from.
    EXPECT_THROWS_CODE(SaveSelfContainedCopy(file, CountedString("in.mov")), Result::BadParameter);
    EXPECT_THROWS_CODE(SaveSelfContainedCopy(file, CountedString("a/b")), Result::BadName);
    EXPECT_EQ(file.GetMovie(), nullptr);
    EXPECT_EQ(ReadFile(PathOf("in.mov")), original);

    SaveSelfContainedCopy(file, CountedString("copy.mov"));
    // After a success the source is gone and the copy stands alone, with all eight frames.
    EXPECT_THAT(FileNames(), ElementsAre("copy.mov"));
    EXPECT_THAT(FrameNumbersOf(DecodeFrames(PathOf("copy.mov"))),
                ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

}  // namespace
}  // namespace movara::zarv

/*
 * Puts four movie writers through one set of parameterized tests. A table gives each writer a
 * function that makes a source movie and the numbers its result must show. A test flattens the
 * source into flatPath_ and compares the bytes with a layout worked out anew from the source's
 * header size. The number of tries found that way then decides which progress calls are expected.
 * MakeSource must run before the progress checks, because it also sets samples_, on which the
 * second half of the fractions rests.
 */
#include <sys/resource.h>

#include <csignal>

#include "platform/byte_order.h"
#include "platform/tracks.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

struct Writer {
    const char* name;
    void (*make)(const FileSpec&, int frames, const MovieOptions&);
    const char* filler;
    int progressTotal;
    bool heedsCloseAnswer;

    // Besides the frames and their hot spots: those of the world, the node and the preview.
    int otherSamples;
    bool rebuildsHotSpots = true;
};

// The object makers lay the frames out in rows of four, so the tests ask for multiples of 4: with
// 6 frames, frames / 4 would give one row, while samples_ would still count 6.
const Writer kWriters[] = {
    {"Object1",
     [](const FileSpec& file, int frames, const MovieOptions& options) {
         MakeObjectMovie1(file, {.columns = 4, .rows = frames / 4}, options);
     },
     "olen", 10, true, 0, false},
    {"Object2",
     [](const FileSpec& file, int frames, const MovieOptions& options) {
         MakeVrMovie(file, {ObjectNode{.columns = 4, .rows = frames / 4}}, options);
     },
     "olen", 12, true, 2},
    {"Panorama1",
     [](const FileSpec& file, int frames, const MovieOptions& options) {
         MakePanoramaMovie1(file, {.framesDown = frames}, options);
     },
     "olen", 10, true, 1},
    {"Panorama2",
     [](const FileSpec& file, int frames, const MovieOptions& options) {
         MakeVrMovie(file, {PanoramaNode{.framesDown = frames}}, options);
     },
     "vask", 12, false, 3},
};

// Found by GoogleTest through the argument's namespace. PrintToStringParamName turns this text
// into the test's name, so each name must be unique and hold only letters, digits and underscores.
void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// Checks the result up to its first sample, and answers how many tries its header took.
int CheckLayout(const Path& sourcePath, const Path& flatPath, const std::string& filler) {
    const std::string source = ToText(ReadFile(sourcePath));
    const Bytes file = ReadFile(flatPath);
    const auto sizeAt = [](const auto& bytes, std::size_t offset) {
        return LoadBigEndian<std::uint32_t>(reinterpret_cast<const Byte*>(&bytes.at(offset)));
    };
    const std::size_t header = sizeAt(file, 0);
    // The size stands in the four bytes before the type. The writer's reserve is expected to start
    // from the size of the source's movie header and to grow by half at each try: 700 gives 1050,
    // then 1575.
    std::size_t reserve = sizeAt(source, source.rfind("moov") - 4);
    int attempts = 0;
    do {
        reserve += reserve / 2;
        ++attempts;
    } while (reserve < header + 16);

    std::string expected = "free";
    // The 16 bytes demanded beyond the header are 8 for the pad's own size and type and 8 for
    // those of the sample data behind it. With a header of 1000 and a reserve of 1050 the pad is
    // 42 bytes: 8, then eight fillers of four characters, then 2 zeros.
    const std::size_t padSize = reserve - header - 8;
    for (std::size_t i = 0; i < (padSize - 8) / 4; ++i) expected += filler;
    expected.resize(padSize);  // what is left of the pad, and the size 0
    expected += "mdat" + std::string(16, '\0');
    EXPECT_EQ(ToText(std::span(file).subspan(4, 4)), "moov");
    EXPECT_EQ(sizeAt(file, header), padSize);
    EXPECT_EQ(ToText(std::span(file).subspan(header + 4, expected.size())), expected);

    std::istringstream offsets(
        Ffprobe({"-show_entries", "packet=pos", "-of", "csv=p=0", flatPath}));
    // The data atom's size and type end at the reserve and 16 zero bytes follow, so a reserve of
    // 1050 puts the first packet at 1066.
    EXPECT_EQ(std::ranges::min(std::vector(std::istream_iterator<std::size_t>(offsets), {})),
              reserve + 16);
    return attempts;
}

class WriterTest : public FlattenerTest, public testing::WithParamInterface<Writer> {
protected:
    // The source's frames are stored as one run, and the result's cannot be. So with enough of them
    // the new header is much larger than the old.
    void MakeSource(int frames) {
        GetParam().make(
            source_, frames,
            {.frameWidth = 8, .frameHeight = 4, .codecType = "raw "_cc, .hotSpotTrack = true});
        samples_ = GetParam().otherSamples + (GetParam().rebuildsHotSpots ? 2 : 1) * frames;
    }

    // The first half of the scale belongs to the header and the second to the samples. With a
    // total of 10 and two tries the steps are 1, 2, 3, 4, 3, 4, 5, so progress steps back for each
    // further try.
    [[nodiscard]] std::vector<Fixed> ExpectedFractions(int attempts) const {
        const int total = GetParam().progressTotal;
        const int half = total / 2;
        std::vector<int> steps = OneTo(half - 3);
        for (int i = 0; i < attempts; ++i) steps.insert(steps.end(), {half - 2, half - 1});
        steps.push_back(half);

        std::vector<Fixed> fractions{0};
        for (const int step : steps) fractions.push_back(step * kFixedOne / total);
        for (const int k : OneTo(samples_)) {
            // Runs on from the middle. The last sample, k == samples_, already gives kFixedOne,
            // and the closing call repeats it.
            fractions.push_back((samples_ + k) * kFixedOne / (2 * samples_));
        }
        fractions.push_back(kFixedOne);
        return fractions;
    }

    void CheckProgress(int attempts) {
        std::vector<Fixed> fractions;
        for (const ProgressLog::Call& call : log_.calls) {
            EXPECT_EQ(call.operation, ProgressOperation{1});
            EXPECT_NE(call.movie, nullptr);
            EXPECT_EQ(call.message, &call == &log_.calls.front()  ? ProgressMessage::Open
                                    : &call == &log_.calls.back() ? ProgressMessage::Close
                                                                  : ProgressMessage::Update);
            fractions.push_back(call.fraction);
        }
        EXPECT_EQ(fractions, ExpectedFractions(attempts));
    }

    // The image track is the first of the source.
    void CheckFrames() {
        // This writer puts the hot spots before the image, which swaps the two video streams of
        // the result.
        const bool hotSpotsFirst = GetParam().name == std::string("Panorama1");
        EXPECT_EQ(FrameChecksums(flatPath_, hotSpotsFirst ? "v:1" : "v:0"),
                  FrameChecksums(sourcePath_, "v:0"));
        EXPECT_EQ(FrameChecksums(flatPath_, hotSpotsFirst ? "v:0" : "v:1"),
                  FrameChecksums(sourcePath_, "v:1"));
    }

    ProgressLog log_{flattener_};
    int samples_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Flattener, WriterTest, testing::ValuesIn(kWriters),
                         testing::PrintToStringParamName());

TEST_P(WriterTest, WritesHeaderPadAndSamplesInPlaceOfAnOlderFile) {
    MakeSource(8);
    WriteFile(flatPath_, Bytes(100'000, 0xEE));
    ASSERT_OK(Flatten());
    EXPECT_EQ(CheckLayout(sourcePath_, flatPath_, GetParam().filler), 1);
    CheckProgress(1);
    CheckFrames();
    EXPECT_LT(std::filesystem::file_size(flatPath_), 100'000);
}

TEST_P(WriterTest, BuildsTheMovieAgainUntilItsHeaderFits) {
    MakeSource(800);
    ASSERT_OK(Flatten());
    const int attempts = CheckLayout(sourcePath_, flatPath_, GetParam().filler);
    EXPECT_GE(attempts, 2);
    CheckProgress(attempts);
    CheckFrames();
}

// The attempt that does not fit copies the sound to just behind its few samples, which is where the
// next attempt puts the end of its pad.
TEST_F(FlattenerTest, NothingOfAnAttemptThatDidNotFitShowsThroughThePad) {
    MakePanoramaMovie1(
        source_, {.framesDown = 2},
        WithSilentTracks(
            {.frameWidth = 8, .frameHeight = 4, .codecType = kRawCodec, .soundTrack = true}));
    TurnPreviewOff();
    ASSERT_OK(Flatten());
    EXPECT_EQ(CheckLayout(sourcePath_, flatPath_, "olen"), 2);
}

TEST_P(WriterTest, ACancelLeavesNoFileUnlessItComesWithTheClosingMessage) {
    MakeSource(4);
    const std::size_t calls = ExpectedFractions(1).size();
    // The opening call and steps 1 to half - 3 come before the file is touched: 3 calls for a
    // total of 10, 4 for a total of 12.
    const std::size_t callsBeforeTheFile = GetParam().progressTotal / 2 - 2;
    log_.stopWith = Result::DoesNotFit;  // must not be taken for the header's
    for (log_.stopAtCall = 1; log_.stopAtCall < calls; ++log_.stopAtCall) {
        SCOPED_TRACE(log_.stopAtCall);
        WriteFile(flatPath_, ToBytes("older"));
        log_.calls.clear();
        EXPECT_EQ(Flatten(), log_.stopWith);
        ASSERT_EQ(log_.calls.size(), log_.stopAtCall + 1);
        EXPECT_EQ(log_.calls.back().message, ProgressMessage::Close);
        EXPECT_EQ(std::filesystem::exists(flatPath_), log_.stopAtCall <= callsBeforeTheFile);
    }

    // The loop ends with stopAtCall equal to calls, so this run is stopped at the closing message
    // itself. The file stays whichever result the writer returns.
    log_.calls.clear();
    EXPECT_EQ(Flatten(), GetParam().heedsCloseAnswer ? log_.stopWith : Result::Ok);
    CheckFrames();
}

TEST_P(WriterTest, AFullDiskIsAFailureEvenAtTheLastByte) {
    MakeSource(8);
    ASSERT_OK(Flatten());
    const rlim_t size = std::filesystem::file_size(flatPath_);
    for (const rlim_t room : {rlim_t{0}, size / 2, size - 1}) {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit is lowered, since a process without privileges could not raise the
        // hard one again.
        const rlimit limited{room, usual.rlim_max};
        // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error instead.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        const Result result = Flatten();
        // Restored before the checks, so that the limit does not touch what the test itself
        // writes.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
        EXPECT_EQ(result, Result::DiskFull) << room;
        EXPECT_THAT(FileNames(), ElementsAre("source.mov"));
    }
}

TEST_P(WriterTest, NeverWritesOverItsSource) {
    MakeSource(4);
    const Bytes source = ReadFile(sourcePath_);
    EXPECT_EQ(ExportMovie(flattener_, sourcePath_, sourcePath_), Result::FileBusy);
    EXPECT_EQ(ReadFile(sourcePath_), source);
}

}  // namespace
}  // namespace movara::zarv

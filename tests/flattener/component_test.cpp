/*
 * Drives one opened flattener through its component calls and checks the codes, values and files
 * that come back. Most export tests make a source movie, export it to the fixture's flat path or
 * to a destination of their own, and look at what lies in the folder afterwards. The fixture opens
 * a fresh instance for each test, so a changed setting holds for the rest of that test and no
 * further. Files too outlast each step within a test, which is why some steps remove their output
 * before the next.
 */
#include "flattener/component.h"

#include <map>

#include "platform/data_handlers.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

using FlattenerComponentTest = FlattenerTest;

TEST_F(FlattenerComponentTest, HasExactlyTheseSelectorsWithTheirEntryWords) {
    // Read both ways: a number listed here must be answered and have this word, and a number not
    // listed must be refused. A selector added to the component needs its entry here.
    const std::map<int, std::uint32_t> words{
        {-4, 0xF0},   {-3, 0x2F0},    {-2, 0x3F0},    {-1, 0x3F0},   {129, 0x3FFF0},
        {132, 0xFF0}, {134, 0x3FFF0}, {136, 0xFFFF0}, {139, 0x3FF0}, {140, 0x3F0},
        {141, 0x3F0}, {142, 0x3F0},   {144, 0x3F0}};
    // The range runs well past the lowest and highest keys, -4 and 144, to catch a selector
    // answered by accident. For -4, CanDo gives 1 and the word is 0xF0; for 130, CanDo gives 0.
    for (int number = -200; number <= 400; ++number) {
        SCOPED_TRACE(number);
        const auto selector = static_cast<Selector>(number);
        EXPECT_EQ(CallComponent(flattener_.get(), Selector::CanDo, selector),
                  words.contains(number));
        if (words.contains(number)) {
            std::uint32_t word = 0;
            EXPECT_NE(kFlattenerTable.LookUpSelector(selector, &word), nullptr);
            EXPECT_EQ(word, words.at(number));
        } else {
            // Only unlisted selectors are really called, because the call passes no arguments.
            EXPECT_EQ(CallComponent(flattener_.get(), selector), ComponentResult(0x80008002));
        }
    }
}

TEST_F(FlattenerComponentTest, TellsItsVersionExtensionAndMediaType) {
    EXPECT_EQ(CallComponent(flattener_.get(), Selector::GetVersion), 0x00010007);
    // A value that is no right answer, so the call must write the code itself. The next call
    // likewise has to replace the "mov " left here.
    FourCC code = "????"_cc;
    EXPECT_EQ(CallComponent(flattener_.get(), Selector::GetFileExtension, &code), 0);
    EXPECT_EQ(code, "mov "_cc);
    EXPECT_EQ(CallComponent(flattener_.get(), Selector::GetSourceMediaType, &code), 0);
    EXPECT_EQ(code, FourCC::None);
}

TEST_F(FlattenerComponentTest, DoesNotOpenWithoutTheSystemVersion) {
    // The fixture's own instance is already open by now, so a second one is opened to meet the
    // missing attribute.
    controls::SetSystemAttribute("sysv"_cc, std::nullopt);
    EXPECT_EQ(Comp_OpenInstance(FlattenerComponent()), nullptr);
}

// Validity and the export's answer are separate: a movie of two nodes is not valid, yet its export
// answers Ok and writes nothing.
TEST_F(FlattenerComponentTest, TakesOnlyMoviesOfOneNodeAndLeavesTheActiveRangeAlone) {
    const struct {
        const char* name;
        std::function<void()> make;
        bool valid;
        Result result;
    } cases[] = {
        {"object 1", [&] { MakeObjectMovie1(source_); }, true, Result::Ok},
        {"object 2", [&] { MakeVrMovie(source_, {ObjectNode{}}); }, true, Result::Ok},
        {"panorama 1", [&] { MakePanoramaMovie1(source_); }, true, Result::Ok},
        {"panorama 2", [&] { MakeVrMovie(source_, {PanoramaNode{}}); }, true, Result::Ok},
        {"two nodes",
         [&] {
             MakeVrMovie(source_, {PanoramaNode{}, ObjectNode{.id = 2}});
         },
         false, Result::Ok},
        {"plain video",
         [&] {
             MakePanoramaMovie1(source_);
             const Path video = PathOf("video.mov");
             // Only the video track is copied. It goes through a second file because ffmpeg cannot
             // write the file that it is reading.
             Ffmpeg({"-i", sourcePath_, "-map", "0:v", "-c", "copy", video});
             std::filesystem::rename(video, sourcePath_);
         },
         false, Result::InvalidMovie},
    };
    const FileSpec destination = LocationOf("flat.mov");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.make();
        const OwnedMovie movie = LoadMovie(sourcePath_);
        ASSERT_OK(Movie_SetActiveRange(movie.get(), 70, 100));

        // Starts as the wrong answer, so a call that leaves it alone fails the test.
        bool valid = !test.valid;
        EXPECT_EQ(Exporter_Validate(flattener_.get(), movie.get(), nullptr, &valid), 0);
        EXPECT_EQ(valid, test.valid);
        EXPECT_EQ(Exporter_WriteFile(flattener_.get(), &destination, movie.get(), nullptr, 0, 0),
                  ToComponentResult(test.result));
        // Answers whether there was a file, and also clears the way for the next case.
        EXPECT_EQ(std::filesystem::remove(flatPath_), test.valid);

        std::array<Time, 2> range{};
        Movie_GetActiveRange(movie.get(), range.data(), &range[1]);
        EXPECT_THAT(range, ElementsAre(70, 100));
    }

    bool valid = true;
    EXPECT_EQ(Exporter_Validate(flattener_.get(), nullptr, nullptr, &valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(FlattenerComponentTest, WritesTheSameFileThroughAnyKindOfDataReference) {
    MakeVrMovie(source_, {ObjectNode{}});
    ASSERT_OK(Flatten());
    const Bytes expected = ReadFile(flatPath_);

    const OwnedMovie movie = LoadMovie(sourcePath_);
    const FileSpec other = LocationOf("other.mov");
    const auto write = [&](const OwnedBlock& reference, FourCC type) {
        return CodeOf(Exporter_WriteDataRef(flattener_.get(), reference.get(), type, movie.get(),
                                            nullptr, 0, 0));
    };
    ASSERT_OK(write(MakeAliasDataRef(other), kAliasDataRef));
    EXPECT_EQ(ReadFile(PathOf("other.mov")), expected);
    // Without this, the next comparison could pass on the file that the alias wrote.
    std::filesystem::remove(PathOf("other.mov"));

    ASSERT_OK(write(MakeBlock(BytesOfRecord(other)), kFileSpecDataRef));
    EXPECT_EQ(ReadFile(PathOf("other.mov")), expected);
    EXPECT_NE(write(MakeBlock(BytesOfRecord(other)), "none"_cc), Result::Ok);
}

TEST_F(FlattenerComponentTest, AsksForAPictureOnlyWhenAPanoramaGetsItsPreviewFromOne) {
    ChangeSetting(flattener_, {"VRWe"_cc, "IPre"_cc}, {1});
    MakePanoramaMovie1(source_);
    for (const char* name : {"sky.jpeg.bak", "sky.", "sky.txt"}) {
        WriteFile(PathOf(name), ToBytes("text"));
        controls::AnswerOpenFileDialogWith(PathOf(name));
        EXPECT_EQ(Flatten(), Result::Cancelled) << name;
        EXPECT_FALSE(std::filesystem::exists(flatPath_));
    }

    MakeVrMovie(source_, {ObjectNode{}});
    // No new answer was given to the dialog, so an object that asked for a picture would not end
    // in Ok.
    EXPECT_OK(Flatten());

    MakeVrMovie(source_, {PanoramaNode{}});
    EXPECT_EQ(Flatten(), Result::Cancelled);
    // The capital letters show that the extension's case does not matter.
    Ffmpeg({"-f", "lavfi", "-i", "color=red:40x20", "-frames:v", "1", PathOf("sky.PNG")});
    controls::AnswerOpenFileDialogWith(PathOf("sky.PNG"));
    EXPECT_OK(Flatten());

    // An answer refused above: the export succeeds only because, without a preview, no picture is
    // needed.
    controls::AnswerOpenFileDialogWith(PathOf("sky.txt"));
    TurnPreviewOff();
    EXPECT_OK(Flatten());
}

}  // namespace
}  // namespace movara::zarv

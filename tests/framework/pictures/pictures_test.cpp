/*
 * Records images into pictures, draws pictures into small pixel worlds and compares the colours,
 * and does the same for pictures taken from movies and for files drawn by importers. Record is the
 * common source: it draws while a recording is open and returns the picture that results. Lossy
 * codecs and scaling change colours slightly, so most comparisons allow a tolerance. Other tests
 * cut or change the bytes, make allocations fail or ask for too much work, and expect a definite
 * error.
 */
#include "platform/byte_order.h"
#include "platform/importers.h"
#include "platform/tracks.h"
#include "tests/framework/graphics/test_world.h"
#include "tests/framework/images/test_movie.h"

namespace movara {
namespace {

// 2 x 2 pixels: red, green / blue, white. The rows end at an odd offset.
const Bytes kDirectPicture = FromHex(
    "0000 0000000000020002 0011 02FF 0C00 FFFFFFFF 00000000 00000000 00020000 00020000 00000000"
    "0001 000A 800180017FFF7FFF"
    "009A 000000FF 8008 0000000000020002 0000 0004 00000000 00480000 00480000 0010 0020 0003 0008"
    "00000000 00000000 00000000 0000000000020002 0000000000020002 0040"
    "07 05FF0000FF0000  06 0200FF00FEFF  00 00FF");
// The same picture as three bytes a pixel, row after row without padding, which is how it is
// compared with the world.
const Bytes kDirectPixels = FromHex("FF0000 00FF00 0000FF FFFFFF");

// Makes room for the worst case of one extra byte for each 128 begun: 1000 bytes need at most
// 1008. The packer moves both pointers on, so the source must end exactly behind the input, and
// the destination tells the packed length. The count is passed in 16 bits, so the input must stay
// below 32,768 bytes.
Bytes Packed(const Bytes& bytes) {
    Bytes packed(bytes.size() + (bytes.size() + 127) / 128);
    const Byte* source = bytes.data();
    Byte* destination = packed.data();
    Gfx_PackRunLength(&source, &destination, static_cast<std::int16_t>(bytes.size()));
    EXPECT_EQ(source, bytes.data() + bytes.size());
    packed.resize(destination - packed.data());
    return packed;
}

// Draws the image into each of the places.
OwnedPicture Record(const TestImage& image, const Rect& frame, const std::vector<Rect>& places) {
    // The drawing calls need a target, and this one must stay as it is, since drawing belongs to
    // the picture while it is recorded.
    const TestWorld untouched(1, 1);
    OwnedPicture picture(Required(Gfx_BeginPictureRecording(&frame), Result::OutOfMemory));
    for (const Rect& place : places) {
        Check(Image_DecompressToPixels(image.data.data(), image.description.get(), untouched.Map(),
                                       nullptr, &place, TransferMode::DitherCopy, nullptr));
    }
    Check(Gfx_EndPictureRecording());
    Require(untouched.At(0, 0).red == 0, Result::BadParameter);
    return picture;
}

class PicturesTest : public FrameworkTest {
protected:
    OwnedInstance ImporterFor(const Bytes& content) {
        // The file's name has no extension, so nothing in it tells which kind of image the content
        // is.
        WriteFile(PathOf("picture"), content);
        const FileSpec location = LocationOf("picture");
        OwnedInstance importer;
        Check(Image_FindImporterForFile(&location, Out(importer)));
        return importer;
    }

    static Bytes AsPictureFile(std::span<const Byte> picture) {
        // A picture file begins with 512 bytes that are not part of the picture.
        Bytes file(512);
        file.insert(file.end(), picture.begin(), picture.end());
        return file;
    }
};

TEST_F(PicturesTest, RunsArePackedAndNeverOutgrowTheirBound) {
    // A run is one byte for its length and one for its value: FE repeats three times, FD four
    // times. Other bytes are copied behind a count less one, so 02 leads three of them. Two equal
    // bytes at the end gain nothing as a run and are copied.
    EXPECT_EQ(Packed(FromHex("AAAAAA 80002A AAAAAAAA 0101")), FromHex("FEAA 0280002A FDAA 010101"));
    // A run covers at most 128 bytes, so two of the 130 are left over and are copied behind a
    // count.
    EXPECT_EQ(Packed(Bytes(130, 7)), FromHex("8107 010707"));
    for (const int repeat : {1, 2, 3}) {
        Bytes bytes(1000);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 4 < std::size_t(repeat);
        EXPECT_LE(Packed(bytes).size(), 1008U);
    }
}

TEST_F(PicturesTest, ARecordedPictureHoldsTheImageUnchangedAndDrawsItInItsPlace) {
    const TestImage image = TestWorld::Quartered(32, 32).Compress(kJpegCodec);
    // The frame is 64 wide and 32 high and does not start at the origin. The image fills only its
    // right half.
    const OwnedPicture picture = Record(image, {10, 100, 42, 164}, {{10, 132, 42, 164}});

    const Bytes bytes = ToBytes(BytesOf(picture.get()));
    // The first two bytes hold the picture's size and the next eight its frame, as top, left,
    // bottom and right.
    EXPECT_EQ(LoadBigEndian<std::uint16_t>(bytes.data()), bytes.size());
    EXPECT_EQ(ToBytes(std::span(bytes).subspan(2, 8)), FromHex("000A 0064 002A 00A4"));
    EXPECT_FALSE(std::ranges::search(bytes, image.data).empty());
    EXPECT_FALSE(std::ranges::search(bytes, FromHex("00000056 6A706567")).empty());

    TestWorld world(32, 16);
    // Drawing at half size puts the image's left edge at column 16, so column 15 must still be
    // black and column 16 show the first quarter.
    ASSERT_OK(world.Render(MakeBlock(bytes).get()));
    EXPECT_THAT(world.At(15, 4), IsNearColour(kBlack, 0));
    EXPECT_THAT(world.At(16, 4), IsNearColour(kQuarterColours[0], 6));
    EXPECT_THAT(world.At(31, 15), IsNearColour(kQuarterColours[3], 6));
}

TEST_F(PicturesTest, DirectPixelsAreDrawn) {
    TestWorld world(2, 2);
    ASSERT_OK(world.Render(MakeBlock(kDirectPicture).get()));
    EXPECT_EQ(world.Pixels().rgb, kDirectPixels);
}

TEST_F(PicturesTest, ACutPictureIsRefusedAndNoChangedByteLeadsOutOfBounds) {
    const TestImage image = TestWorld::Quartered(2, 2).Compress(kRawCodec);
    const Bytes recorded = ToBytes(BytesOf(Record(image, {0, 0, 2, 2}, {{0, 0, 2, 2}}).get()));
    TestWorld world(3, 3);
    for (const Bytes& whole : {kDirectPicture, recorded}) {
        // Each shorter beginning of the picture, down to no bytes at all, must be reported as
        // damaged.
        for (std::size_t at = 0; at < whole.size(); ++at) {
            EXPECT_EQ(world.Render(MakeBlock(std::span(whole).first(at)).get()),
                      Result::DamagedImage);
            for (const Byte value : {0x00, 0x7F, 0x80, 0xFF}) {
                // Starts from a fresh copy each time, so exactly one byte differs from the whole
                // picture.
                const OwnedBlock changed = MakeBlock(whole);
                changed->address[at] = value;
                // The result is left unchecked, because a changed byte can still give a valid
                // picture. What counts is that drawing it stays within its blocks.
                world.Render(changed.get());
            }
        }
    }
}

TEST_F(PicturesTest, APictureCannotAskForEndlessWork) {
    const TestImage image = TestWorld(1, 1).Compress(kRawCodec);
    const Rect frame{0, 0, 1, 1};
    // A thousand drawings of one pixel make a small picture, yet drawing it is refused.
    EXPECT_EQ(TestWorld(1, 1).Render(Record(image, frame, std::vector(1000, frame)).get()),
              Result::LimitExceeded);
}

TEST_F(PicturesTest, NoFailedAllocationGivesAWrongPicture) {
    const TestWorld source = TestWorld::Quartered(32, 32);
    const Rect frame{0, 0, 32, 32};
    for (const FourCC codecType : {kJpegCodec, kPngCodec, kRawCodec}) {
        bool swept = false;
        // Lets the first allocation fail, then the second and so on. Once n is larger than the
        // number of allocations, the fault is still pending at the end, and that round must
        // succeed and draw the right picture.
        for (long n = 1; !swept; ++n) {
            // Created before the fault is set, so its own allocations are not counted.
            TestWorld world(21, 21);
            controls::FailAt(controls::Fault::Allocation, n);
            const Result result = CatchFailure([&] {
                return world.Render(Record(source.Compress(codecType, 24), frame, {frame}).get());
            });
            // Has to be asked before the reset, which clears the pending fault. The reset in turn
            // comes before the checks, so that they can allocate freely.
            swept = controls::IsFaultPending(controls::Fault::Allocation);
            controls::Reset();
            ASSERT_EQ(result, swept ? Result::Ok : Result::OutOfMemory) << n;
            if (swept) ExpectQuarters(world.Pixels(), 8);
        }
    }
}

// Each needs something else: the table of codes, a box behind the description, a palette.
TEST_F(PicturesTest, ATrackShowsItsFramesAsFfmpegDecodesThemInAnyOrderEvenWhenDisabled) {
    const std::pair<const char*, const char*> cases[] = {
        {"svq1", "yuv410p"}, {"libx264", "yuv444p"},   {"mpeg4", "yuv420p"},
        {"qtrle", "gray"},   {"rawvideo", "rgb555be"}, {"smc", "pal8"}};
    for (const auto& [codec, pixelFormat] : cases) {
        SCOPED_TRACE(codec);
        const Path path = PathOf(std::string(codec) + ".mov");
        // Makes six frames, each brighter than the one before by 20, so a neighbouring frame would
        // miss the tolerance of 8. The brightest value is 63 + 47 + 100 = 210, which still fits in
        // a byte. A key frame comes at least every fourth frame, so frames 3 and 5 may depend on
        // earlier ones.
        Ffmpeg({"-f", "lavfi", "-i", "color=gray:64x48:r=10:d=0.6,geq=lum=X+Y+20*N:cb=110:cr=140",
                "-c:v", codec, "-pix_fmt", pixelFormat, "-g", "4", "-bf", "0", path});
        const std::vector<DecodedFrame> expected = DecodeFrames(path);
        const OwnedMovie movie = LoadMovie(path);
        Track track = Movie_GetTrackByIndex(movie.get(), 1);
        ASSERT_OK(Track_SetEnabled(track, false));

        // Goes forward and then back to the start, so no picture may rely on the frame that was
        // decoded last.
        for (const int frame : {3, 5, 0}) {
            const Time time = Movie_GetTimeScale(movie.get()) * frame / 10;
            const OwnedPicture picture(Checked(Track_GetPictureAtTime(track, time)));
            TestWorld world(64, 48);
            ASSERT_OK(world.Render(picture.get()));
            EXPECT_LE(Difference(world.Pixels(), expected.at(frame)), 8) << frame;
        }
    }
}

TEST_F(PicturesTest, AMovieHasNoPictureOutsideItsTrackOrAtTheEndOfAnEndlessChain) {
    const TestImage image = TestWorld(1, 1).Compress(kRawCodec);
    std::vector frames(1000, TestFrame{image.data, SampleFlags::DifferenceFrame});
    // Only the first frame is a key frame, so frame n needs n + 1 frames decoded: 101 of them are
    // accepted and 1000 are too many. Frame 1000 would start where the track ends.
    frames.front().flags = SampleFlags::KeyFrame;
    WriteTestMovie(PathOf("chain.mov"), image.description.get(), frames);
    const OwnedMovie movie = LoadMovie(PathOf("chain.mov"));

    const std::pair<int, Result> cases[] = {
        {100, Result::Ok}, {999, Result::LimitExceeded}, {1000, Result::BadTime}};
    for (const auto& [frame, result] : cases) {
        const OwnedPicture picture(Movie_GetPictureAtTime(movie.get(), frame * kTestFrameDuration));
        // Read straight after the call, before another movie call can replace the error.
        EXPECT_EQ(Movie_GetLastError(), result);
        EXPECT_EQ(picture != nullptr, result == Result::Ok);
    }
}

TEST_F(PicturesTest, AnImporterDrawsAnyPartOfEachKindOfFile) {
    const TestWorld source = TestWorld::Quartered(64, 32);
    const TestImage png = source.Compress(kPngCodec);
    const Rect frame{5, 7, 37, 71};
    for (const Bytes& content : {source.Compress(kJpegCodec).data, png.data,
                                 AsPictureFile(BytesOf(Record(png, frame, {frame}).get()))}) {
        const OwnedInstance importer = ImporterFor(content);
        Rect bounds;
        OwnedBlock description;
        ASSERT_OK(Image_GetImporterBounds(importer.get(), &bounds));
        ASSERT_OK(Image_GetImporterDescription(importer.get(), Out(description)));
        // The picture's frame starts at 5 and 7, but the importer gives bounds like those of the
        // other two files.
        EXPECT_EQ(bounds, source.Bounds());
        EXPECT_EQ(ImageDescriptionOf(description.get()).width, 64);

        const TestWorld world(64, 32);
        ASSERT_OK(Image_SetImporterPort(importer.get(), world.World(), nullptr));
        ASSERT_OK(Image_DrawWithImporter(importer.get()));
        ExpectQuarters(world.Pixels(), 6);

        // The source part lies wholly in the last quarter. Its target ends before row and column
        // 4, so the pixel there must keep the first quarter's colour from the drawing before.
        const Rect bottomRight{20, 36, 32, 64}, corner{0, 0, 4, 4};
        ASSERT_OK(Image_SetImporterSourceRect(importer.get(), &bottomRight));
        ASSERT_OK(Image_SetImporterDestRect(importer.get(), &corner));
        ASSERT_OK(Image_DrawWithImporter(importer.get()));
        EXPECT_THAT(world.At(0, 0), IsNearColour(kQuarterColours[3], 6));
        EXPECT_THAT(world.At(4, 4), IsNearColour(kQuarterColours[0], 6));
    }
}

TEST_F(PicturesTest, NoImporterTakesAnotherFileOrAVastImage) {
    EXPECT_THROWS_CODE(ImporterFor({}), Result::UnsupportedImage);
    EXPECT_THROWS_CODE(ImporterFor(Bytes(2000, 'x')), Result::UnsupportedImage);
    // The first bytes are enough to choose an importer, so a file that ends there is damaged and
    // not unsupported.
    EXPECT_THROWS_CODE(ImporterFor(FromHex("FFD8FFE0")), Result::DamagedImage);
    // The header announces 28,672 pixels each way and no image data follows, so the size alone
    // must lead to the refusal.
    EXPECT_THROWS_CODE(ImporterFor(FromHex("89504E470D0A1A0A 0000000D49484452 00007000 00007000")),
                       Result::LimitExceeded);
}

}  // namespace
}  // namespace movara

/*
 * Puts small pictures through each codec and checks the pixels that come back. A TestWorld holds
 * pixels and compresses them to a TestImage, which is a description block plus data; a world then
 * decompresses that image, often after Edit has changed the description to contradict the data.
 * Some tests also write the data to a movie file, so that FFmpeg or the framework's own track
 * drawing reads the same bytes. Lossy codecs are judged by the colours of the four quarters within
 * a tolerance, lossless ones by a difference of 0 from the source.
 */
#include <fstream>
#include <random>

#include "platform/tracks.h"
#include "tests/framework/graphics/test_world.h"
#include "tests/framework/images/test_movie.h"

namespace movara {
namespace {

// One codec at one depth. A tolerance of 0 marks a codec that has to give back the source exactly.
struct CodecCase {
    FourCC codecType;
    std::int16_t depth;
    int tolerance;
};

constexpr CodecCase kCodecs[] = {{kJpegCodec, 24, 6},
                                 {kPngCodec, 24, 0},
                                 {kRawCodec, 24, 0},
                                 {kRawCodec, 32, 0},
                                 {kVectorQuantiserCodec, 24, 12}};

// The image is const but the block it points to is not, so a write here changes what the next
// Decompress is told. The reference points into the block and must not be kept once the block
// could move.
ImageDescription& Edit(const TestImage& image) {
    return *reinterpret_cast<ImageDescription*>(image.description->address);
}

TestWorld Noise(int width, int height) {
    std::minstd_rand random;
    // Drops the low 8 bits of the random number and turns the parity of the rest into 0 or 255:
    // 0x300 becomes 3 and gives 255, 0x200 becomes 2 and gives 0. The generator has its default
    // seed, so each run makes the same picture.
    const auto extreme = [&] { return static_cast<int>(random() >> 8) % 2 * 255; };
    TestWorld world(width, height);
    world.Paint([&](int, int) { return Colour{extreme(), extreme(), extreme()}; });
    return world;
}

class ImagesTest : public FrameworkTest {
protected:
    // Each call replaces image.mov with a movie of this one frame. If FFmpeg decodes no frame,
    // at(0) throws and the test fails there.
    DecodedFrame DecodedByFfmpeg(const TestImage& image) {
        WriteTestMovie(PathOf("image.mov"), image.description.get(), {{image.data}});
        return DecodeFrames(PathOf("image.mov")).at(0);
    }
};

TEST_F(ImagesTest, WhatEachCodecWritesIsReadByFfmpegAndByTheFramework) {
    // At 24 bits a row of 61 pixels takes 183 bytes, an odd number.
    const TestWorld source = TestWorld::Quartered(61, 47);  // rows that need padding
    for (const auto& [codecType, depth, tolerance] : kCodecs) {
        SCOPED_TRACE(ToText(codecType) + std::to_string(depth));
        const TestImage image = source.Compress(codecType, depth);
        EXPECT_EQ(Edit(image).depth, depth);
        TestWorld decoded(61, 47);
        ASSERT_OK(decoded.Decompress(image));
        // The framework's decoder and FFmpeg have to meet the same tolerance, so an encoder and
        // decoder that share a mistake do not pass.
        for (const DecodedFrame& frame : {decoded.Pixels(), DecodedByFfmpeg(image)}) {
            ExpectQuarters(frame, tolerance);
            if (tolerance == 0) {
                EXPECT_EQ(Difference(frame, source.Pixels()), 0);
            }
        }
    }
}

TEST_F(ImagesTest, NoiseAtTheBestQualityFitsTheWorstCase) {
    // Random extremes in every channel leave a codec almost nothing to save, so the output comes
    // near the largest it can be. The side of 17 is one pixel more than two JPEG blocks of 8,
    // which makes a third block necessary.
    for (const CodecCase& codec : kCodecs) {
        for (const int side : {1, 17, 200}) {
            EXPECT_NO_THROW((void)Noise(side, side).Compress(codec.codecType, 0, kLosslessQuality))
                << ToText(codec.codecType) << side;
        }
    }
}

TEST_F(ImagesTest, ALowerQualityGivesASmallerImage) {
    TestWorld source(96, 96);
    ASSERT_OK(source.CopyFrom(Noise(24, 24)));
    for (const FourCC codecType : {kJpegCodec, kVectorQuantiserCodec}) {
        std::size_t smaller = 0;
        for (const Quality quality :
             {kMinQuality, kLowQuality, kNormalQuality, kHighQuality, kMaxQuality}) {
            const std::size_t size = source.Compress(codecType, 0, quality).data.size();
            // The exchange hands over the previous size and stores the new one, so each quality is
            // compared with the one before it. The first is compared with 0 and only has to be
            // non-empty. The list must stay in rising order of quality.
            EXPECT_GT(size, std::exchange(smaller, size)) << ToText(codecType) << quality;
        }
    }
}

// Loading libavcodec costs more than a whole export of a small movie.
TEST_F(ImagesTest, JpegAloneNeverLoadsTheCodecLibrary) {
    // Linux lists each mapped file with its path in /proc/self/maps, so a loaded library shows up
    // there by name.
    const auto isLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            if (line.find("libmovara-avcodec") != std::string::npos) return true;
        }
        return false;
    };
    if (isLoaded()) GTEST_SKIP() << "An earlier test in this process has loaded it";

    const TestWorld source = TestWorld::Quartered(40, 30);
    const TestImage image = source.Compress(kJpegCodec);
    // Both frames hold the same JPEG, so the quarters expected below do not depend on which of
    // them is shown at the time asked for.
    WriteTestMovie(PathOf("jpeg.mov"), image.description.get(), {{image.data}, {image.data}});
    const OwnedMovie movie = LoadMovie(PathOf("jpeg.mov"));
    const OwnedPicture picture(
        Checked(Track_GetPictureAtTime(Movie_GetTrackByIndex(movie.get(), 1), kTestFrameDuration)));
    TestWorld drawn(40, 30);
    ASSERT_OK(drawn.Render(picture.get()));
    ExpectQuarters(drawn.Pixels(), 8);
    // Asked last, so that compressing, writing, loading and drawing are all covered.
    EXPECT_FALSE(isLoaded());
}

TEST_F(ImagesTest, ABufferThatIsTooSmallIsNotWritten) {
    const TestWorld source(8, 8);
    Bytes data(100);
    // At 3 bytes a pixel, 8 by 8 pixels need 192 bytes, but the limit passed in is the buffer's
    // 100.
    EXPECT_EQ(
        Image_CompressPixels(source.Map(), &source.Bounds(), 0, 0, kRawCodec, kAnyCodec, nullptr, 0,
                             data.size(), nullptr, nullptr, MakeBlock().get(), data.data()),
        Result::LimitExceeded);
}

TEST_F(ImagesTest, ACodecThatIsNotThereIsNamedAsSuch) {
    TestWorld world(8, 8);
    EXPECT_THROWS_CODE((void)world.Compress("none"_cc), Result::CodecNotFound);
    const TestImage image = world.Compress(kRawCodec);
    // Only the codec type changes and the data stays good, so the failed search for a codec is
    // what decides the result.
    Edit(image).header.dataFormat = "none"_cc;
    EXPECT_EQ(world.Decompress(image), Result::CodecNotFound);
}

TEST_F(ImagesTest, TheListNamesEveryCodecThatCompresses) {
    OwnedCodecList list;
    ASSERT_OK(Image_ListCodecNames(Out(list), false));
    // The five rows of kCodecs name four different codecs, as raw stands there at two depths.
    ASSERT_EQ(list->count, 4);
    EXPECT_EQ(std::string_view(list->names[0].name.data(), list->names[0].nameLength), "JPEG");
    for (const CodecName& name : std::span(list->names, list->count)) {
        EXPECT_NO_THROW((void)TestWorld(8, 8).Compress(name.codecType));
    }
}

TEST_F(ImagesTest, AJpegIsDrawnSmallOrInPartWithoutItsFullSizeInMemory) {
    const TestImage image = TestWorld::Quartered(256, 128).Compress(kJpegCodec);
    TestWorld corner(16, 16), small(64, 32), uneven(27, 13);
    // The order is top, left, bottom, right. Rows 80 to 119 and columns 8 to 99 lie wholly in the
    // bottom left quarter, which starts at row 64 and ends before column 128.
    const Rect bottomLeft{80, 8, 120, 100};
    ASSERT_OK(corner.Decompress(image, &bottomLeft));
    EXPECT_THAT(corner.At(15, 0), IsNearColour(kQuarterColours[2], 6));

    // Leaves 8192 bytes in the second pool, while the whole picture at 3 bytes a pixel would take
    // 256 * 128 * 3 = 98,304. The small world is exactly a quarter of the picture's width and
    // height; the uneven one is no whole fraction of it.
    controls::SetFreeMemory(0, 64 * 32 * 4);
    for (TestWorld* world : {&small, &uneven}) {
        ASSERT_OK(world->Decompress(image));
        ExpectQuarters(world->Pixels(), 6);
    }
}

TEST_F(ImagesTest, DamagedImagesAreRefusedInSilence) {
    TestWorld world = Noise(256, 256);
    // Codec libraries tend to print their complaints to stderr. An ASSERT inside the loop would
    // return with the capture still running.
    testing::internal::CaptureStderr();
    for (const CodecCase& codec : kCodecs) {
        SCOPED_TRACE(ToText(codec.codecType));
        const TestImage image = world.Compress(codec.codecType, codec.depth);
        Edit(image).width = Edit(image).height = 30000;
        EXPECT_EQ(world.Decompress(image), Result::LimitExceeded);
        // Raw pixels carry no frame size of their own that could contradict the description, so
        // raw is left out here.
        if (codec.codecType != kRawCodec) {
            Edit(image).width = Edit(image).height = 1;  // much less than the frame holds
            EXPECT_EQ(world.Decompress(image), Result::DamagedImage);
        }
        Edit(image).width = Edit(image).height = 256;
        // The true size is back, so the length alone is wrong now. The data itself stays whole,
        // and the decoder has to keep to the length in the description.
        for (const std::size_t size : {image.data.size() / 2, std::size_t{3}, std::size_t{0}}) {
            Edit(image).dataSize = size;
            EXPECT_EQ(world.Decompress(image), Result::DamagedImage) << size;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ImagesTest, AProgressiveJpegIsDrawnUnlessItsScansNeverEnd) {
    TestWorld world(8, 8);
    for (const auto& [scans, result] : {std::pair{10, Result::Ok}, {100, Result::LimitExceeded}}) {
        // One grey block: the quantisers, the frame, a table of one code, and the scans.
        std::string digits = "FFD8 FFDB004300" + std::string(128, '1') +
                             "FFC2000B080008000801011100 FFC400140001" + std::string(32, '0');
        // Each further scan adds a few bytes to the file but another pass over the picture to the
        // work.
        for (int i = 0; i < scans; ++i) digits += "FFDA0008010100000000 7F";
        // The compressed world supplies a valid description. Its data is then replaced, and
        // dataSize has to follow.
        TestImage image = world.Compress(kJpegCodec);
        image.data = FromHex(digits + "FFD9");
        Edit(image).dataSize = image.data.size();
        EXPECT_EQ(world.Decompress(image), result);
    }
    // The refused image comes second, so this also shows that the refusal left the grey block of
    // the first one in place.
    EXPECT_THAT(world.At(4, 4), IsNearColour(Colour{128, 128, 128}, 0));
}

TEST_F(ImagesTest, ASequenceScalesAndMovesTheDescribedPixelsOfAWorld) {
    for (const std::int16_t depth : {16, 32}) {
        TestWorld source(40, 20, depth), destination(30, 10);
        ASSERT_OK(source.CopyFrom(TestWorld::Quartered(40, 20)));
        const OwnedBlock description = MakeBlock();
        // The description covers the world's pixels as they lie in memory, so the sequence below
        // is fed from that memory with no compressing in between.
        ASSERT_OK(Image_DescribePixels(source.Map(), description.get()));
        const Rect place{0, 10, 10, 30};
        Matrix matrix;
        // The 40 by 20 source is halved and moved 10 to the right, so column 0 lands on 10 and
        // column 40 on 30. Column 9 stays black, and (29, 9) is the last pixel covered.
        Math_MatrixFromRects(&matrix, &source.Bounds(), &place);

        OwnedDecodeSequence sequence;
        ASSERT_OK(Image_StartDecodeSequence(Out(sequence), description.get(), destination.World(),
                                            nullptr, nullptr, &matrix, TransferMode::Copy, nullptr,
                                            0, kMaxQuality, kAnyCodec));
        ASSERT_OK(Image_DecodeSequenceFrame(sequence.get(), Gfx_GetPixelsAddress(source.Map()),
                                            ImageDescriptionOf(description.get()).dataSize, 0,
                                            nullptr, nullptr));
        EXPECT_THAT(destination.At(9, 0), IsNearColour(kBlack, 0));
        EXPECT_THAT(destination.At(10, 0), IsNearColour(kQuarterColours[0], 8));
        EXPECT_THAT(destination.At(29, 9), IsNearColour(kQuarterColours[3], 8));
    }
}

TEST_F(ImagesTest, ConvertedRawFramesShowTheSamePixels) {
    const TestWorld source = TestWorld::Quartered(7, 6);
    for (const std::int16_t depth : {24, 32}) {
        const TestImage raw = source.Compress(kRawCodec, depth);
        TestImage converted;
        OwnedFormatConversion conversion;
        ASSERT_OK(Image_BeginFormatConversion(Out(conversion), raw.description.get(),
                                              kBottomUpRawCodec, Out(converted.description),
                                              nullptr, 0));
        Byte* frame = nullptr;
        std::uint32_t size = 0;
        ASSERT_OK(Image_ConvertFrameFormat(conversion.get(), raw.data.data(), raw.data.size(),
                                           &frame, &size));
        // The frame belongs to the conversion, so its bytes are copied before it is handed back.
        converted.data.assign(frame, frame + size);
        Image_FreeConvertedFrame(conversion.get(), frame);

        TestWorld decoded(7, 6);
        ASSERT_OK(decoded.Decompress(converted));
        EXPECT_EQ(Difference(decoded.Pixels(), source.Pixels()), 0);
        EXPECT_EQ(Difference(DecodedByFfmpeg(converted), source.Pixels()), 0);
    }
}

}  // namespace
}  // namespace movara

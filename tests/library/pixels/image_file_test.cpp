#include "library/pixels/image_file.h"

#include "library/pixels/tiled_pixels.h"
#include "platform/byte_order.h"
#include "platform/pictures.h"
#include "tests/library/pixels/test_pixels.h"
#include "tests/support/memory_stream.h"

namespace movara::zarv {
namespace {

// Runs of equal pixels in the even rows, none in the odd ones.
Pixel Mottled(int row, int column) {
    const int n = row % 2 == 0 ? column / 9 : column;
    return PixelOf(n * 7 + row, n * 13, n * 29 + row * 3, 0xFF);
}

// Run-length packed bytes that are all the same, in runs of at most 128.
Bytes PackedRun(Byte value, int count) {
    Bytes packed;
    for (; count > 0; count -= 128) {
        packed.push_back(static_cast<Byte>(1 - std::min(count, 128)));
        packed.push_back(value);
    }
    return packed;
}

class ImageFileTest : public FrameworkTest {
protected:
    void Write(CPixels& pixels, PixelProgressProc progressProc = nullptr) {
        file_.CreateFile(FourCC::None, kPictureType, Script::System);
        file_.WritePixels(progressProc, pixels);
    }

    template <typename PixelAt>
    void Write(int width, int height, PixelAt pixelAt) {
        CGWorld world(BoundsOfSize(width, height));
        Paint(world, pixelAt);
        Write(world);
    }

    void StoreThumbnail(Block picture) {
        file_.CreateResourceFork(FourCC::None, kPictureType, Script::System);
        ASSERT_OK(file_.PutResource(kPictureType, 128, picture));
    }

    static std::pair<int, int> SizeOf(const CImageFile& file) {
        return {file.GetScaledWidth(), file.GetScaledHeight()};
    }

    const Path path_ = PathOf("image.pct");
    CImageFile file_{LocationOf("image.pct")};
};

TEST_F(ImageFileTest, WritesTheseBytes) {
    Write(5, 1, All(PixelOf(0x11, 0x22, 0x33, 0x44)));

    Bytes expected = ToBytes("PICT");
    expected.resize(512);
    const Bytes picture = FromHex(
        "0084 0000 0000 0001 0005  0011 02FF  0C00 FFFFFFFF 00000000 00000000 00050000 00010000"
        "00000000  0001 000A 8001 8001 7FFF 7FFF"
        "009A 000000FF 8014 0000 0000 0001 0005 0000 0004 00000000 00480000 00480000"
        "0010 0020 0003 0008 00000000 00000000 00000000"
        "0000 0000 0001 0005  0000 0000 0001 0005  0040"
        "06 FC11 FC22 FC33  00  00FF");
    expected.insert(expected.end(), picture.begin(), picture.end());
    EXPECT_EQ(ReadFile(path_), expected);
    EXPECT_EQ(ToBytes(BytesOf(file_.ReadPicture().get())), picture);
    EXPECT_EQ(file_.GetForkRef(), kClosedFile);

    // Two such rows end at an even offset, and so need no zero before the end.
    Write(5, 2, All(PixelOf(0x11, 0x22, 0x33, 0x44)));
    const Bytes twoRows = ReadFile(path_);
    ASSERT_EQ(twoRows.size(), 650U);
    EXPECT_EQ(LoadBigEndian<std::uint16_t>(&twoRows[512]), 138);
    EXPECT_EQ(Bytes(twoRows.begin() + 634, twoRows.end()),
              FromHex("06 FC11 FC22 FC33  06 FC11 FC22 FC33  00FF"));
}

// The planes of a row are packed 32,767 bytes at a time, so at 13,334 pixels the first piece ends
// 6,099 bytes into the blue plane, and that run starts again in the second piece.
TEST_F(ImageFileTest, WiderRowsHaveLongerLengthsAndArePackedInPieces) {
    constexpr std::size_t kFirstRow = 634;
    constexpr Byte kRed = 0x11, kGreen = 0x22, kBlue = 0x33;
    const struct {
        int width;
        Bytes length;
        std::vector<std::pair<Byte, int>> runs;
    } cases[] = {
        {62, {0x06}, {{kRed, 62}, {kGreen, 62}, {kBlue, 62}}},
        {63, {0x00, 0x06}, {{kRed, 63}, {kGreen, 63}, {kBlue, 63}}},
        {13'334, {0x02, 0x76}, {{kRed, 13'334}, {kGreen, 13'334}, {kBlue, 6'099}, {kBlue, 7'235}}}};
    for (const auto& [width, length, runs] : cases) {
        Write(width, 1, All(PixelOf(kRed, kGreen, kBlue)));
        Bytes row = length;
        for (const auto& [value, count] : runs) {
            std::ranges::copy(PackedRun(value, count), std::back_inserter(row));
        }
        const Bytes bytes = ReadFile(path_);
        ASSERT_GE(bytes.size(), kFirstRow + row.size());
        EXPECT_EQ(Bytes(bytes.begin() + kFirstRow, bytes.begin() + kFirstRow + row.size()), row)
            << width;
    }
}

TEST_F(ImageFileTest, ReadsBackThroughTheImporterAtAnyWidth) {
    for (const int width : {1, 62, 63, 13'334}) {
        Write(width, 4, Mottled);
        const Bytes bytes = ReadFile(path_);
        EXPECT_EQ(LoadBigEndian<std::uint16_t>(&bytes[512]), (bytes.size() - 512) % 65536);
        EXPECT_TRUE(Shows(*file_.MakeImage(width, 4), Mottled)) << width;
    }
}

TEST_F(ImageFileTest, ReadsBackThroughFfmpegAlsoFromTiles) {
    MemoryStream stream;
    for (const int width : {63, 300}) {
        CTiledPixels tiles(0, BoundsOfSize(width, 70), 32, stream);
        Paint(tiles, Mottled);
        Write(tiles, RowCalls::Start());
        EXPECT_EQ(RowCalls::seen, (RowCalls::List{{70, 1}, {0, 1}, {0, 32}, {0, 63}, {-1, 0}}));

        const DecodedFrame frame = DecodeFrames(path_).at(0);
        ASSERT_EQ(BoundsOfSize(frame.width, frame.height), tiles.GetBounds());
        EXPECT_TRUE(Shows(tiles, [&](int y, int x) {
            const Colour colour = frame.At(x, y);
            return PixelOf(colour.red, colour.green, colour.blue, 0xFF);
        }));
    }
}

TEST_F(ImageFileTest, AFailedWriteLeavesTheForkAsItWasFound) {
    CGWorld shallow(BoundsOfSize(8, 8), 16);
    EXPECT_THROWS_CODE(Write(shallow), Result::BadParameter);
    EXPECT_THROWS_CODE(Write(22'000, 2, Mottled), Result::LimitExceeded);
    EXPECT_EQ(file_.GetForkRef(), kClosedFile);

    CGWorld world(BoundsOfSize(8, 8));
    file_.OpenDataFork(Permission::ReadWrite);
    EXPECT_THROWS_CODE(file_.WritePixels(RowCalls::Start(2), world), Result::Stopped);
    EXPECT_EQ(file_.GetPosition(), 634);
}

TEST_F(ImageFileTest, TakesTheSizeFromTheHeaderThatThePictureHas) {
    const auto read = [&](std::string_view picture, std::size_t fileSize) {
        Bytes bytes = FromHex(picture);
        bytes.insert(bytes.begin(), 512, 0);
        bytes.resize(fileSize);
        WriteFile(path_, bytes);
        return CatchFailure([&] { file_.ReadPicture(); });
    };
    const auto plain = "0000 0001 0002 000B 0016 0011 02FF 0C00 FFFF";
    const auto extended =
        "0000 0001 0002 000B 0016 0011 02FF 0C00 FFFE 0000 00900000 00900000"
        "0000 0000 0014 0028";
    EXPECT_OK(read(plain, 530));
    EXPECT_EQ(SizeOf(file_), std::pair(20, 10));
    EXPECT_OK(read(extended, 552));
    EXPECT_EQ(SizeOf(file_), std::pair(40, 20));

    for (const int size : {0, 511, 521, 529, 547}) {
        EXPECT_EQ(read(extended, size), Result::DamagedImage) << size;
    }
}

TEST_F(ImageFileTest, TheStreamFormCarriesTheSizeAndRefusesOldVersions) {
    Write(5, 3, Mottled);
    MemoryStream stream;
    file_.WriteToStream(stream);
    const auto readWithVersion = [&](std::int16_t version) {
        stream.SetPosition(-6, SeekOrigin::End);
        stream.WriteValue(version);
        EXPECT_EQ(stream.ReadValue<std::int16_t>(), 5);
        stream.SetPosition(0, SeekOrigin::Start);
        EXPECT_EQ(stream.ReadValue<FourCC>(), "picf"_cc);
        return CImageFile::NewFromStream(stream);
    };
    EXPECT_EQ(SizeOf(*readWithVersion(1)), std::pair(5, 3));
    EXPECT_EQ(SizeOf(CImageFile(*readWithVersion(2))), std::pair(5, 3));
    EXPECT_THROWS_CODE(readWithVersion(0), Result::BadStreamVersion);
    EXPECT_THROWS_CODE(readWithVersion(-1), Result::BadStreamVersion);
}

TEST_F(ImageFileTest, AThumbnailOfTheFileHasALongerSideOf128OrTheScaleAskedFor) {
    const struct {
        int width, height;
        double scale, scaleUsed;
        Rect bounds;
    } cases[] = {{300, 200, 0, 128.0 / 300, {0, 0, 85, 128}},
                 {200, 300, 0, 128.0 / 300, {0, 0, 128, 85}},
                 {256, 256, 0, 0.5, {0, 0, 128, 128}},
                 {300, 200, 0.25, 0.25, {0, 0, 50, 75}}};
    for (auto [width, height, scale, scaleUsed, bounds] : cases) {
        Write(width, height, All(PixelOf(10, 120, 230)));
        const auto thumbnail = file_.MakeThumbnail(scale);
        EXPECT_EQ(thumbnail->GetBounds(), bounds);
        EXPECT_EQ(scale, scaleUsed);
        EXPECT_THAT(ColourAt(*thumbnail, 49, 74), IsNearColour(Colour{10, 120, 230}, 1));
    }
}

TEST_F(ImageFileTest, AStoredThumbnailIsPreferredUnlessItIsDamaged) {
    Write(80, 60, All(PixelOf(255, 0, 0)));
    const OwnedBlock red = file_.ReadPicture();
    Write(320, 160, All(PixelOf(0, 0, 255)));
    StoreThumbnail(red.get());

    double scale = 0;
    auto thumbnail = file_.MakeThumbnail(scale);
    EXPECT_EQ(thumbnail->GetBounds(), BoundsOfSize(80, 60));
    EXPECT_EQ(scale, 0.25);
    thumbnail = file_.MakeThumbnail(scale);
    EXPECT_EQ(thumbnail->GetBounds(), BoundsOfSize(80, 40));
    EXPECT_THAT(ColourAt(*thumbnail, 39, 79), IsNearColour(Colour{255, 0, 0}, 1));

    for (const std::size_t size : {200, 9}) {
        ASSERT_OK(Mem_SetBlockSize(red.get(), size));
        StoreThumbnail(red.get());
        scale = 0;
        thumbnail = file_.MakeThumbnail(scale);
        EXPECT_EQ(thumbnail->GetBounds(), BoundsOfSize(128, 64));
        EXPECT_THAT(ColourAt(*thumbnail, 0, 0), IsNearColour(Colour{0, 0, 255}, 1));
    }
    EXPECT_EQ(Res_GetCurrentFile(), 0);
}

TEST_F(ImageFileTest, OnlyAPictureFileCanBeImported) {
    Write(3, 2, Mottled);
    WriteFile(PathOf("notes.txt"), ToBytes("no picture"));
    EXPECT_TRUE(CImageFile::CanImport(file_.GetFileSpec()));
    EXPECT_FALSE(CImageFile::CanImport(LocationOf("notes.txt")));
    EXPECT_THROWS_CODE(CImageFile::CanImport(LocationOf("missing.jpg")), Result::FileNotFound);
    EXPECT_THROWS_CODE(CGraphic{LocationOf("notes.txt")}, Result::UnsupportedImage);

    CImageFile fresh(file_.GetFileSpec());
    EXPECT_EQ(fresh.GetBounds(), BoundsOfSize(3, 2));
    CGWorld world(BoundsOfSize(3, 2));
    fresh.DrawInto(world);
    EXPECT_TRUE(Shows(world, Mottled));
}

TEST_F(ImageFileTest, AGraphicMeasuresAndDrawsAtItsScale) {
    Write(101, 75, Mottled);
    CGraphic graphic(file_.GetFileSpec(), 0.5);
    EXPECT_EQ(graphic.GetBounds(), BoundsOfSize(50, 37));

    CGWorld world(BoundsOfSize(100, 74));
    const DrawingScope drawing(world);
    graphic.Draw(graphic.GetBounds(), world.GetBounds());
    EXPECT_TRUE(Shows(world, Mottled));

    Block cached = graphic.GetDescription(true);
    const OwnedBlock own(graphic.GetDescription(false));
    EXPECT_EQ(graphic.GetDescription(true), cached);
    EXPECT_NE(own.get(), cached);
    EXPECT_EQ(ImageDescriptionOf(cached).width, 101);
}

}  // namespace
}  // namespace movara::zarv

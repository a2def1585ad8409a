/*
 * Drives the standard compressor component through its settings and through whole sequences of
 * painted pictures. Settings are checked as stored atoms, as readable text and after a refused
 * load. For sequences, UseMotionCodec() picks a codec that makes difference frames, and Compress()
 * paints each picture into one shared offscreen world, encodes it and returns copies of the
 * frames. Because the same picture number paints the same pixels, two runs can be compared byte
 * for byte.
 */
#include "platform/compressor.h"

#include <cmath>

#include "tests/support/framework_test.h"

namespace movara {
namespace {

using testing::ElementsAre;

class CompressorTest : public FrameworkTest {
protected:
    struct Frame {
        Bytes data;
        SampleFlags flags;

        bool operator==(const Frame&) const = default;
    };

    CompressorTest() {
        // The order is top, left, bottom, right: 48 rows of 64 pixels, the limits that Paint()
        // relies on.
        const Rect bounds{0, 0, 48, 64};
        Check(Gfx_NewOffscreenWorld(Out(world_), 32, &bounds, nullptr, nullptr, 0));
    }

    static OwnedInstance Open() {
        return OwnedInstance(Required(Comp_OpenDefault(kCompressorType, kCompressorSubtype)));
    }

    // Only an address is handed over, so the type of the value must be the one that the setting
    // expects.
    template <typename Value>
    void Set(FourCC setting, const Value& value) {
        Check(Compress_SetSetting(compressor_.get(), setting, &value));
    }

    void UseMotionCodec(std::uint32_t bytesPerFrame, std::uint32_t keyFrameRate = 100) {
        Set(kSpatialSetting, SpatialSettings{kVectorQuantiserCodec, kAnyCodec, 16, kHighQuality});
        Set(kTemporalSetting, TemporalSettings{kHighQuality, 10 * kFixedOne, keyFrameRate});
        // At 10 frames a second, a limit of 500 bytes a frame becomes 5000 bytes a second. With 0
        // the frames aren't limited.
        Set(kDataRateSetting, DataRateSettings{.dataRate = 10 * bytesPerFrame});
    }

    // Ripples that move, and grow stronger, with the picture's number.
    void Paint(PixelMap map, int picture) {
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double ripple = std::sin((x + 3 * picture) * (y + 9) / 60.0);
                // The ripple swings by 20 for each picture number: 0 is a flat grey of 128, and 6
                // stays between 8 and 248. From 7 on the value could leave the range of a Byte.
                const auto grey = static_cast<Byte>(128 + 20 * picture * ripple);
                // All four bytes of a 32-bit pixel get the same value.
                std::fill_n(map->baseAddress + y * RowBytesOf(*map) + 4 * x, 4, grey);
            }
        }
    }

    std::vector<Frame> Compress(const std::vector<int>& pictures) {
        PixelMap map = Gfx_GetPixelMapOfWorld(world_.get());
        const PixelsHolder hold(map);
        // Frames can be encoded only between this call and Compress_EndSequence.
        Check(Compress_BeginSequence(compressor_.get(), map, nullptr, &description_));
        std::vector<Frame> frames;
        for (const int picture : pictures) {
            Paint(map, picture);
            Block data = nullptr;
            std::uint32_t size = 0;
            SampleFlags flags{};
            Check(Compress_EncodeFrame(compressor_.get(), map, nullptr, &data, &size, &flags));
            // The block may be longer than the frame, so only the first size bytes count.
            frames.push_back({ToBytes(BytesOf(data).first(size)), flags});
        }
        Check(Compress_EndSequence(compressor_.get()));
        return frames;
    }

    OwnedInstance compressor_ = Open();
    OwnedWorld world_;
    Block description_ = nullptr;
};

TEST_F(CompressorTest, SettingsAreStoredBigEndianAndComeBack) {
    Set(kSpatialSetting, SpatialSettings{kPngCodec, 7, 24, 0x123});
    Set(kTemporalSetting, TemporalSettings{1, 2, 3});
    Set(kDataRateSetting, DataRateSettings{4, 5, 6, 7});
    // The block is freed at the end of this statement, yet "own" turns up in the atoms below, so
    // the setting can't depend on the caller's block.
    Set(kCodecSetting, MakeBlock(ToBytes("own")).get());
    // The sizes check the layout: 14 bytes of spatial settings, with no padding after the 16-bit
    // depth, plus a header make 0x1E. The four children take 30, 28, 32 and 19 bytes, and with the
    // header of 'vide' that is 125, or 0x7D.
    const Bytes stored = FromHex(
        "0000008D 74726565 00000000 00000001   0000007D 76696465 00000001 00000004"
        "0000001E 7370746C 00000001 00000000   706E6720 00000007 0018 00000123"
        "0000001C 7470726C 00000001 00000000   00000001 00000002 00000003"
        "00000020 64726174 00000001 00000000   00000004 00000005 00000006 00000007"
        "00000013 63646563 00000001 00000000   6F776E");
    const auto atoms = [&] {
        OwnedBlock container;
        Check(Compress_SettingsToAtoms(compressor_.get(), Out(container)));
        return ToBytes(BytesOf(container.get()));
    };
    EXPECT_EQ(atoms(), stored);

    // A new instance has none of these settings, so equal atoms prove the way back as well.
    compressor_ = Open();
    EXPECT_OK(Compress_SettingsFromAtoms(compressor_.get(), MakeBlock(stored).get()));
    EXPECT_EQ(atoms(), stored);

    // A null block removes the codec's settings again.
    Set(kCodecSetting, Block{});
    Block codecSettings = nullptr;
    EXPECT_OK(Compress_GetSetting(compressor_.get(), kCodecSetting, &codecSettings));
    EXPECT_EQ(codecSettings, nullptr);
}

TEST_F(CompressorTest, ThePreferencesLastGivenToAnyInstanceOutliveItUntilAReset) {
    EXPECT_EQ(controls::LastCompressorPreferences(), std::nullopt);
    Set(kPreferenceSetting, std::uint32_t{5});
    const std::uint32_t givenToAnother = 0x25;
    Check(Compress_SetSetting(Open().get(), kPreferenceSetting, &givenToAnother));  // then closed
    EXPECT_EQ(controls::LastCompressorPreferences(), 0x25);

    std::uint32_t own = 0;
    // The instance keeps its own value, although the last one given anywhere is another.
    ASSERT_OK(Compress_GetSetting(compressor_.get(), kPreferenceSetting, &own));
    EXPECT_EQ(own, 5);
    controls::Reset();
    EXPECT_EQ(controls::LastCompressorPreferences(), std::nullopt);
}

TEST_F(CompressorTest, AContainerThatIsRefusedChangesNothing) {
    UseMotionCodec(500);
    const OwnedBlock container = MakeAtomContainer();
    EXPECT_EQ(Compress_SettingsFromAtoms(compressor_.get(), container.get()), Result::AtomNotFound);
    const Atom parent = InsertAtom(container.get(), kRootAtom, "vide"_cc, 1, kLastAtom);
    InsertAtom(container.get(), parent, "sptl"_cc, 1, kLastAtom, Bytes(14));
    // The spatial atom before it has the right size and holds zeros, but this one is a byte short
    // of 16. If the first were applied before the second is checked, the description below would
    // change.
    InsertAtom(container.get(), parent, "drat"_cc, 1, kLastAtom, Bytes(15));
    EXPECT_EQ(Compress_SettingsFromAtoms(compressor_.get(), container.get()), Result::DamagedAtom);

    OwnedBlock text;
    ASSERT_OK(Compress_DescribeSettings(compressor_.get(), Out(text)));
    EXPECT_THAT(ToText(BytesOf(text.get())),
                testing::EndsWith("75%\nKey frame every 100 frames\nData rate: 5000 bytes/s"));
}

// What the codec has no use for is dimmed in the dialog, and left out of the description.
TEST_F(CompressorTest, TheDescriptionNamesWhatTheCodecUses) {
    const std::pair<FourCC, std::string_view> cases[] = {
        {kVectorQuantiserCodec,
         "Quality: 75%\nKey frame every 100 frames\nData rate: 5000 bytes/s"},
        {kJpegCodec, "Quality: 75%\nData rate: 5000 bytes/s"},
        {kPngCodec, "Quality: lossless"},
        {kRawCodec, "Quality: lossless"},
        {"abcd"_cc, "Quality: 75%\nKey frame every 100 frames\nData rate: 5000 bytes/s"},
    };
    for (const auto& [codecType, description] : cases) {
        UseMotionCodec(500);
        // Only the codec, its subtype and depth change. Key frame and data rates stay set, so
        // where the text lacks them it is the codec's doing. An unknown codec gets the full text.
        Set(kSpatialSetting, SpatialSettings{codecType, kAnyCodec, 24, kHighQuality});
        OwnedBlock text;
        ASSERT_OK(Compress_DescribeSettings(compressor_.get(), Out(text)));
        EXPECT_THAT(ToText(BytesOf(text.get())), testing::EndsWith(description))
            << ToText(codecType);
    }
}

TEST_F(CompressorTest, ASequenceDependsOnNothingThatWasCompressedBeforeIt) {
    for (const std::uint32_t bytesPerFrame : {0, 400}) {
        compressor_ = Open();
        UseMotionCodec(bytesPerFrame);
        const std::vector<Frame> first = Compress({1, 2, 4});
        Block firstDescription = description_;
        // A longer, a shorter, an equal and a single-frame sequence come in between, so that a
        // previous picture, a key frame count or a rate estimate left over from them would alter
        // the next result.
        for (const std::vector<int>& between : {std::vector{1, 2, 4}, {1, 5, 4, 3}, {6, 2}, {1}}) {
            Compress(between);
            EXPECT_EQ(Compress({1, 2, 4}), first) << bytesPerFrame;
        }
        // This compares addresses: the description stays in the same block from one sequence to
        // the next.
        EXPECT_EQ(description_, firstDescription);
    }
}

TEST_F(CompressorTest, ADataRateHoldsEveryFrameAndKeepsDifferenceFrames) {
    UseMotionCodec(0);
    // Shows that picture 3 takes more than 600 bytes when nothing limits it. Without that the
    // upper bound below would prove little.
    EXPECT_GT(Compress({0, 3}).back().data.size(), 600U);
    UseMotionCodec(600);
    const std::vector<Frame> frames = Compress({0, 3, 4});
    // The first frame has no predecessor to differ from and is left out. The lower bound catches a
    // codec that meets the limit by giving away far more quality than it must.
    for (const Frame& frame : std::span(frames).subspan(1)) {
        EXPECT_EQ(frame.flags, SampleFlags::DifferenceFrame);
        EXPECT_LE(frame.data.size(), 600U);
        EXPECT_GT(frame.data.size(), 400U);
    }
}

TEST_F(CompressorTest, KeyFramesComeAtTheKeyFrameRate) {
    UseMotionCodec(0, 3);
    std::vector<bool> isKey;
    for (const Frame& frame : Compress({1, 2, 3, 4, 5})) {
        isKey.push_back(frame.flags == SampleFlags::KeyFrame);
    }
    // At a rate of 3 the first and the fourth frame are key frames.
    EXPECT_THAT(isKey, ElementsAre(true, false, false, true, false));

    Block data = nullptr;
    // Compress() has ended its sequence, so a further frame must be refused.
    EXPECT_EQ(Compress_EncodeFrame(compressor_.get(), Gfx_GetPixelMapOfWorld(world_.get()), nullptr,
                                   &data, nullptr, nullptr),
              Result::BadParameter);
}

}  // namespace
}  // namespace movara

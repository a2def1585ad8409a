/*
 * Drives the base movie exporter through the two callbacks it hands out, one for properties and
 * one for frame data. `MakeProcs` fills the fixture's scale, callbacks and source, so it has to
 * succeed before `Fetch` or a direct property call. One test compares stored frames byte for byte
 * with the file, and the other compares decoded frames with an independent decoding.
 */
#include "examples/makers.h"
#include "platform/compressor.h"
#include "platform/exporters.h"
#include "platform/tracks.h"
#include "tests/support/tools.h"

namespace movara {
namespace {

class BaseExporterTest : public FrameworkTest {
protected:
    Result MakeProcs(Track track, Time start = 0, Time duration = 0) {
        return CodeOf(Exporter_NewSourceProcs(exporter_.get(), kVideoMedia, &scale_, movie_.get(),
                                              track, start, duration, &property_, &data_,
                                              &source_));
    }

    FrameRequest Fetch(Time time) {
        FrameRequest request{.timeScale = scale_, .requestedTime = time};
        // A failing callback leaves as an exception, which is how the tests see the end of the
        // data.
        Check(data_(source_, &request));
        EXPECT_NE(request.descriptionSeed, 0U);
        return request;
    }

    OwnedMovie movie_;
    const OwnedInstance exporter_{Comp_OpenInstance(Comp_FindNext(nullptr, &kBaseMovieExporter))};
    TimeScale scale_ = 0;
    SourcePropertyProc property_ = nullptr;
    SourceDataProc data_ = nullptr;
    RefValue source_ = 0;
};

TEST_F(BaseExporterTest, DeliversAnObjectsStoredFramesWithinTheRange) {
    const Path path = PathOf("object.mov");
    zarv::examples::MakeVrMovie(LocationOf("object.mov"), {zarv::examples::ObjectNode{}},
                                {.imageTimeScale = 1000});
    movie_ = LoadMovie(path);
    // The range runs from 120 to 300, its end excluded. Requests count from the movie's start: 200
    // is valid although it exceeds the duration of 180, and 300 is the first time past the end.
    ASSERT_OK(MakeProcs(nullptr, 120, 180));
    EXPECT_EQ(scale_, 1000);

    const Packet fifth = ProbePackets(path, "v:0").at(4);
    const FrameRequest frame = Fetch(200);
    // Equal bytes show that the stored frame is handed over as it is, without being decoded and
    // compressed again.
    EXPECT_EQ(ToBytes(std::span(frame.data, frame.dataSize)),
              ToBytes(std::span<const Byte>(ReadFile(path)).subspan(fifth.offset, fifth.size)));
    EXPECT_THROWS_CODE(Fetch(300), Result::EndOfData);

    Fixed height = 0;
    EXPECT_OK(property_(source_, 1, kHeightProperty, &height));
    EXPECT_EQ(height, 24 * kFixedOne);

    SpatialSettings spatial;
    // The exporter has no compression settings yet, so it cannot answer. Settings given later
    // reach the source that already exists.
    EXPECT_NE(property_(source_, 1, kSpatialSetting, &spatial), Result::Ok);
    const OwnedInstance compressor(Comp_OpenDefault(kCompressorType, kCompressorSubtype));
    OwnedBlock settings;
    ASSERT_OK(Compress_PickDefaults(compressor.get(), nullptr, true));
    ASSERT_OK(Compress_SettingsToAtoms(compressor.get(), Out(settings)));
    ASSERT_EQ(Exporter_SetSettings(exporter_.get(), settings.get()), 0);
    EXPECT_OK(property_(source_, 1, kSpatialSetting, &spatial));
    EXPECT_EQ(FourCC{spatial.codecType}, kVectorQuantiserCodec);

    EXPECT_EQ(Exporter_FreeSourceProcs(exporter_.get(), property_, data_, source_), 0);
    // The first call ended the source, so the same values are refused now.
    EXPECT_EQ(Exporter_FreeSourceProcs(exporter_.get(), property_, data_, source_), -50);
}

TEST_F(BaseExporterTest, DecodesDifferenceFramesInAnyOrder) {
    const Path path = PathOf("greys.mov");
    // Five seconds at 10 frames a second make 50 frames, with a key frame at least every 20. Frame
    // N has the grey 20 + 4 * N, up to 216, so neighbours differ by 4 and the tolerance of 2 below
    // still tells them apart.
    Ffmpeg({"-f", "lavfi", "-i", "color=s=32x16:r=10:d=5,format=gray,geq=20+4*N", "-c:v", "svq1",
            "-q:v", "2", "-g", "20", path});
    const std::vector<DecodedFrame> expected = DecodeFrames(path);
    movie_ = LoadMovie(path);
    ASSERT_OK(MakeProcs(Movie_GetTrackByIndex(movie_.get(), 1)));

    const std::uint32_t seed = Fetch(0).descriptionSeed;
    for (int step = 0; step < 100; ++step) {
        // 13 and 50 share no factor, so 100 steps visit each frame twice, out of order: 0, 13, 26,
        // 39, then back to 2.
        const int number = step * 13 % 50;
        const FrameRequest frame = Fetch(number * scale_ / 10);
        EXPECT_EQ(frame.descriptionSeed, seed);
        EXPECT_EQ(FourCC{ImageDescriptionOf(frame.description).header.dataFormat}, kRawCodec);
        ASSERT_EQ(frame.dataSize, 32U * 16 * 4);
        // Pixels are four bytes with green third. Any row would do, as the whole frame has one
        // grey.
        EXPECT_NEAR(frame.data[2], expected.at(number).At(0, 0).green, 2) << number;
    }
}

}  // namespace
}  // namespace movara

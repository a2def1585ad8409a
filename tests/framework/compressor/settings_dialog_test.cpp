/*
 * Plays scripted clicks and keys into the compressor's settings dialogs and then reads the
 * settings back. Work() runs either dialog with a list of steps, some of which act and some of
 * which check what is shown at that moment. The order of the steps matters, since each check sees
 * the effect of those before it.
 */
#include "platform/compressor.h"
#include "tests/support/dialog_script.h"

namespace movara {
namespace {

constexpr ItemNumber kCodec = 3, kQuality = 4, kDepth = 5, kKeyFrames = 10, kDataRate = 11;

class CompressorDialogTest : public FrameworkTest {
protected:
    Result Work(Result (*run)(ComponentInstance), const std::vector<Step>& steps) {
        // Has to be a named local, so that the steps stay in force while the dialog runs.
        const DialogSteps script(steps);
        return run(compressor_.get());
    }

    // The record type must match the setting, as only its address is passed.
    template <typename Record>
    Record Setting(FourCC setting) {
        Record record;
        Check(Compress_GetSetting(compressor_.get(), setting, &record));
        return record;
    }

    Bytes Spatial() { return ToBytes(BytesOfRecord(Setting<SpatialSettings>(kSpatialSetting))); }

    const OwnedInstance compressor_{Comp_OpenDefault(kCompressorType, kCompressorSubtype)};
};

TEST_F(CompressorDialogTest, WhatTheUserLeavesAloneStaysEvenIfItIsNotOnOffer) {
    // An unknown codec, a depth of 3 and a quality of 5000 have no counterpart among the choices.
    // Confirming must not round them, and cancelling after a change must bring them back.
    for (const SpatialSettings& odd : {SpatialSettings{"abcd"_cc, 7, 3, 5000},
                                       SpatialSettings{kJpegCodec, kAnyCodec, 0, 1023}}) {
        ASSERT_OK(Compress_SetSetting(compressor_.get(), kSpatialSetting, &odd));
        EXPECT_OK(Work(Compress_RunImageDialog, {kReturnKey}));
        EXPECT_EQ(Work(Compress_RunImageDialog, {' ', kEscapeKey}), Result::Stopped);
        EXPECT_EQ(Spatial(), ToBytes(BytesOfRecord(odd)));
    }
}

TEST_F(CompressorDialogTest, EachCodecHasTheItemsThatItHeedsAndOkStoresThem) {
    EXPECT_OK(Work(Compress_RunMovieDialog,
                   {ExpectShown("JPEG"), ExpectDimmed({kDepth, kKeyFrames}), Click(kQuality),
                    ExpectShown("55%"), Click(kDataRate), "99999999999", Click(kCodec),
                    ExpectDimmed({kQuality, kDepth, kKeyFrames, kDataRate}), Click(kCodec),
                    ExpectDimmed({kDepth}), Click(kKeyFrames), "1x2", ExpectAlerts(1),
                    Click(kCodec), Click(kDepth), ExpectShown("32 bits"), kReturnKey}));

    EXPECT_EQ(Spatial(), ToBytes(BytesOfRecord(SpatialSettings{kRawCodec, kAnyCodec, 32, 564})));
    EXPECT_EQ(Setting<TemporalSettings>(kTemporalSetting).quality, 564U);
    EXPECT_EQ(Setting<TemporalSettings>(kTemporalSetting).keyFrameRate, 12U);
    EXPECT_EQ(Setting<DataRateSettings>(kDataRateSetting).dataRate, UINT32_MAX);
}

TEST_F(CompressorDialogTest, ThePreviewPicturesCostFollowsTheSettings) {
    const Rect frame{0, 0, 10, 20};
    const OwnedPicture picture(Gfx_BeginPictureRecording(&frame));
    ASSERT_OK(Gfx_EndPictureRecording());
    ASSERT_OK(Compress_SetPreviewPicture(compressor_.get(), picture.get(), nullptr, 0));
    // The picture has 10 by 20 pixels, so 200 of them take 600 bytes at 24 bits and 800 at 32. The
    // script doesn't confirm the dialog, hence the unchecked result.
    Work(Compress_RunImageDialog,
         {"   ", ExpectShown("takes 600 bytes"), Click(kDepth), ExpectShown("takes 800 bytes")});
}

}  // namespace
}  // namespace movara

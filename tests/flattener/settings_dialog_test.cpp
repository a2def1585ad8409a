/*
 * Drives the flattener's settings dialog with scripts of clicks, keys and expected looks, then
 * checks what the component has stored. The scripts run on one component instance per test, so a
 * later dialog shows what an earlier one saved. A click on the compression button opens a second
 * dialog, which takes the following keys until it closes. The last test calls the builder of the
 * summary text directly.
 */
#include "flattener/compression_choice.h"
#include "flattener/settings.h"
#include "library/util/shell/settings_atom.h"
#include "tests/support/dialog_script.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

constexpr ItemNumber kCompression = 3, kSummary = 4, kBlur = 6, kQuarter = 8, kHalf = 9,
                     kUsePicture = 10, kMakePreview = 11;
constexpr DialogOutcome kCancelled{Result::Cancelled, true};

class FlattenerDialogTest : public FrameworkTest {
protected:
    DialogOutcome Work(const std::vector<Step>& steps, Movie movie = nullptr) {
        return WorkDialog(flattener_, movie, steps);
    }

    // The whole container is compared, so a change to the compression part is noticed as well.
    Bytes Settings() { return ToBytes(BytesOf(SettingsOf(flattener_).get())); }

    template <typename Value>
    Value Setting(FourCC type) {
        // The container is held in a local because the atom is read out of it.
        const OwnedBlock settings = SettingsOf(flattener_);
        return SettingsAtom::Find(settings.get(), kFlattenerSettingsAtom).Get<Value>(type).value();
    }

    const OwnedInstance flattener_ = OpenComponent(FlattenerComponent());
};

TEST_F(FlattenerDialogTest, ItemsAreEnabledAsFarAsTheyMatter) {
    const Look allButTheTitleDimmed =
        ExpectDimmed({kCompression, kBlur, kQuarter, kHalf, kUsePicture});
    // Dimmed items ignore clicks but keep their state: with the preview off, the clicks on kBlur
    // and kHalf change nothing, and kBlur and kQuarter are still on afterwards.
    Work({ExpectDimmed({}), ExpectOn({kBlur, kQuarter, kMakePreview}), Click(kUsePicture),
          ExpectDimmed({kQuarter, kHalf}), Click(kMakePreview), allButTheTitleDimmed, Click(kBlur),
          Click(kHalf), ExpectOn({kBlur, kQuarter, kUsePicture}), Click(kMakePreview),
          ExpectDimmed({kQuarter, kHalf}), Click(kUsePicture), ExpectDimmed({})});
}

TEST_F(FlattenerDialogTest, OnlyAPanoramaIsOfferedAPreview) {
    examples::MakeVrMovie(LocationOf("panorama"), {examples::PanoramaNode()});
    examples::MakeVrMovie(LocationOf("object"), {examples::ObjectNode()});
    const Bytes before = Settings();

    EXPECT_EQ(Work({ExpectDimmed({}), kReturnKey}, LoadMovie(PathOf("panorama")).get()), kAccepted);
    // With everything else dimmed the focus falls on OK, so the space bar accepts the dialog.
    EXPECT_EQ(Work({ExpectDimmed({kCompression, kBlur, kQuarter, kHalf, kUsePicture, kMakePreview}),
                    ExpectFocus(kOkItem), ' '},
                   LoadMovie(PathOf("object")).get()),
              kAccepted);
    EXPECT_EQ(Settings(), before);
}

TEST_F(FlattenerDialogTest, OkStoresEveryItem) {
    // The order of clicks matters. kHalf comes before kUsePicture, which dims it, and kMakePreview
    // comes last because turning it off dims the rest. The first return key closes the compression
    // dialog, the second this one.
    EXPECT_EQ(Work({Click(kBlur), Click(kHalf), Click(kUsePicture), Click(kCompression), kRightKey,
                    kReturnKey, ExpectShown("Compressor: PNG"), Click(kMakePreview), kReturnKey}),
              kAccepted);
    EXPECT_EQ(Setting<Byte>(kBlurAtom), 0);
    EXPECT_EQ(Setting<Byte>(kUsePictureAtom), 1);
    EXPECT_EQ(Setting<Byte>(kMakePreviewAtom), 0);
    EXPECT_EQ(Setting<BigEndian<std::uint16_t>>(kPreviewResolutionAtom), 2);
    Work({ExpectOn({kHalf, kUsePicture}), ExpectShown("Compressor: PNG")});
}

TEST_F(FlattenerDialogTest, CancelAndTheEndOfEventsChangeNothing) {
    const Bytes before = Settings();
    // The compression dialog is accepted here, but its choice is dropped with the outer dialog. In
    // the second script the events run out while the inner dialog is open, which cancels both. In
    // the third the inner one is cancelled and the outer accepted.
    EXPECT_EQ(Work({Click(kHalf), Click(kCompression), kRightKey, kReturnKey, kEscapeKey}),
              kCancelled);
    EXPECT_EQ(Work({Click(kBlur), Click(kCompression)}), kCancelled);
    EXPECT_EQ(Work({Click(kCompression), kRightKey, kEscapeKey, kReturnKey}), kAccepted);
    EXPECT_EQ(Settings(), before);
}

TEST_F(FlattenerDialogTest, WithoutACompressorTheSummaryIsBuiltAndItsButtonDoesNothing) {
    const ComponentDescription compressor{kCompressorType, kCompressorSubtype};
    controls::WithdrawComponent(Comp_FindNext(nullptr, &compressor));
    // The default quality of 256 out of 1024 reads as 25 percent.
    EXPECT_EQ(
        Work({Click(kCompression), ExpectText(kSummary, "JPEG low quality (25)"), kReturnKey}),
        kAccepted);
}

TEST_F(FlattenerDialogTest, ABuiltSummaryNamesTheCodecAndTheRangeOfTheQuality) {
    const OwnResourceFile resources(flattener_.get());
    // The percentage is the quality * 100 / 1024, rounded: 511 gives 49.9 and shows 50, yet is
    // still named low because normal begins at 512. The raw codec shows 100 even at quality 1. The
    // largest quality times 100 needs more than 32 bits. A codec without a known name appears as
    // its four characters in quotes.
    const std::tuple<Quality, FourCC, std::string_view> cases[] = {
        {0, kJpegCodec, "JPEG least quality (0)"},
        {1, kRawCodec, "Uncompressed low quality (100)"},
        {511, kJpegCodec, "JPEG low quality (50)"},
        {512, kJpegCodec, "JPEG normal quality (50)"},
        {768, "abcd"_cc, "'abcd' high quality (75)"},
        {1023, kJpegCodec, "JPEG best quality (100)"},
        {1024, kJpegCodec, "JPEG lossless (100)"},
        {0xFFFFFFFF, kJpegCodec, "JPEG lossless (419430400)"},
    };
    for (const auto& [quality, codecType, summary] : cases) {
        EXPECT_EQ(BuildSettingsSummary(quality, codecType).View(), summary);
    }
}

}  // namespace
}  // namespace movara::zarv

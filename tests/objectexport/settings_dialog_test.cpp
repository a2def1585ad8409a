/*
 * Works the exporter's settings dialog through scripted keys, clicks and expectations, then reads
 * the settings it left behind. The dialog offers a target file size, while the compressor's
 * settings hold a data rate; the length of the views converts one into the other. One exporter
 * serves a test's successive dialogs, so a later script starts from what an earlier one stored.
 * The last tests check the conversion and the reading of typed numbers without a dialog.
 */
#include <limits>

#include "objectexport/settings.h"
#include "objectexport/target_size.h"
#include "platform/system.h"
#include "tests/support/dialog_script.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

constexpr ItemNumber kCompression = 3, kBlockSize = 4, kTargetSize = 6;
// Counted in the compressor's own dialog, which opens over this one.
constexpr ItemNumber kCompressorsDataRate = 11;
// Cancelling is no error: the result stays Ok and the flag tells it from acceptance.
constexpr DialogOutcome kCancelled{Result::Ok, true};

// The movie's 18 views last 1.8 seconds.
class ObjectDialogTest : public FrameworkTest {
protected:
    ObjectDialogTest() {
        examples::MakeVrMovie(LocationOf("object"), {examples::ObjectNode()});
        movie_ = LoadMovie(PathOf("object"));
    }

    DialogOutcome Work(const std::vector<Step>& steps) {
        return WorkDialog(exporter_, movie_.get(), steps);
    }

    Bytes Settings() { return ToBytes(BytesOf(SettingsOf(exporter_).get())); }

    Bytes Setting(FourCC type) {
        const OwnedBlock settings = SettingsOf(exporter_);
        const Atom atom = Atom_FindChildByID(settings.get(), kRootAtom, type, 1, nullptr);
        return ToBytes(AtomData(settings.get(), atom));
    }

    // Loads the exporter's settings into a compressor of its own and asks that for the rate, so
    // the test sees what a compressor would use.
    std::uint32_t DataRate() {
        const OwnedInstance compressor = OpenCompressor();
        DataRateSettings settings;
        Check(Compress_SettingsFromAtoms(compressor.get(), SettingsOf(exporter_).get()));
        Check(Compress_GetSetting(compressor.get(), kDataRateSetting, &settings));
        return settings.dataRate;
    }

    OwnedMovie movie_;
    OwnedInstance exporter_ = OpenComponent(ObjectExporterComponent());
};

TEST_F(ObjectDialogTest, TheTargetSizeStartsAsTheSizeOfTheSamples) {
    std::int64_t bytes = 0;
    for (const char* stream : {"0", "1", "2"}) {
        for (const Packet& packet : ProbePackets(PathOf("object"), stream)) bytes += packet.size;
    }
    Work({[&](const DialogView& view) {
        // A kilobyte is 1000 bytes here. The field shows three decimals, so rounding may shift it
        // by 0.0005.
        EXPECT_NEAR(std::stod(view.items.at(kTargetSize).text), bytes / 1000.0, 0.0006);
    }});
}

TEST_F(ObjectDialogTest, OkStoresTheSizesAndTheRateThatFollowsFromTheTarget) {
    EXPECT_EQ(Work({ExpectFocus(kBlockSize), kRightKey, kRightKey, kTabKey, "22.5", kReturnKey}),
              kAccepted);
    EXPECT_EQ(Setting(kBlockSizeAtom), FromHex("00000004"));
    // The atom holds whole kilobytes, so 22.5 is stored as 22. The rate keeps the exact value:
    // 22500 bytes / 1.8 s = 12500.
    EXPECT_EQ(Setting(kTargetSizeAtom), FromHex("00000016"));
    EXPECT_EQ(DataRate(), 12500U);

    // The text comes back as 22.500 because it is worked out from the rate, not from the stored
    // 22. The entry 1.2.3 is no number and leaves a rate of 0.
    EXPECT_EQ(Work({ExpectText(kTargetSize, "22.500"), ExpectShown("│Data rate: 12500 bytes/s"),
                    ' ', kTabKey, "1.2.3", kReturnKey}),
              kAccepted);
    EXPECT_EQ(Setting(kBlockSizeAtom), FromHex("00000001"));
    EXPECT_EQ(DataRate(), 0U);
}

TEST_F(ObjectDialogTest, TheCompressorsDialogTradesRatesWithTheTargetSizeAndCancelDropsBoth) {
    const Bytes before = Settings();
    // Nine kilobytes over 1.8 seconds open the compressor's dialog with 5000, and its 2000 returns
    // as 3.6 kilobytes. Escape there drops only the 7; the final Escape drops the accepted 2000
    // too.
    EXPECT_EQ(Work({Click(kTargetSize), "9", Click(kCompression),
                    ExpectText(kCompressorsDataRate, "5000"), ExpectShown("A sample picture takes"),
                    Click(kCompressorsDataRate), "2000", kReturnKey,
                    ExpectText(kTargetSize, "3.600"), ExpectShown("Data rate: 2000 bytes/s"),
                    Click(kCompression), Click(kCompressorsDataRate), "7", kEscapeKey,
                    ExpectText(kTargetSize, "3.600"), Click(kBlockSize), kEscapeKey}),
              kCancelled);
    EXPECT_EQ(Settings(), before);
}

TEST_F(ObjectDialogTest, OnlyWhatMakesANumberCanBeTyped) {
    // The text is 12.5 before the backspace, so the a, the minus sign, \xE9, the space and both
    // command keys add nothing. Only four alerts are expected for these six keys.
    Work({Click(kTargetSize), "1a-\xE9 2.5", Key('d', kCommandModifier), Key('7', kCommandModifier),
          kBackspaceKey, ExpectText(kTargetSize, "12."), ExpectAlerts(4)});
}

TEST_F(ObjectDialogTest, TheSummarysFrameIsThemedWhereTheSystemHasThemes) {
    Work({ExpectShown("╭──")});
    controls::SetSystemAttribute(kAppearanceAttribute, 0);
    // The attribute is changed first, so that this new exporter starts without themes.
    exporter_ = OpenComponent(ObjectExporterComponent());
    Work({ExpectShown("│  ┌──")});
}

TEST_F(ObjectDialogTest, AnUnsuitableMovieIsRefusedUnlessAnotherHasBeenAnalysed) {
    examples::MakeVrMovie(LocationOf("panorama"), {examples::PanoramaNode()});
    const OwnedMovie panorama = LoadMovie(PathOf("panorama"));
    EXPECT_EQ(WorkDialog(exporter_, panorama.get(), {}), DialogOutcome{Result::BadParameter});
    Work({});
    movie_.reset();
    // With no movie at hand the dialog relies on what the exporter kept from the object movie
    // analysed just before. The first return closes the compressor's dialog, the second this one.
    EXPECT_EQ(Work({Click(kCompression), kReturnKey, kReturnKey}), kAccepted);
}

// 1000 kilobytes over 21600 / 600 = 36 seconds are 27777.7 bytes a second, cut to 27777. Values
// below the range and NaN give 0, values above it the largest rate. No duration also gives the
// largest rate, but a time scale of 0 gives 0 even then.
TEST(TargetSizeTest, RatesAreTruncatedAndStayInTheirRange) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::tuple<TimeScale, Time, float, std::uint32_t> cases[] = {
        {600, 216, 360, 1'000'000},
        {600, 21600, 1000, 27777},
        {600, 216, -1, 0},
        {600, 216, kInfinity - kInfinity, 0},
        {600, 216, 1e30F, UINT32_MAX},
        {600, 216, kInfinity, UINT32_MAX},
        {600, 0, 1, UINT32_MAX},
        {0, 216, 1, 0},
        {0, 0, 1, 0},
    };
    for (const auto& [scale, duration, kilobytes, rate] : cases) {
        EXPECT_EQ(DataRateFromTargetSize({0, scale, duration}, kilobytes), rate) << kilobytes;
    }
    // The way back gives 27777 * 36 = 999972 bytes, not the original million, as the fraction was
    // cut off.
    EXPECT_EQ(FormatKilobytes(TargetSizeFromDataRate({0, 600, 21600}, 27777)).View(), "999.972");
    EXPECT_EQ(TargetSizeFromDataRate({0, 0, 21600}, 27777), 0);
}

// A letter that cannot continue the number ends it, so 0x10 reads as 0. A second point or a sign
// inside the number makes the whole text invalid.
TEST(TargetSizeTest, ATextIsReadAsFarAsItIsADecimalNumber) {
    const std::pair<std::string_view, std::optional<float>> cases[] = {
        {"", 0},    {"12abc", 12},           {" 1.5e2", 150},
        {"-3", -3}, {"\r\n\v\f 2.5", 2.5F},  {"0x10", 0},
        {"inf", 0}, {"1.2.3", std::nullopt}, {"3-4", std::nullopt},
    };
    for (const auto& [text, kilobytes] : cases) {
        EXPECT_EQ(ParseKilobytes(CountedString(text)), kilobytes) << text;
    }
}

}  // namespace
}  // namespace movara::zarv

/*
 * Drives the splitter's settings dialog with scripted clicks and keys and checks what that leaves
 * behind. Each test hands Work a list of steps, which are taken in order by whichever dialog is in
 * front, and then looks at the outcome, at a flag read back from the instance, or at the clock.
 * The settings live in splitter_, so each run of the dialog starts from what the run before it
 * stored.
 */
#include "library/util/shell/settings_atom.h"
#include "platform/compressor.h"
#include "platform/system.h"
#include "splitter/settings.h"
#include "tests/support/dialog_script.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

constexpr ItemNumber kPage = 3, kOverwrite = 4, kUseExporter = 5, kExporter = 6, kController = 7,
                     kTargetMyself = 8;
constexpr DialogOutcome kCancelled{Result::Cancelled, true};

class SplitterDialogTest : public FrameworkTest {
protected:
    SplitterDialogTest() { controls::SetTickCount(0); }

    DialogOutcome Work(const std::vector<Step>& steps) {
        return WorkDialog(splitter_, nullptr, steps);
    }

    Byte Flag(FourCC type) {
        const OwnedBlock settings = SettingsOf(splitter_);
        return SettingsAtom::Find(settings.get(), kSplitterSettingsAtom).Get<Byte>(type).value();
    }

    OwnedInstance splitter_ = OpenComponent(SplitterComponent());
};

TEST_F(SplitterDialogTest, EachCheckBoxIsStoredInItsOwnFlagOnOkAlone) {
    for (const auto& [item, flag] :
         {std::pair(kPage, kWriteHtmlPageAtom), std::pair(kOverwrite, kOverwriteFilesAtom),
          std::pair(kUseExporter, kUseExporterAtom), std::pair(kController, kShowControllerAtom),
          std::pair(kTargetMyself, kTargetMyselfAtom)}) {
        // The flag starts as 1. A cancelled click leaves it at 1 and an accepted one makes it 0;
        // had the cancelled click been kept, the second would have turned the flag on again.
        EXPECT_EQ(Work({Click(item), Click(kCancelItem)}), kCancelled);
        EXPECT_EQ(Flag(flag), 1) << item;
        EXPECT_EQ(Work({Click(item), Click(kOkItem)}), kAccepted);
        EXPECT_EQ(Flag(flag), 0) << item;
    }
    // The loop has switched all five boxes off by now, and with kUseExporter off its exporter's
    // button is dimmed.
    Work({ExpectOn({}), ExpectDimmed({kExporter})});
}

TEST_F(SplitterDialogTest, TheExportersItemsNeedAnExporterThatIsUsed) {
    Work({ExpectDimmed({}), Click(kUseExporter), ExpectDimmed({kExporter}), Click(kUseExporter),
          ExpectDimmed({})});

    controls::WithdrawComponent(FlattenerComponent());
    // The new instance is opened after the withdrawal and finds no flattener, so both items are
    // dimmed and kUseExporter is not on either.
    splitter_ = OpenComponent(SplitterComponent());
    Work({ExpectDimmed({kUseExporter, kExporter}),
          ExpectOn({kPage, kOverwrite, kController, kTargetMyself})});
}

TEST_F(SplitterDialogTest, TheKeysForOkAndCancelFlashTheirButtons) {
    const std::pair<Event, DialogOutcome> cases[] = {{Key(kReturnKey), kAccepted},
                                                     {Key(kEnterKey), kAccepted},
                                                     {Key(kEscapeKey), kCancelled},
                                                     {Key('.', kCommandModifier), kCancelled}};
    const Event repeatedReturn{EventKind::AutoKey, kReturnKey};
    for (const auto& [key, outcome] : cases) {
        controls::SetTickCount(0);
        // The first three keys must do nothing: had one of them closed the dialog, the steps after
        // it would be left over and fail the script. Only the last key flashes a button, which
        // takes the clock from 0 to 10.
        EXPECT_EQ(Work({'.', Key(kReturnKey, kCommandModifier), repeatedReturn, key}), outcome);
        EXPECT_EQ(Evt_GetTicks(), 10U);
    }
}

TEST_F(SplitterDialogTest, TheExportersSettingsFollowItsOwnDialogAlone) {
    // These are items of the exporter's dialog. The splitter's own dialog has an item 8 too, so
    // the order of the steps decides which one is clicked.
    constexpr ItemNumber kHalfResolution = 9, kQuarterResolution = 8;
    // Return accepts the exporter's dialog, then Escape cancels the splitter's. Half is kept all
    // the same, as the next run shows.
    EXPECT_EQ(Work({Click(kExporter), Click(kHalfResolution), kReturnKey, kEscapeKey}), kCancelled);
    Work({Click(kExporter), ExpectShown("(*) Half"), Click(kQuarterResolution), kEscapeKey,
          Click(kExporter), ExpectShown("(*) Half")});
}

TEST_F(SplitterDialogTest, TheExportersDialogComesUpAlsoWhenItRefusesItsFormerSettings) {
    constexpr ItemNumber kHalfResolution = 9;
    const ComponentDescription compressor{kCompressorType, kCompressorSubtype};
    // A look runs between two events, so it can also act: here it takes the compressor away after
    // Half was accepted and before the exporter's dialog is opened again.
    const Look withdrawCompressor = [&](const DialogView& /*view*/) {
        controls::WithdrawComponent(Comp_FindNext(nullptr, &compressor));
    };
    EXPECT_EQ(Work({Click(kExporter), Click(kHalfResolution), kReturnKey, withdrawCompressor,
                    Click(kExporter), ExpectShown("Add a low-resolution preview"), kEscapeKey,
                    kEscapeKey}),
              kCancelled);
}

}  // namespace
}  // namespace movara::zarv

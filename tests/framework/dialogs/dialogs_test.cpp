/*
 * Runs a small dialog in text form, with scripted keys and clicks, and compares what is drawn and
 * which items are hit. The fixture writes the dialog's description into a resource file, loads it
 * and shows it. Hits() then steps the modal loop until the script is used up, at which point
 * Cancel is reported. Checks such as ExpectShown are steps themselves, so they see the dialog
 * between two actions.
 */
#include "library/util/dialogs/dialog_items.h"
#include "library/util/dialogs/group_frame_item.h"
#include "platform/drawing.h"
#include "platform/system.h"
#include "tests/support/dialog_script.h"

namespace movara {
namespace {

using testing::ElementsAre;

// Items are numbered from 1 in the order of the list below, where the OK and Cancel buttons come
// first.
constexpr ItemNumber kBox = 3, kFrame = 4, kStepper = 5, kText = 6;

// The last text is 9 columns wide to force both cases: "two" wraps at the space, and the long word
// is cut to "unbreakab".
constexpr std::string_view kResources = R"(
[[dialog]]
id = 1
title = "Test"
width = 20
height = 9
item = [
  { row = 7, column =  2, width =  6, type = "button", text = "OK" },
  { row = 7, column = 10, width = 10, type = "button", text = "Cancel" },
  { row = 0, column =  3, width =  8, type = "check box", text = "Box" },
  { row = 0, column =  0, width = 20, type = "user", height = 3 },
  { row = 1, column =  2, width =  5, type = "stepper", minimum = 1, maximum = 3 },
  { row = 1, column = 10, width =  7, type = "editable text", text = "old" },
  { row = 3, column =  0, width =  9, type = "text", height = 3, text = "né one two\nunbreakable" },
])";

class DialogsTest : public FrameworkTest {
protected:
    DialogsTest() {
        WriteFile(PathOf("file"), {});
        WriteFile(PathOf(".file.movara-resources"), ToBytes(kResources));
        const FileSpec location = LocationOf("file");
        const ResourceFileRef file = Res_OpenResourceFile(&location, Permission::Read);
        dialog_.reset(Dlg_LoadDialog(1, nullptr, WindowOrder::InFront));
        // The dialog has to manage without its resource file from here on.
        Res_CloseResourceFile(file);
        Dlg_MakeVisible(dialog_.get());
    }

    // The items that are hit before the steps run out.
    static std::vector<ItemNumber> Hits(const std::vector<Step>& steps) {
        const DialogSteps script(steps);
        std::vector<ItemNumber> hits;
        // The comma runs a step before each test of the hit. A Cancel hit by the script itself
        // would end the loop as well and isn't listed.
        for (ItemNumber hit = kNoItem; Dlg_RunModalStep(nullptr, &hit), hit != kCancelItem;) {
            hits.push_back(hit);
        }
        return hits;
    }

    OwnedDialog dialog_;
};

TEST_F(DialogsTest, ItemsAndWhatIsDrawnRoundThemShowOnEverySystem) {
    const zarv::GroupFrameItem frame(dialog_.get(), kFrame);
    zarv::OutlineDefaultButton(dialog_.get(), kOkItem);
    const Look wholePicture = ExpectShown(R"(
│                        │
│  ┌─»[ ] Box ────────┐  │
│  │ < 1 >   [old  ]  │  │
│  └──────────────────┘  │
│  né one                │
│  two                   │
│  unbreakab             │
│   ╭──────╮             │
│    [ OK ]│ [ Cancel ]  │
│   ╰──────╯             │
└────────────────────────┘
)");
    Hits({wholePicture});
    // The same picture must appear when the system reports another version.
    controls::SetSystemAttribute(kSystemVersionAttribute, 0x0699);
    Hits({wholePicture});

    Port port = nullptr;
    Gfx_GetSelectedPort(&port);
    // Drawing must not leave a port selected.
    EXPECT_EQ(port, nullptr);
}

TEST_F(DialogsTest, AGroupFramesTitleIsCutOutOnlyWhereItLiesOnTheFrame) {
    const zarv::GroupFrameItem frame(dialog_.get(), kFrame);
    Rect title = zarv::LookUpDialogItem(dialog_.get(), kBox).rect;
    // Box is one row high, so this moves it eight rows down, well below the frame. The frame
    // object exists already, which means that the gap must be worked out when it draws.
    const std::int16_t rows = 8 * (title.bottom - title.top);
    title.top += rows;
    title.bottom += rows;
    Dlg_ReplaceItem(dialog_.get(), kBox, ItemType::CheckBox, nullptr, &title);
    Hits({ExpectShown("│  ┌──────────────────┐  │"), ExpectShown("│    »[ ] Box")});
}

TEST_F(DialogsTest, TheFocusGoesRoundInReadingOrderPastDimmedItems) {
    zarv::EnableDialogItem(dialog_.get(), kStepper, false);
    // The order is by position, so OK and Cancel come last in spite of their numbers. The dimmed
    // stepper ignores the click and is passed over by Tab. After Cancel the focus returns to the
    // box, and the final space hits OK.
    EXPECT_THAT(Hits({ExpectFocus(kBox), Click(kStepper), kTabKey, ExpectFocus(kText), kDownKey,
                      ExpectFocus(kOkItem), kRightKey, kTabKey, ExpectFocus(kBox),
                      Key(kTabKey, kShiftModifier), ExpectFocus(kCancelItem), kLeftKey, ' '}),
                ElementsAre(kOkItem));
}

TEST_F(DialogsTest, AStepChangesAStepperButLeavesACheckBoxToItsOwner) {
    // The space hits the box, but it stays unchecked, as its owner is to change it. On the
    // stepper, Left at the minimum counts as a hit yet stays at 1. Right and space go to 3, and
    // another space wraps round to 1.
    EXPECT_THAT(Hits({' ', kTabKey, kLeftKey, ExpectShown("< 1 >"), kRightKey, ' ',
                      ExpectShown("< 3 >"), ' ', ExpectShown("< 1 >"), ExpectShown("[ ] Box")}),
                ElementsAre(kBox, kStepper, kStepper, kStepper, kStepper));
}

TEST_F(DialogsTest, TypingReplacesTheSelectionAndTheCaretStaysInView) {
    zarv::PutDialogItemText(dialog_.get(), kText, CountedString("new"), true);
    // "a cd" replaces the selected "new". With the caret before "c", Backspace removes the space,
    // "b" goes in and Delete takes the "c", which leaves "abd". At the end of the text, Right and
    // Delete do nothing. The five visible columns show "defg" and room for the caret.
    Hits({"a cd", kLeftKey, kLeftKey, kBackspaceKey, "b", kDeleteKey, ExpectText(kText, "abd"),
          kRightKey, kRightKey, kDeleteKey, "efg", ExpectShown("[defg ]"), std::string(300, 'x')});
    EXPECT_EQ(zarv::GetDialogItemText(dialog_.get(), kText).View(),
              "abdefg" + std::string(249, 'x'));
}

TEST_F(DialogsTest, ReturnHitsTheMarkedButtonUnlessItIsDimmed) {
    Dlg_MarkDefaultButton(dialog_.get(), kBox);
    EXPECT_THAT(Hits({kReturnKey}), ElementsAre(kBox));
    zarv::EnableDialogItem(dialog_.get(), kBox, false);
    // Return doesn't fall back on OK when the marked button is dimmed.
    EXPECT_THAT(Hits({kReturnKey}), ElementsAre());
}

TEST_F(DialogsTest, WithNobodyToWorkItOrNoDialogAStepCancels) {
    // The first pass has a dialog but no script, the second has no dialog. Both must report
    // Cancel, or a loop that waits for a hit would never end.
    for (int dialogs = 1; dialogs >= 0; --dialogs, dialog_.reset()) {
        ItemNumber hit = kNoItem;
        Dlg_RunModalStep(nullptr, &hit);
        EXPECT_EQ(hit, kCancelItem);
    }
}

}  // namespace
}  // namespace movara

/*
 * Plays scripted key presses and screen checks against the open-file dialog, in a prepared folder
 * that is also made the current one, so that answers come back as short relative paths. Each test
 * hands its steps to one helper, which sets up the script, asks with a PNG filter and turns the
 * reply into a path.
 */
#include "platform/catalog.h"
#include "tests/support/dialog_script.h"

namespace movara {
namespace {

using testing::HasSubstr;
using testing::Not;

// True leaves the candidate out of the list, so the test is for what is not wanted.
bool HideAllButPng(const CatalogInfo* candidate) {
    return candidate->fileType != "PNGf"_cc;
}

class OpenFileDialogTest : public FrameworkTest {
protected:
    OpenFileDialogTest() {
        std::filesystem::create_directory(PathOf("folder"));
        // The escape character in the second name must not reach the screen raw; the listing test
        // expects it as "b?.png".
        for (const char* name : {"a.png", "b\x1B.png", "notes.txt", ".hidden.png"}) {
            WriteFile(PathOf(name), {});
        }
        for (char initial = 'a'; initial <= 'z'; ++initial) {
            WriteFile(PathOf("folder") / (initial + std::string(".png")), {});
        }
        std::filesystem::current_path(Folder());
    }
    ~OpenFileDialogTest() override { std::filesystem::current_path(previousFolder_); }

    // Empty when nothing is chosen.
    static Path Ask(const std::vector<Step>& steps) {
        const DialogSteps script(steps);
        OpenFileReply reply;
        File_AskForFileToOpen(HideAllButPng, 0, nullptr, &reply);
        return reply.chosen ? std::filesystem::relative(controls::PathOfLocation(reply.file)) : "";
    }

private:
    // Member initialisers run before the constructor's body, so this still sees the folder from
    // before the change.
    const Path previousFolder_ = std::filesystem::current_path();
};

TEST_F(OpenFileDialogTest, ListsFoldersAndWhatTheFilterLetsThrough) {
    const Look nothingElse = [](const DialogView& view) {
        EXPECT_THAT(view.screen, Not(testing::AnyOf(HasSubstr("notes"), HasSubstr("hidden"))));
    };
    EXPECT_EQ(Ask({ExpectShown("* a.png"), ExpectShown("b?.png"), ExpectShown("folder/"),
                   ExpectShown("Up, Down: choose"), nothingElse, kEscapeKey}),
              "");
}

TEST_F(OpenFileDialogTest, FoldersAreEnteredAndLeft) {
    // `Y` finds y.png whatever its case; the first Down moves to z.png and the second has nowhere
    // further to go.
    EXPECT_EQ(Ask({'f', kReturnKey, 'Y', kDownKey, kDownKey, ExpectShown("* z.png"), ' '}),
              "folder/z.png");
    // Space enters the folder as Return does. Up and Return lead out again, so the last Return
    // picks the outer a.png, not folder/a.png.
    EXPECT_EQ(Ask({'f', ' ', kUpKey, kReturnKey, kReturnKey}), "a.png");
}

TEST_F(OpenFileDialogTest, APresetAnswerMustPassTheFilterToo) {
    for (const auto& [preset, chosen] : {std::pair("a.png", "a.png"), std::pair("notes.txt", ""),
                                         std::pair("missing.png", ""), std::pair("folder", "")}) {
        controls::AnswerOpenFileDialogWith(preset);
        EXPECT_EQ(Ask({}), chosen);
    }
}

}  // namespace
}  // namespace movara

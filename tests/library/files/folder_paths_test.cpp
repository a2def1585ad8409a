/*
 * Checks how folders get their identifiers and how locations and aliases become path text with
 * colons, and how text that is too long is shortened. Expected paths are built from the real test
 * folder, because a path starts at the volume and so includes whatever lies above that folder.
 */
#include "library/files/folder_paths.h"

#include "platform/byte_order.h"
#include "platform/text.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

class FolderPathsTest : public FrameworkTest {
protected:
    FolderPathsTest() { std::filesystem::create_directory(PathOf("Docs")); }

    // The volume is called "Root", so "/tmp/x/Docs" becomes "Root:tmp:x:Docs". The folder is made
    // canonical first, as links above it would give other names.
    std::string PathTextOf(std::string_view name) {
        std::string text = "Root" + (canonical(Folder()) / name).string();
        std::ranges::replace(text, '/', ':');
        return text;
    }

    const FileSpec volume_ = controls::LocationOfPath("/");
};

TEST_F(FolderPathsTest, OnlyAFolderOfExactlyThatNameHasAnIdentifier) {
    WriteFile(PathOf("A file"), {});
    // A folder's identifier is the one that locations inside it carry, and "Notes" need not exist
    // for that.
    EXPECT_EQ(FindFolderID(LocationOf("Docs")), +LocationOf("Docs/Notes").folder);
    EXPECT_EQ(FindFolderID(LocationOf("docs")), kNoFolder);
    EXPECT_EQ(FindFolderID(LocationOf("A file")), kNoFolder);
    EXPECT_EQ(FindFolderID(volume_), kRootFolder);
    EXPECT_EQ(FindFolderID({}), kNoFolder);
}

TEST_F(FolderPathsTest, APathRunsFromTheVolumeDown) {
    const FileSpec notes = LocationOf("Docs/Notes");
    EXPECT_EQ(GetFullPathText(notes, 255, false).View(), PathTextOf("Docs/Notes"));
    EXPECT_EQ(GetFullPathText(notes, 255, true).View(), PathTextOf("Docs/Notes:"));
    // A volume keeps its colon even when none is asked for.
    EXPECT_EQ(GetFullPathText(volume_, 255, false).View(), "Root:");

    // No folder has this identifier. The block form throws, while the text form falls back to the
    // bare name and leaves out the colon asked for.
    const FileSpec lost{notes.volume, INT32_MAX, notes.name};
    EXPECT_THROWS_CODE(GetFullPathBlock(lost, true), Result::FolderNotFound);
    EXPECT_EQ(GetFullPathText(lost, 255, true).View(), "Notes");
}

TEST_F(FolderPathsTest, ALongPathLosesItsMiddle) {
    const FileSpec notes = LocationOf("Docs/Notes");
    // The volume takes 5 characters, the mark 1 and the name 5, which is just the 11 allowed.
    EXPECT_EQ(GetFullPathText(notes, 11, false).View(), "Root:\xC9Notes");
    EXPECT_EQ(GetFullPathText(notes, 0, false).View(), "");

    // The limit of 1000 gives way to the 255 characters that the string holds, and the final colon
    // survives the cut.
    const CountedString longest = GetFullPathText(LocationOf(std::string(255, 'n')), 1000, true);
    EXPECT_EQ(longest.length, 255);
    EXPECT_TRUE(longest.View().ends_with("n:"));
}

TEST_F(FolderPathsTest, AnAliasPathEndsInAColonAndAVolumeAliasLacksItsOwnName) {
    const FileSpec notes = LocationOf("Docs/Notes");
    OwnedBlock alias;
    ASSERT_OK(File_MakeAliasRecord(nullptr, &notes, Out(alias)));
    EXPECT_EQ(GetAliasPathText(alias.get(), true).View(), PathTextOf("Docs/Notes:"));
    // The mark overwrites the start of the alias. Its last name is then left out, and the colon
    // stays although the flag is false.
    StoreBigEndian(alias->address, kVolumeAliasMark);
    EXPECT_EQ(GetAliasPathText(alias.get(), false).View(), PathTextOf("Docs:"));
}

TEST_F(FolderPathsTest, AWideTextKeepsLessThanHalfTheWidthOnEachSide) {
    const auto fitted = [](const std::string& text, std::int16_t characters) {
        const OwnedBlock block = MakeBlock(ToBytes(text));
        return std::string(
            TruncateTextToWidth(block.get(), characters * kCharacterWidth, '~').View());
    };
    EXPECT_EQ(fitted("abcdefghij", 10), "abcdefghij");
    // The mark counts with the left side. Half of 9 is 4.5, so 4 characters stay on the right and
    // 3 plus the mark on the left. Half of 8 is 4, and less than that leaves 3 and 2.
    EXPECT_EQ(fitted("abcdefghij", 9), "abc~ghij");
    EXPECT_EQ(fitted("abcdefghij", 8), "ab~hij");
    EXPECT_EQ(fitted("abcdefghij", 0), "~");
    // All 300 characters would fit this width, but the result holds 255 at most: 127, the mark and
    // 127.
    EXPECT_EQ(fitted(std::string(299, 'a') + "z", 1000),
              std::string(127, 'a') + "~" + std::string(126, 'a') + "z");
}

}  // namespace
}  // namespace movara::zarv

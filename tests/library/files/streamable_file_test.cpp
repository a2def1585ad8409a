/*
 * Checks that a file reference survives being written to a stream and read back, and that its
 * aliases still find the file after folders are moved. Most tests make the stream form with the
 * aliases they need, read it into a fresh object that does not know the location, move folders on
 * disk and then ask for the file. The aliases are relative to a reference file, so the same
 * reference must be given, at its new place, when they are resolved.
 */
#include "library/files/streamable_file.h"

#include "tests/support/memory_stream.h"

namespace movara::zarv {
namespace {

namespace fs = std::filesystem;

Bytes StreamFormOf(const CStreamableFile& file) {
    MemoryStream stream;
    file.WriteToStream(stream);
    return stream.bytes;
}

CStreamableFile FromStreamForm(const Bytes& form) {
    MemoryStream stream(form);
    // Writing puts a four-byte code first, but the constructor expects it to be consumed already.
    stream.ReadValue<FourCC>();
    return CStreamableFile(stream);
}

// The file lies in "old/media", and its aliases are relative to a file in "old".
class StreamableFileTest : public FrameworkTest {
protected:
    StreamableFileTest() {
        fs::create_directories(PathOf("old/media"));
        WriteFile(PathOf("old/media/a"), {});
        location_ = LocationOf("old/media/a");
        reference_ = LocationOf("old/reference");
    }

    Bytes FormWithAliases(bool fileAlias, bool folderAlias) {
        // Writing and reading back drops the location, so an object read from this form has just
        // its name and the chosen aliases to go by.
        CStreamableFile file(location_);
        if (fileAlias) file.MakeFileAlias(&reference_);
        if (folderAlias) file.SetFolderAlias(location_, &reference_, true);
        return StreamFormOf(file);
    }

    void Move(std::string_view from, const std::string& to) {
        fs::rename(PathOf(from), PathOf(to));
        // The reference moves along with the folder. Left at the old path, it would no longer
        // match what the aliases are relative to.
        reference_ = LocationOf(to + "/reference");
    }

    bool IsAt(const CFile& file, std::string_view name) {
        // The location is asked for only once it is known. The folder is made canonical so that
        // links above it do not spoil the comparison.
        return file.IsLocationKnown() &&
               controls::PathOfLocation(file.GetFileSpec()) == canonical(Folder()) / name;
    }

    FileSpec location_;
    FileSpec reference_;
    bool changed_ = false;
};

TEST_F(StreamableFileTest, TheStreamFormHoldsTheNameButNotTheLocation) {
    // After the name, as a length and its letters, come eight bytes and then the two aliases,
    // where FFFFFFFF stands for none.
    EXPECT_EQ(FormWithAliases(false, false),
              FromHex("6C696673 0100 0161 00000000 00000000 FFFFFFFF FFFFFFFF"));

    // Here the first alias has two bytes, its length stored with the low byte first. They need not
    // form a real alias, since the bytes are kept and written back as they are.
    const Bytes form = FromHex("6C696673 0100 00 01020304 05060708 02000000 AABB FFFFFFFF");
    const CStreamableFile file = FromStreamForm(form);
    EXPECT_FALSE(file.IsLocationKnown());
    EXPECT_EQ(StreamFormOf(file), form);
}

TEST_F(StreamableFileTest, AStreamThatEndsEarlyIsThrownAndLeavesNothing) {
    // One byte fewer each time, down to an empty stream, puts the end inside each part of the form
    // in turn.
    for (Bytes form = FormWithAliases(true, true); !form.empty();) {
        form.pop_back();
        EXPECT_THROWS_CODE(FromStreamForm(form), Result::EndOfData);
    }
}

TEST_F(StreamableFileTest, EitherAliasFindsTheFileAfterAMove) {
    CStreamableFile byFile = FromStreamForm(FormWithAliases(true, false));
    CStreamableFile byFolder = FromStreamForm(FormWithAliases(false, true));
    // The copy is taken before the move and keeps the folder alias, which is how it can create the
    // file in "new/media" further down.
    CFile copy(byFolder);
    Move("old", "new");

    EXPECT_TRUE(byFile.ResolveFileAlias(&reference_, changed_));
    // The flag is reset here, so that the next check tells what LocateFile itself reports.
    EXPECT_TRUE(std::exchange(changed_, false) && IsAt(byFile, "new/media/a"));
    EXPECT_TRUE(byFolder.LocateFile(&reference_, changed_));
    EXPECT_TRUE(changed_ && IsAt(byFolder, "new/media/a"));

    fs::remove(PathOf("new/media/a"));
    EXPECT_FALSE(copy.LocateFile(&reference_, changed_));
    EXPECT_TRUE(copy.CreateFileInFolder("test"_cc, "TEXT"_cc, &reference_));
    EXPECT_TRUE(fs::exists(PathOf("new/media/a")));
    EXPECT_THROWS_CODE(byFile.CreateFileInFolder({}, {}, &reference_), Result::FileBusy);
}

TEST_F(StreamableFileTest, AFileIsSoughtBesideTheReferenceOnlyWhenItsStreamSaysSo) {
    CStreamableFile plain = FromStreamForm(FormWithAliases(false, false));
    // This differs from the plain form in a single byte, the 01 after the name, which allows the
    // search.
    CStreamableFile seeking =
        FromStreamForm(FromHex("6C696673 0100 0161 01000000 00000000 FFFFFFFF FFFFFFFF"));
    const FileSpec beside = LocationOf("old/media/reference");
    EXPECT_FALSE(plain.LocateFile(&beside, changed_));
    // Only the reference's own folder is searched: "old" has no "a", while "old/media" has one.
    // The reference itself need not exist.
    EXPECT_FALSE(seeking.LocateFile(&reference_, changed_));
    EXPECT_TRUE(seeking.LocateFile(&beside, changed_));
    EXPECT_TRUE(IsAt(seeking, "old/media/a"));
}

TEST_F(StreamableFileTest, RebasedAliasesFollowTheNewReference) {
    CStreamableFile byFile = FromStreamForm(FormWithAliases(true, false));
    CStreamableFile byFolder = FromStreamForm(FormWithAliases(false, true));
    const FileSpec beside = LocationOf("old/media/reference");
    // The aliases are turned from a reference in "old" to one in "old/media". Only then can
    // "old/media" move away from "old" and still be found from a reference that moves with it.
    byFile.RebaseAliases(&reference_, &beside);
    byFolder.RebaseAliases(&reference_, &beside);
    Move("old/media", "moved");

    EXPECT_TRUE(byFile.ResolveFileAlias(&reference_, changed_));
    EXPECT_TRUE(IsAt(byFile, "moved/a"));
    EXPECT_TRUE(byFolder.LocateFile(&reference_, changed_));
    EXPECT_TRUE(IsAt(byFolder, "moved/a"));
}

TEST_F(StreamableFileTest, AnAliasGivesTheSamePathTextAsTheLocation) {
    const auto pathText = [&](bool fileAlias, bool folderAlias) {
        const CStreamableFile file = FromStreamForm(FormWithAliases(fileAlias, folderAlias));
        return std::string(file.GetPathText(true).View());
    };
    EXPECT_THAT(pathText(true, false), testing::EndsWith(":old:media:a"));
    EXPECT_EQ(pathText(true, false), CFile(location_).GetPathText(true).View());
    // A folder alias leads just to the folder, so the stored name is added to give the same text.
    EXPECT_EQ(pathText(false, true), pathText(true, false));
    EXPECT_EQ(pathText(false, false), "a");

    // The helper reads location_ when it is called, so it now makes an alias of the volume itself.
    // That path already ends in a colon, and no second one may come before the name.
    location_ = controls::LocationOfPath("/a");
    EXPECT_EQ(pathText(false, true), "Root:a");
}

}  // namespace
}  // namespace movara::zarv

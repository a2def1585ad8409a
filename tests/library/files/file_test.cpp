/*
 * Checks how CFile creates, deletes, opens, writes, closes and compares files, working on real
 * files in the test's folder. The fixture holds one CFile for "a", which need not exist until a
 * test creates it. Reading and writing need an open data fork, so those tests create first and
 * open next.
 */
#include "library/files/file.h"

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

namespace fs = std::filesystem;

class FileTest : public FrameworkTest {
protected:
    void Create() { file_.CreateFile("test"_cc, "TEXT"_cc, Script::System); }

    CFile file_{LocationOf("a")};
};

TEST_F(FileTest, CreatingReplacesAFileButNotWhatCannotBeDeleted) {
    WriteFile(PathOf("a"), ToBytes("old"));
    Create();
    EXPECT_EQ(fs::file_size(PathOf("a")), 0U);

    file_.DeleteFile(true);
    EXPECT_FALSE(FileSpecExists(file_.GetFileSpec()));
    // Once the file is gone, the flag decides whether its absence counts as an error. A CFile
    // without a location has nothing to delete, and even true raises no error.
    EXPECT_THROWS_CODE(file_.DeleteFile(false), Result::Ok);
    EXPECT_THROWS_CODE(file_.DeleteFile(true), Result::FileNotFound);
    EXPECT_THROWS_CODE(CFile().DeleteFile(true), Result::Ok);

    fs::create_directory(PathOf("a"));
    EXPECT_THROWS_CODE(Create(), Result::NotAFile);
}

TEST_F(FileTest, AClosedForkRefusesEveryOperation) {
    EXPECT_THROWS_CODE(file_.OpenDataFork(Permission::Read), Result::FileNotFound);
    // The failed opening must leave no fork behind, because the refusals below depend on it.
    EXPECT_EQ(file_.GetForkRef(), kClosedFile);
    EXPECT_THROWS_CODE((void)file_.GetLength(), Result::FileNotOpen);
    EXPECT_THROWS_CODE((void)file_.GetPosition(), Result::FileNotOpen);
    EXPECT_THROWS_CODE(file_.SetLength(0), Result::FileNotOpen);
    EXPECT_THROWS_CODE(file_.SetPosition(0), Result::FileNotOpen);
    EXPECT_THROWS_CODE(file_.Write(ToBytes("x")), Result::FileNotOpen);
}

TEST_F(FileTest, WritingAllReplacesTheContentsAndACopySharesNoFork) {
    Create();
    file_.OpenDataFork(Permission::ReadWrite);
    file_.Write(ToBytes("a longer text"));
    EXPECT_EQ(CFile(file_).GetForkRef(), kClosedFile);
    // The new text is shorter than the 13 bytes already there. Without cutting the length,
    // "shortger text" would remain.
    file_.WriteAll(ToBytes("short"));
    EXPECT_EQ(ToText(BytesOf(file_.ReadAll().get())), "short");

    // Reading everything leaves the position at the end, so this appends.
    file_.Write(ToBytes("er"));
    file_.SetFileSpec(LocationOf("b"));
    EXPECT_EQ(ToText(ReadFile(PathOf("a"))), "shorter");
}

TEST_F(FileTest, AFailedCloseIsThrownAndLeavesTheForkClosed) {
    Create();
    file_.OpenDataFork(Permission::Write);
    file_.Write(ToBytes("x"));
    // The fault is set after the write, so that the next file operation, the one in the close, is
    // the one that fails.
    controls::FailAt(controls::Fault::FileOperation, 1);
    EXPECT_THROWS_CODE(file_.CloseDataFork(), Result::DiskFull);
    EXPECT_EQ(file_.GetForkRef(), kClosedFile);
}

TEST_F(FileTest, FilesAreTheSameWhenTheirPathsAre) {
    fs::create_directory(PathOf("folder"));
    // The two paths differ as text but lead to the same place, and "a" need not exist for that.
    EXPECT_TRUE(IsSameFile(file_, CFile(LocationOf("folder/../a"))));
    EXPECT_FALSE(IsSameFile(file_, CFile(LocationOf("folder/a"))));
    EXPECT_FALSE(IsSameFile(file_, CFile(LocationOf("b"))));
}

}  // namespace
}  // namespace movara::zarv

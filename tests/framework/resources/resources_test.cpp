/*
 * Drives resource storage from two sides: through the fixture's CFile object and through the
 * global Res_ functions, both working on one fork file in the test's folder. Put and Get pass
 * bytes through the object, while WriteFork writes the fork's text directly, so that hand-written
 * and damaged forks can be opened too. An edited resource is checked only after the fork has been
 * closed, because closing is what writes it. The last test makes one operation after another fail
 * inside Put and checks what is left on disk.
 */
#include "platform/resources.h"

#include "library/files/file.h"
#include "tests/support/framework_test.h"

namespace movara {
namespace {

using testing::ElementsAre;

constexpr FourCC kType = "crsr"_cc;
constexpr std::string_view kForkName = ".file.movara-resources";

class ResourcesTest : public FrameworkTest {
protected:
    ResourcesTest() { file_.CreateResourceFork("test"_cc, "TEXT"_cc, Script::System); }

    Result Put(ResourceID id, const Bytes& data, FourCC type = kType) {
        return file_.PutResource(type, id, MakeBlock(data).get());
    }

    // An absent resource is nullopt and an empty one is an empty Bytes, so a test can tell them
    // apart.
    std::optional<Bytes> Get(ResourceID id, FourCC type = kType) {
        const OwnedBlock block = file_.GetResource(type, id);
        if (!block) return std::nullopt;
        return ToBytes(BytesOf(block.get()));
    }

    void WriteFork(std::string_view text) { WriteFile(PathOf(kForkName), ToBytes(text)); }

    // Must stay ahead of file_, which is constructed from it; members are initialised in the order
    // of their declaration.
    const FileSpec location_ = LocationOf("file");
    zarv::CFile file_{location_};
};

TEST_F(ResourcesTest, AForkIsOnDiskOnlyFromItsFirstResourceUntilItsFileIsDeleted) {
    EXPECT_EQ(Get(1), std::nullopt);
    EXPECT_THAT(FileNames(), ElementsAre("file"));

    ASSERT_OK(Put(1, ToBytes("data")));
    EXPECT_THAT(FileNames(), ElementsAre(kForkName, "file"));
    EXPECT_EQ(ReadFile(PathOf("file")), Bytes());

    file_.DeleteFile(true);
    EXPECT_THAT(FileNames(), ElementsAre());
    EXPECT_THROWS_CODE(file_.OpenResourceFork(Permission::Read), Result::FileNotFound);
}

TEST_F(ResourcesTest, AnyBytesComeBackAndReplaceThoseOfTheSameTypeAndID) {
    // Holds 0xFF, a zero, a line feed and a double quote, none of which can stand unescaped in the
    // fork's quoted text.
    const FourCC oddType{0xFF000A22};
    ASSERT_OK(Put(-1, ToBytes("neighbour")));
    // Each round replaces the one before. The last is empty and must come back as an empty
    // resource, not as a missing one.
    for (const Bytes& data : {FromHex("00 FF 80 0D 0A"), ToBytes("\n'''\"\\ text\n"), Bytes()}) {
        ASSERT_OK(Put(-1, data, oddType));
        EXPECT_EQ(Get(-1, oddType), data);
    }
    EXPECT_EQ(Get(-1), ToBytes("neighbour"));
    EXPECT_EQ(Res_GetCurrentFile(), 0);
}

TEST_F(ResourcesTest, WritingKeepsStringListsAndClosingWritesWhatHasChanged) {
    WriteFork(R"(strings = [{ id = 5, entries = ["one", "two"] }]
                 resource = [{ type = "crsr", id = 9, data = "old" },
                             { type = "TEXT", id = 9 },
                             { type = "crsr", id = 2, data = { hex = "c0DE" } }])");
    file_.OpenResourceFork(Permission::ReadWrite);
    // The fork is already open for writing through file_, so a second writer is turned away.
    EXPECT_EQ(Res_OpenResourceFile(&location_, Permission::Write), kNoResourceFile);
    EXPECT_EQ(Res_GetLastError(), Result::FileBusy);
    EXPECT_EQ(Res_CountOfType(kType), 2);
    // Indexes start at 1 and count within one type: the second "crsr" is id 2, although a "TEXT"
    // lies between the two.
    EXPECT_EQ(ToBytes(BytesOf(Res_FetchByIndex(kType, 2))), FromHex("C0 DE"));
    EXPECT_EQ(Res_FetchByIndex(kType, 3), nullptr);
    Block resource = Res_FetchById(kType, 9);
    // Turns "old" into "older" in memory only. The mark and the close below carry it to disk.
    ASSERT_OK(Mem_AppendBytes("er", resource, 2));
    ASSERT_OK(Res_MarkChanged(resource));
    file_.CloseResourceFork();

    EXPECT_EQ(Get(9), ToBytes("older"));
    const zarv::CurrentResourceFork fork(file_, Permission::Read);
    CountedString text;
    EXPECT_OK(Res_FetchListString(&text, 5, 2));
    EXPECT_EQ(text.View(), "two");
    EXPECT_EQ(Res_FetchListString(&text, 5, 3), Result::ResourceNotFound);
    // A failed fetch empties the text, which still held "two" from the call before.
    EXPECT_EQ(text.View(), "");
    EXPECT_EQ(Res_MarkChanged(Res_FetchById(kType, 9)), Result::PermissionDenied);
}

TEST_F(ResourcesTest, ClosingOutOfOrderNeverLeavesAClosedFileCurrent) {
    const ResourceFileRef first = Res_OpenResourceFile(&location_, Permission::Read);
    const ResourceFileRef second = Res_OpenResourceFile(&location_, Permission::Read);
    const ResourceFileRef third = Res_OpenResourceFile(&location_, Permission::Read);
    EXPECT_OK(Res_CloseResourceFile(second));
    EXPECT_EQ(Res_GetCurrentFile(), third);
    EXPECT_OK(Res_CloseResourceFile(third));
    // The second file is closed by now, so asking for it must leave the first one current.
    Res_UseFile(second);
    EXPECT_EQ(Res_GetCurrentFile(), first);
    EXPECT_OK(Res_CloseResourceFile(first));
    EXPECT_EQ(Res_CloseResourceFile(first), Result::FileNotOpen);
}

TEST_F(ResourcesTest, ADamagedForkIsRefused) {
    // Among the less obvious rows, 32768 is one more than a signed 16-bit id can hold, and the
    // last dialog's item starts at column 5 with width 5, so it ends at 10 in a dialog 9 wide.
    for (const std::string_view text : {
             "[[resource",
             "resource = 1",
             R"(resource = [{ type = "too long", id = 1 }])",
             R"(resource = [{ type = "crsr", id = 32768 }])",
             R"(resource = [{ type = "crsr", id = 1, data = { hex = "0g" } }])",
             R"(dialog = [{ id = 1, width = 200, height = 1 }])",
             R"(dialog = [{ id = 1, width = 9, height = 1, item = [
                    { type = "text", row = 0, column = 5, width = 5 }] }])",
         }) {
        WriteFork(text);
        EXPECT_THROWS_CODE(file_.OpenResourceFork(Permission::Read), Result::DamagedResourceFile)
            << text;
    }
}

TEST_F(ResourcesTest, AFailedWriteLosesNoResourceAndLeavesNoDraft) {
    ASSERT_OK(Put(1, ToBytes("kept")));
    for (const auto fault : {controls::Fault::FileOperation, controls::Fault::Allocation}) {
        bool faultCame = true;
        // Round n makes the n-th operation fail. Once n exceeds the number that Put performs, the
        // fault is still pending afterwards, and that round, which ran undisturbed, is the last.
        for (long n = 1; faultCame; ++n) {
            const Bytes data = ToBytes(std::to_string(n));
            controls::FailAt(fault, n);
            const Result result = CatchFailure([&] { return Put(2, data); });
            faultCame = !controls::IsFaultPending(fault);
            // Disarms the fault before the checks, whose own reads would otherwise run into it.
            controls::FailAt(fault, 0);

            EXPECT_EQ(Get(1), ToBytes("kept"));
            // A successful Put must have stored this round's number, and a failed one is accepted
            // only if the fault really came.
            EXPECT_TRUE(result == Result::Ok ? Get(2) == data : faultCame) << n;
            EXPECT_THAT(FileNames(), ElementsAre(kForkName, "file"));
        }
    }
}

}  // namespace
}  // namespace movara

/*
 * Checks how files are made, named, opened, read, written and deleted through locations and open
 * references. The fixture turns names in the test folder into locations, while `WriteAt` and
 * `ReadAt` set the position before each transfer. Small writes are gathered in memory, so a
 * failure of the system may show only at a flush, a close or a later call. Several tests therefore
 * look at the disk or at error codes only after such a point.
 */
#include "platform/files.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <random>

#include "tests/support/framework_test.h"

namespace movara {
namespace {

using controls::Fault;
using testing::ElementsAre;
using testing::IsEmpty;

// Only the result of the write is returned; a failure to set the position throws.
Result WriteAt(FileRef file, std::int32_t offset, std::span<const Byte> bytes) {
    Check(File_SetPosition(file, SeekOrigin::Start, offset));
    std::uint32_t count = bytes.size();
    return File_Write(file, &count, bytes.data());
}

// A read cut short by the end of the file reports an error and so throws, which means that a
// returned block is completely filled.
Bytes ReadAt(FileRef file, std::int32_t offset, std::uint32_t count) {
    Bytes bytes(count);
    Check(File_SetPosition(file, SeekOrigin::Start, offset));
    Check(File_Read(file, &count, bytes.data()));
    return bytes;
}

// The system's own count of this process's reads and writes.
long CountTransfers() {
    std::ifstream figures("/proc/self/io");
    long total = 0;
    std::string name;
    for (long value = 0; figures >> name >> value;) {
        // These two figures count calls. The byte totals in the same list would not show whether
        // transfers were gathered.
        if (name == "syscr:" || name == "syscw:") total += value;
    }
    return total;
}

class FilesTest : public FrameworkTest {
protected:
    Result Create(std::string_view name) {
        const FileSpec location = LocationOf(name);
        return File_Create(&location, "test"_cc, "TEXT"_cc, Script::System);
    }

    Result Delete(std::string_view name) {
        const FileSpec location = LocationOf(name);
        return File_Delete(&location);
    }

    FileRef Open(std::string_view name, Permission permission = Permission::ReadWrite) {
        const FileSpec location = LocationOf(name);
        FileRef file = kClosedFile;
        Check(File_OpenDataFork(&location, permission, &file));
        return file;
    }
};

TEST_F(FilesTest, AFileIsMadeOnceAndLeavesNothingBesideIt) {
    ASSERT_OK(Create("a"));
    EXPECT_EQ(Create("a"), Result::NameInUse);
    EXPECT_THAT(FileNames(), ElementsAre("a"));

    const FileRef file = Open("a");
    // The name goes at once, but the open reference stays valid until it is closed.
    EXPECT_OK(Delete("a"));
    EXPECT_OK(File_Close(file));
    EXPECT_EQ(Delete("a"), Result::FileNotFound);
    EXPECT_THAT(FileNames(), IsEmpty());

    // 255 bytes is the usual limit for a name on Linux, so no step of the creation may need a
    // longer one made from it.
    const std::string longest(255, 'n');
    EXPECT_OK(Create(longest));
    EXPECT_OK(Delete(longest));
}

TEST_F(FilesTest, ANameCannotLeaveItsFolder) {
    FileSpec location = LocationOf("a");
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero byte and what follows. As a plain C string the last name
    // would end early and become the valid "a".
    for (const std::string_view name : {""sv, "."sv, ".."sv, "../a"sv, "a\0b"sv}) {
        location.name = CountedString(name);
        EXPECT_EQ(File_Create(&location, {}, {}, Script::System), Result::BadName) << name;
    }
    location = {location.volume, INT32_MAX, CountedString("a")};
    EXPECT_EQ(File_Delete(&location), Result::FolderNotFound);
}

TEST_F(FilesTest, EveryPathToAFolderGivesTheSameIdentifier) {
    std::filesystem::create_directory(PathOf("real"));
    std::filesystem::create_directory_symlink("real", PathOf("link"));
    WriteFile(PathOf("file"), {});
    const FileSpec direct = LocationOf("real/a");
    for (const char* path : {"link/a", "real/../real//a"}) {
        EXPECT_EQ(+LocationOf(path).folder, +direct.folder) << path;
    }
    EXPECT_EQ(controls::PathOfLocation(direct), canonical(Folder()) / "real/a");
    // With a trailing slash the path means the folder itself, so the link is resolved and the
    // target's name is given.
    EXPECT_EQ(LocationOf("link/").name.View(), "real");
    EXPECT_EQ(controls::PathOfLocation(controls::LocationOfPath("a")),
              std::filesystem::current_path() / "a");
    EXPECT_EQ(+controls::LocationOfPath("/a").folder, kRootFolder);
    EXPECT_EQ(+controls::LocationOfPath("/").folder, kParentOfRoot);
    EXPECT_THROWS_CODE((void)LocationOf("missing/a"), Result::FolderNotFound);
    EXPECT_THROWS_CODE((void)LocationOf("file/a"), Result::FolderNotFound);
}

TEST_F(FilesTest, OnlyRegularFilesAreOpenedOrDeleted) {
    // Opening a pipe that nobody holds at the other end can block, so it has to be refused without
    // waiting.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(PathOf("folder"));
    for (const char* name : {"pipe", "folder"}) {
        EXPECT_THROWS_CODE(Open(name, Permission::Read), Result::NotAFile);
        EXPECT_THROWS_CODE(Open(name, Permission::Write), Result::NotAFile);
        EXPECT_EQ(Delete(name), Result::NotAFile);
    }
}

TEST_F(FilesTest, AForkKeepsToItsEndItsPermissionAndItsLife) {
    WriteFile(PathOf("a"), ToBytes("abcdef"));
    const FileRef file = Open("a", Permission::Read);
    Bytes bytes(4, '-');
    std::uint32_t count = 4;
    // Two bytes before the end, a read of four delivers "ef", sets the count to 2 and leaves the
    // rest of the buffer alone.
    ASSERT_OK(File_SetPosition(file, SeekOrigin::End, -2));
    EXPECT_EQ(File_Read(file, &count, bytes.data()), Result::EndOfData);
    EXPECT_EQ(count, 2U);
    EXPECT_EQ(ToText(bytes), "ef--");
    // Seven bytes before the end of a six-byte file would lie before its start.
    EXPECT_EQ(File_SetPosition(file, SeekOrigin::End, -7), Result::BadParameter);

    // Permission belongs to the reference: `file` stays read-only although the same file is now
    // open for writing too.
    const FileRef writer = Open("a");
    EXPECT_EQ(WriteAt(file, 0, bytes), Result::PermissionDenied);
    EXPECT_EQ(File_SetSize(file, 0), Result::PermissionDenied);
    EXPECT_OK(File_Close(file));
    EXPECT_EQ(File_Close(file), Result::FileNotOpen);

    ASSERT_OK(File_SetSize(writer, UINT32_MAX));
    // The cast gives -1, yet from the start it is taken as the unsigned 4,294,967,295. The four
    // bytes then end at 4,294,967,299, a size that no longer fits the 32-bit count, so asking for
    // it fails while the write itself succeeds.
    ASSERT_OK(WriteAt(writer, static_cast<std::int32_t>(UINT32_MAX), bytes));
    EXPECT_EQ(File_GetSize(writer, &count), Result::LimitExceeded);
    EXPECT_OK(File_Close(writer));
}

TEST_F(FilesTest, AllNamesOfAFileShowTheSameBytesWhateverTheOrderOfTransfers) {
    ASSERT_OK(Create("a"));
    // Both names lead to one file, so what is written through "a" must be visible through "b" at
    // once, even while it is still gathered.
    std::filesystem::create_hard_link(PathOf("a"), PathOf("b"));
    const FileRef reader = Open("b", Permission::Read);
    const FileRef writer = Open("a");

    // A fixed seed repeats the same steps in each run, so a failing step number can be reproduced.
    std::mt19937 random(1);
    Bytes model;
    std::size_t offset = 0;
    for (int step = 0; step < 3000; ++step) {
        // Every sixteenth step may move up to 69,999 bytes and the others less than 2,000, which
        // mixes large transfers with small ones.
        const std::size_t size = random() % (step % 16 == 0 ? 70'000 : 2'000);
        if (random() % 8 == 0) offset = random() % 1'300'000;
        // The step back is capped at `offset`, since the unsigned value would wrap below zero.
        if (random() % 4 == 0) offset -= std::min<std::size_t>(offset, random() % 4'000);

        if (random() % 100 == 0) {
            ASSERT_OK(File_SetSize(writer, offset));
            model.resize(offset);
        } else if (random() % 2 == 0 && offset + size <= model.size()) {
            // Reads stay inside the model. A read that would pass its end becomes a write instead,
            // which also lets the file grow.
            const Bytes wanted = ToBytes(std::span(model).subspan(offset, size));
            ASSERT_TRUE(ReadAt(reader, offset, size) == wanted) << "step " << step;
        } else if (size > 0) {
            const Bytes bytes(size, static_cast<Byte>(step));
            ASSERT_OK(WriteAt(writer, offset, bytes));
            // A write beyond the end leaves a gap, which must read as zeros, as the model's new
            // bytes do.
            model.resize(std::max(model.size(), offset + size));
            std::ranges::copy(bytes, &model[offset]);
            offset += size;
        }
        std::uint32_t fileSize = 0;
        ASSERT_OK(File_GetSize(reader, &fileSize));
        ASSERT_EQ(fileSize, model.size());
    }
    // `ReadFile` goes by path and not through a reference, so gathered writes must be on disk
    // before the comparison.
    EXPECT_OK(File_FlushVolume(nullptr, LocationOf("a").volume));
    EXPECT_TRUE(ReadFile(PathOf("a")) == model);
    EXPECT_OK(File_Close(writer));
    EXPECT_OK(File_Close(reader));
}

TEST_F(FilesTest, SmallTransfersAreGatheredAlsoWhenTheReadsJumpAbout) {
    constexpr int kSampleSize = 800;
    constexpr int kRow = 400;
    constexpr int kSamples = 10 * kRow;
    WriteFile(PathOf("source"), Bytes(kSamples * kSampleSize));
    ASSERT_OK(Create("copy"));
    const FileRef source = Open("source", Permission::Read);
    const FileRef copy = Open("copy");

    const long before = CountTransfers();
    for (int i = 0; i < kSamples; ++i) {
        // Within each row of 400 samples the reads jump by 137. The two numbers share no factor,
        // so each sample is read once: `i` = 401 gives 400 + 137 = 537.
        const int sample = i / kRow * kRow + i * 137 % kRow;
        ASSERT_OK(
            WriteAt(copy, i * kSampleSize, ReadAt(source, sample * kSampleSize, kSampleSize)));
    }
    EXPECT_OK(File_Close(copy));
    EXPECT_OK(File_Close(source));
    // One call for each read and write would make 8,000; fewer than 200 are allowed. Closing first
    // brings the last gathered writes into the count.
    EXPECT_LT(CountTransfers() - before, kSamples / 20);
}

TEST_F(FilesTest, AGatheredWriteThatIsLostFailsEverythingAfterIt) {
    ASSERT_OK(Create("a"));
    const FileRef file = Open("a");
    ASSERT_OK(WriteAt(file, 0, ToBytes("lost")));
    // The write above succeeded without touching the disk, so the first operation to fail is the
    // one made by the flush.
    controls::FailAt(Fault::FileOperation, 1);
    EXPECT_EQ(File_FlushVolume(nullptr, 0), Result::DiskFull);

    // No further fault is set. The reference remembers the loss, and even its close reports it,
    // though the close still ends the reference.
    EXPECT_EQ(WriteAt(file, 4, ToBytes("more")), Result::DiskFull);
    EXPECT_THROWS_CODE(ReadAt(file, 0, 4), Result::DiskFull);
    EXPECT_EQ(File_Close(file), Result::DiskFull);
    EXPECT_EQ(File_Close(file), Result::FileNotOpen);
}

TEST_F(FilesTest, AWriteThatTheSystemCutsShortIsAFullDisk) {
    ASSERT_OK(Create("a"));
    const FileRef file = Open("a");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered, because an ordinary process could not raise the hard one
    // again.
    const rlimit small{1000, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write return an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const Result large = WriteAt(file, 0, Bytes(100'000));
    // These 20 bytes end at 1,010, past the limit of 1,000. Being few, they may be held back, so
    // the result of the close is what counts.
    WriteAt(file, 990, Bytes(20));
    const Result gathered = File_Close(file);
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(large, Result::DiskFull);
    EXPECT_EQ(gathered, Result::DiskFull);
}

TEST_F(FilesTest, AFailedCreationLeavesNoFile) {
    const FileSpec location = LocationOf("a");
    // Fails the first operation of a creation, then the second, and so on. A fault still pending
    // means that the creation needed fewer than `n` operations and ran undisturbed, so the loop
    // ends with the file in place.
    for (long n = 1;; ++n) {
        controls::FailAt(Fault::FileOperation, n);
        const Result result = File_Create(&location, "test"_cc, "TEXT"_cc, Script::System);
        if (controls::IsFaultPending(Fault::FileOperation)) break;
        EXPECT_NE(result, Result::Ok) << n;
        ASSERT_THAT(FileNames(), IsEmpty()) << n;
    }
    EXPECT_THAT(FileNames(), ElementsAre("a"));
}

}  // namespace
}  // namespace movara

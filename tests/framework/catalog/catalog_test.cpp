/*
 * Checks how files and folders are looked up, listed, typed and followed through symbolic links
 * and alias records. The tests build real items in a temporary folder, and the fixture's helpers
 * turn the answers into short strings that can be compared. Ask() leaves its answer in name_ and
 * info_, so a test has to read those before it asks again. The alias tests go through MakeAlias()
 * and Resolve(), which take the reference file separately so that it can move between the two
 * calls.
 */
#include "platform/catalog.h"

#include <sys/xattr.h>

#include "tests/support/framework_test.h"

namespace movara {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class CatalogTest : public FrameworkTest {
protected:
    // Asks in the test's folder.
    Result Ask(std::int16_t index, std::string_view name = "") {
        // Only the volume and folder of this location are used, so the name needn't exist.
        const FileSpec inside = LocationOf("any");
        name_ = CountedString(name);
        // The request points at name_, which is also where the found name arrives. Both are
        // members so that they outlive the call.
        info_ = {.name = &name_, .volume = inside.volume, .index = index, .folder = inside.folder};
        return File_GetItemInfo(&info_);
    }

    std::vector<std::string> List() {
        std::vector<std::string> names;
        // Any result but Ok ends the list, not just running out of items.
        for (std::int16_t index = 1; Ask(index) == Result::Ok; ++index) {
            names.push_back(std::string(name_.View()) + (info_.IsFolder() ? "/" : ""));
        }
        return names;
    }

    OwnedBlock MakeAlias(std::string_view target, std::string_view relativeTo) {
        const FileSpec location = LocationOf(target);
        const FileSpec reference = LocationOf(relativeTo);
        OwnedBlock alias;
        Check(File_MakeAliasRecord(&reference, &location, Out(alias)));
        return alias;
    }

    // The target's path below the test's folder, with a '*' when it has moved.
    std::string Resolve(const OwnedBlock& alias, std::string_view relativeTo) {
        const FileSpec reference = LocationOf(relativeTo);
        FileSpec target;
        bool changed = false;
        Check(File_FindAliasTarget(&reference, alias.get(), &target, &changed));
        const Path path = controls::PathOfLocation(target);
        // lexically_relative compares path text without looking at the disk, so the folder must
        // have its own symbolic links resolved first.
        return path.lexically_relative(canonical(Folder())).string() + (changed ? "*" : "");
    }

    CountedString name_;
    CatalogInfo info_;
};

TEST_F(CatalogTest, AFolderIsListedByNameAndAsItIsNow) {
    fs::create_directories(PathOf("b/inner"));
    fs::create_directory_symlink("b", PathOf("c"));
    // The link to a folder is listed without a slash, so it doesn't count as a folder itself.
    EXPECT_THAT(List(), ElementsAre("b/", "c"));
    WriteFile(PathOf("a"), {});
    EXPECT_THAT(List(), ElementsAre("a", "b/", "c"));
    EXPECT_EQ(Ask(4), Result::FileNotFound);
    EXPECT_EQ(Ask(CatalogInfo::kItemByName, "d"), Result::FileNotFound);

    ASSERT_OK(Ask(CatalogInfo::kItemByName, "b"));
    // For a folder, the folder field is its own ID, the one that items inside it carry, and the
    // parent field is that of the folder around it.
    EXPECT_EQ(info_.folder, +LocationOf("b/inner").folder);
    EXPECT_EQ(info_.parent, +LocationOf("b").folder);
    EXPECT_EQ(info_.itemCount, 1);

    ASSERT_OK(Ask(CatalogInfo::kFolderItself));
    EXPECT_EQ(name_.View(), Folder().filename());
    EXPECT_EQ(info_.itemCount, 3);
}

TEST_F(CatalogTest, AListingUnderWayKeepsItsPlaceWhenItemsGo) {
    for (const char* name : {"a", "b", "c"}) WriteFile(PathOf(name), {});
    // Index 1 begins the listing. With "a" and "b" gone, "c" would be the first item of a new
    // listing, yet it must still answer to index 3, or a caller that deletes while it counts
    // upwards would skip items.
    ASSERT_OK(Ask(1));
    fs::remove(PathOf("a"));
    fs::remove(PathOf("b"));
    EXPECT_OK(Ask(2));
    EXPECT_OK(Ask(3));
    EXPECT_EQ(name_.View(), "c");
}

TEST_F(CatalogTest, AStoredTypeHoldsOverTheExtension) {
    const auto typeOf = [&](std::string_view name) {
        Check(Ask(CatalogInfo::kItemByName, name));
        return info_.fileType;
    };
    for (const char* name : {"a.b.JPG", "mov"}) WriteFile(PathOf(name), {});
    // Only the part after the last dot counts, in either case. A bare "mov" has no extension and
    // so no type.
    EXPECT_EQ(typeOf("a.b.JPG"), "JPEG"_cc);
    EXPECT_EQ(typeOf("mov"), FourCC::None);

    // Stored types need extended attributes, which some file systems lack. The extension checks
    // stand above this so that they run anyway.
    if (setxattr(Folder().c_str(), "user.test", "", 0, 0) != 0) GTEST_SKIP() << "no attributes";
    const FileSpec location = LocationOf("a.mov");
    ASSERT_OK(File_Create(&location, "test"_cc, "PICT"_cc, Script::System));
    // The extension is that of a movie, but the type given at creation wins, and a later change of
    // the type wins in turn.
    EXPECT_EQ(typeOf("a.mov"), "PICT"_cc);
    ASSERT_OK(File_SpecValueCall(&location, static_cast<std::uint32_t>("abcd"_cc)));
    EXPECT_EQ(typeOf("a.mov"), "abcd"_cc);
}

TEST_F(CatalogTest, AResourceForkIsNotListedAndGoesWithItsFile) {
    WriteFile(PathOf("a"), {});
    WriteFile(PathOf(".a.movara-resources"), {});
    EXPECT_THAT(List(), ElementsAre("a"));
    const FileSpec location = LocationOf("a");
    EXPECT_OK(File_Delete(&location));
    // Deleting "a" has to take its hidden companion along, or the folder wouldn't be empty.
    EXPECT_THAT(FileNames(), ElementsAre());
}

TEST_F(CatalogTest, AChainOfAliasFilesIsFollowedToItsEnd) {
    fs::create_directory(PathOf("end"));
    for (const auto& [link, target] : {std::pair{"first", "second"},
                                       {"second", "end"},
                                       {"broken", "nothing"},
                                       {"loop", "loop"}}) {
        fs::create_symlink(target, PathOf(link));
    }
    FileSpec location = LocationOf("first");
    bool isFolder = false;
    bool wasAlias = false;
    // The location is replaced in place: "first" leads to "second" and that to "end".
    ASSERT_OK(File_FollowAliasFile(&location, true, &isFolder, &wasAlias));
    EXPECT_EQ(location.name.View(), "end");
    EXPECT_TRUE(isFolder && wasAlias);
    for (const char* name : {"broken", "loop"}) {
        location = LocationOf(name);
        // A link to itself must end in an error, not in an endless walk. The two flags are
        // optional.
        EXPECT_EQ(File_FollowAliasFile(&location, true, nullptr, nullptr), Result::FileNotFound);
    }
}

TEST_F(CatalogTest, AnAliasFindsATargetThatMovedWithItsReference) {
    fs::create_directories(PathOf("old/movie"));
    // One folder name is the beginning of the other, which would mislead a comparison of paths by
    // their text alone.
    fs::create_directories(PathOf("old/movies"));
    const OwnedBlock alias = MakeAlias("old/movies/target", "old/movie/reference");
    EXPECT_EQ(Resolve(alias, "old/movie/reference"), "old/movies/target");

    fs::rename(PathOf("old"), PathOf("new"));
    // The old path is gone, so the target is found by its position relative to the reference. It
    // needn't exist as a file, only its folder must.
    EXPECT_EQ(Resolve(alias, "new/movie/reference"), "new/movies/target*");
    // One level higher, the same relative path leads to a folder that doesn't exist.
    EXPECT_THROWS_CODE(Resolve(alias, "new/reference"), Result::FolderNotFound);

    fs::create_directories(PathOf("old/movies"));
    WriteFile(PathOf("new/movies/target"), {});
    // The original folder is back but empty, and a file that exists at the relative place beats
    // it. Once both files exist, the original path wins and nothing counts as moved.
    EXPECT_EQ(Resolve(alias, "new/movie/reference"), "new/movies/target*");
    WriteFile(PathOf("old/movies/target"), {});
    EXPECT_EQ(Resolve(alias, "new/movie/reference"), "old/movies/target");
}

TEST_F(CatalogTest, AnAliasThatIsCutShortNamesNoOtherFile) {
    const FileSpec location = LocationOf("target");
    OwnedBlock alias;
    ASSERT_OK(File_MakeAliasRecord(nullptr, &location, Out(alias)));
    // The decrement follows the test, so the body sees each size from one byte short down to 0. A
    // cut name must be refused, not resolved to a shorter one.
    for (std::size_t size = Mem_GetBlockSize(alias.get()); size-- > 0;) {
        ASSERT_OK(Mem_SetBlockSize(alias.get(), size));
        EXPECT_THROWS_CODE(Resolve(alias, "reference"), Result::BadParameter);
    }
}

}  // namespace
}  // namespace movara

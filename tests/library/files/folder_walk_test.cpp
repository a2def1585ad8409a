/*
 * Checks the visiting of a folder tree and the search for a name in it, on a small tree whose
 * links include a broken one and two that lead back up. Walk records the visited files in order,
 * and Find gives the first match as a path relative to the test's folder, so each test compares
 * plain names.
 */
#include "library/files/folder_walk.h"

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class FolderWalkTest : public FrameworkTest {
protected:
    FolderWalkTest() {
        fs::create_directories(PathOf("top/b"));
        fs::create_directories(PathOf("other"));
        for (const char* name : {"top/a", "top/b/deep", "top/b/z", "top/z", "other/far"}) {
            WriteFile(PathOf(name), {});
        }
        // This link leads back to "top", directly from a folder inside it. "other/return" does the
        // same by way of "top/link", so a walk without a check for folders it is in would not end.
        fs::create_symlink("..", PathOf("top/b/back"));
        fs::create_symlink("nothing", PathOf("top/broken"));
        fs::create_symlink("../other", PathOf("top/link"));
        fs::create_symlink("../top", PathOf("other/return"));
        const FileSpec inside = LocationOf("top/a");
        // The tree is named by the identifier of the folder that holds "top/a".
        tree_ = {.volume = inside.volume, .folder = inside.folder};
    }

    std::string NameOf(const FileSpec& location) {
        return controls::PathOfLocation(location).lexically_relative(canonical(Folder()));
    }

    std::vector<std::string> Walk(std::string_view stopAt = "") {
        std::vector<std::string> visited;
        // A visitor that answers true ends the walk. No file has an empty name, so without a name
        // to stop at the walk runs to its end.
        const bool stopped =
            WalkFolderTree(tree_, [&](const FileSpec& location, const CatalogInfo& entry) {
                visited.push_back(NameOf(location));
                return entry.name->View() == stopAt;
            });
        EXPECT_EQ(stopped, !stopAt.empty());
        return visited;
    }

    std::string Find(std::string_view name) {
        const auto found = FindFileInFolderTree(tree_, CountedString(name));
        return found ? NameOf(*found) : "";
    }

    FolderTree tree_;
};

TEST_F(FolderWalkTest, AWalkFollowsAliasesButNotIntoAFolderItIsInside) {
    // Folders are entered where their names come in the order, so "link" gives "other/far" before
    // "top/z". The broken link is passed over.
    EXPECT_THAT(Walk(), ElementsAre("top/a", "top/b/deep", "top/b/z", "other/far", "top/z"));
}

TEST_F(FolderWalkTest, TheVisitorTheFilterAndTheFlagEachLimitAWalk) {
    EXPECT_THAT(Walk("deep"), ElementsAre("top/a", "top/b/deep"));
    tree_.filter = [](const CountedString& name) { return name.View() == "link"; };
    // The filter decides which folders are entered and not which files are visited: "b" is left
    // out, but "a" and "z" remain.
    EXPECT_THAT(Walk(), ElementsAre("top/a", "other/far", "top/z"));
    tree_.recursive = false;
    EXPECT_THAT(Walk(), ElementsAre("top/a", "top/z"));
}

TEST_F(FolderWalkTest, ASearchLooksInAFolderBeforeTheFoldersInIt) {
    // A walk would meet "top/b/z" first, but the search finishes the files of "top" before it goes
    // deeper.
    EXPECT_EQ(Find("z"), "top/z");
    EXPECT_EQ(Find("far"), "other/far");
    EXPECT_EQ(Find("absent"), "");
    // A failure on the way must be thrown, or it would look like a name that is absent.
    controls::FailAt(controls::Fault::FileOperation, 2);
    EXPECT_THROWS_CODE(Find("far"), Result::InputOutput);
}

}  // namespace
}  // namespace movara::zarv

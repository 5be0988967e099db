/*
 * Compares the two ways of deleting a folder tree when links are in it. removeTree deletes as it
 * walks, takes a link away as a link and returns a Win32 error code. RemoveDirectoryTreeChecked
 * refuses a tree that holds a link, or is one, and reports only success or refusal. Each test
 * builds its tree in a scratch folder, next to an outside folder that links point to and that has
 * to survive.
 */
#include "test_support.h"
#include "win/desktop_user.h"
#include "win/file_tree.h"

#include <gtest/gtest.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

class FileRemovalTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"removal"};
    const std::wstring tree = scratch / L"Tree";
    const std::wstring outside = scratch / L"Outside";

    void SetUp() override {
        writeFile(tree + L"\\a.txt", "a");
        writeFile(tree + L"\\sub\\b.txt", "b");
        writeFile(outside + L"\\precious.txt", "precious");
        // An empty folder is the sensitive target: removing it through a link would succeed, while
        // a folder with files in it would refuse.
        makeFolders(outside + L"\\empty");
    }
};

} // namespace

TEST_F(FileRemovalTest, RemoveTreeTakesReadOnlyFilesAndNestedFolders) {
    writeFile(tree + L"\\sub\\deeper\\readonly.txt", "r");
    // DeleteFileW refuses a read-only file, so removeTree has to deal with the attribute before it
    // can delete.
    ASSERT_TRUE(
        ::SetFileAttributesW((tree + L"\\sub\\deeper\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(removeTree(tree), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(exists(tree));
}

TEST_F(FileRemovalTest, RemoveTreeRemovesLinksAsLinksAndLeavesTheirTargets) {
    makeLink(tree + L"\\sub\\to-folder", outside);
    makeLink(tree + L"\\sub\\to-empty", outside + L"\\empty");
    makeLink(tree + L"\\to-file.txt", outside + L"\\precious.txt");
    const DWORD result = removeTree(tree);
    // The targets are checked before the platforms part, since they must survive whatever the
    // removal returned.
    EXPECT_EQ(readFile(outside + L"\\precious.txt"), "precious");
    EXPECT_TRUE(exists(outside + L"\\empty"));
    if (runningUnderWine()) {
        // Wine opens the target of a link whatever the flags, so no Win32 call can remove the link itself:
        // the removal refuses instead of reaching through.
        EXPECT_NE(result, static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_TRUE(exists(tree + L"\\sub\\to-folder"));
    } else {
        EXPECT_EQ(result, static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_FALSE(exists(tree));
    }
}

TEST_F(FileRemovalTest, RemoveTreeOfALinkNeverEmptiesTheTarget) {
    makeLink(scratch / L"Alias", outside);
    (void)removeTree(scratch / L"Alias");
    // Only the target matters here; whether the alias itself went away is left open.
    EXPECT_EQ(readFile(outside + L"\\precious.txt"), "precious");
    EXPECT_TRUE(exists(outside + L"\\empty"));
}

TEST_F(FileRemovalTest, CheckedRemovalRefusesATreeWithALinkAndDeletesNothing) {
    makeLink(tree + L"\\sub\\to-folder", outside);
    EXPECT_FALSE(RemoveDirectoryTreeChecked(tree));
    // Both plain files are still there, so the search for links is finished before the first
    // deletion.
    EXPECT_TRUE(exists(tree + L"\\a.txt"));
    EXPECT_TRUE(exists(tree + L"\\sub\\b.txt"));
    EXPECT_EQ(readFile(outside + L"\\precious.txt"), "precious");
}

TEST_F(FileRemovalTest, CheckedRemovalOfAPlainTreeAndOfNothing) {
    EXPECT_TRUE(RemoveDirectoryTreeChecked(tree));
    EXPECT_FALSE(exists(tree));
    // A folder that does not exist counts as removed.
    EXPECT_TRUE(RemoveDirectoryTreeChecked(scratch / L"Never"));
    makeLink(scratch / L"Alias", outside);
    EXPECT_FALSE(RemoveDirectoryTreeChecked(scratch / L"Alias")) << "the folder itself is a link";
    EXPECT_EQ(readFile(outside + L"\\precious.txt"), "precious");
}

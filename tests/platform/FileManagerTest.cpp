// The file manager: removal that does not follow links, copy, move, folder creation, listings, errors.
#include "TestSupport.h"

#include "platform/FaultInjection.h"
#include "platform/Reset.h"
#include "platform/cocoa/FileManager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using platform::cocoa::FileError;
using platform::cocoa::FileManager;
using platform::testing::readText;
using platform::testing::TempFolder;
using platform::testing::writeText;
namespace fs = std::filesystem;

namespace {

// Checks the file manager against real files and links. Each test builds its own tree in a fresh
// temporary folder, calls one operation, then looks at the disk through std::filesystem or
// readText and at the code and text in FileError. Reset runs around every test because faults are
// injected through shared platform state.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
    TempFolder temp;
};

TEST_F(FileManagerTest, RemovingALinkToAFolderRemovesOnlyTheLink)
{
    writeText(temp / "elsewhere/keep.txt", "precious");
    fs::create_directories(temp / "cache");
    fs::create_directory_symlink(temp / "elsewhere", temp / "cache/Text Files");
    // The path resolves to a folder, so a removal that followed it would delete keep.txt; it must
    // take the link itself.
    ASSERT_TRUE(FileManager::removeItem(temp / "cache/Text Files"));
    EXPECT_FALSE(FileManager::itemExists(temp / "cache/Text Files"));
    EXPECT_EQ(readText(temp / "elsewhere/keep.txt"), "precious");
}

TEST_F(FileManagerTest, RemovingAFolderDoesNotEnterLinksInside)
{
    writeText(temp / "elsewhere/keep.txt", "precious");
    writeText(temp / "victim/a/b.txt", "x");
    writeText(temp / "victim/c.txt", "y");
    // One link sits two levels down and points to a folder, the other points to a file. Both must
    // be removed as entries of the tree, without touching what they lead to.
    fs::create_directory_symlink(temp / "elsewhere", temp / "victim/a/link");
    fs::create_symlink(temp / "elsewhere/keep.txt", temp / "victim/file-link");
    ASSERT_TRUE(FileManager::removeItem(temp / "victim"));
    EXPECT_FALSE(fs::exists(temp / "victim"));
    EXPECT_EQ(readText(temp / "elsewhere/keep.txt"), "precious");
}

TEST_F(FileManagerTest, RemovingADanglingLinkAndAPathWithATrailingSlash)
{
    fs::create_symlink(temp / "nowhere", temp / "dangling");
    // The link's target does not exist, so a check that followed the link would wrongly report
    // that there is nothing to remove.
    EXPECT_TRUE(FileManager::removeItem(temp / "dangling"));
    EXPECT_FALSE(FileManager::itemExists(temp / "dangling"));
    fs::create_directories(temp / "dir/sub");
    // A trailing slash leaves the path with an empty last component; the folder before it is still
    // the one removed, with its contents.
    EXPECT_TRUE(FileManager::removeItem(temp / "dir/"));
    EXPECT_FALSE(fs::exists(temp / "dir"));
}

TEST_F(FileManagerTest, RemovingWhatIsNotThereFails)
{
    FileError error;
    EXPECT_FALSE(FileManager::removeItem(temp / "missing", &error));
    // A missing item gives code 4 on removal, while a missing source gives 260 when copying.
    EXPECT_EQ(error.code, 4);
    EXPECT_EQ(error.localizedDescription, "\u201Cmissing\u201D couldn\u2019t be removed because it doesn\u2019t exist.");
    EXPECT_FALSE(FileManager::removeItem("", &error));
    // An empty path and one ending in \"..\" are refused; the second would otherwise reach the
    // parent of the temporary folder.
    EXPECT_FALSE(FileManager::removeItem(temp / "..", &error));
    EXPECT_TRUE(fs::exists(temp.path()));
}

TEST_F(FileManagerTest, InjectedRemovalFailure)
{
    writeText(temp / "old.xnt/Contents/Info.plist", "x");
    // The first removal from here on fails with EACCES, which is reported as code 513 with the
    // permission text.
    platform::FaultInjection::failNth(platform::FaultPoint::Remove, 1, EACCES);
    FileError error;
    EXPECT_FALSE(FileManager::removeItem(temp / "old.xnt", &error));
    EXPECT_EQ(error.code, 513);
    EXPECT_EQ(error.localizedDescription,
        "\u201Cold.xnt\u201D couldn\u2019t be removed because you don\u2019t have permission to access it.");
    EXPECT_TRUE(fs::exists(temp / "old.xnt"));
    // The fault is used up after one failure, so the same call now succeeds.
    EXPECT_TRUE(FileManager::removeItem(temp / "old.xnt", &error));
}

TEST_F(FileManagerTest, ExistsFollowsLinks)
{
    fs::create_directories(temp / "folder");
    writeText(temp / "file", "x");
    fs::create_directory_symlink(temp / "folder", temp / "link");
    bool isDirectory = false;
    EXPECT_TRUE(FileManager::fileExists(temp / "folder", &isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_TRUE(FileManager::fileExists(temp / "file", &isDirectory));
    // The flag was true from the call before, so this shows that it is written for a plain file
    // too, and not just set for folders.
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(FileManager::fileExists(temp / "link", &isDirectory));
    EXPECT_TRUE(isDirectory);
    // fileExists reports what the link leads to; isSymbolicLink looks at the link itself.
    EXPECT_TRUE(FileManager::isSymbolicLink(temp / "link"));
    EXPECT_FALSE(FileManager::fileExists(temp / "missing", &isDirectory));
    // A missing path also clears the flag, which the link check left true.
    EXPECT_FALSE(isDirectory);
}

TEST_F(FileManagerTest, CreatesFoldersWithIntermediates)
{
    EXPECT_TRUE(FileManager::createDirectory(temp / "a/b/c", true));
    EXPECT_TRUE(fs::is_directory(temp / "a/b/c"));
    // With intermediates allowed, a folder that is already there counts as success; without them
    // the same path fails with 516.
    EXPECT_TRUE(FileManager::createDirectory(temp / "a/b/c", true));
    FileError error;
    EXPECT_FALSE(FileManager::createDirectory(temp / "a/b/c", false, &error));
    EXPECT_EQ(error.code, 516);
    // Without intermediates the missing parent x is not created, hence code 4 as for a missing
    // item.
    EXPECT_FALSE(FileManager::createDirectory(temp / "x/y", false, &error));
    EXPECT_EQ(error.code, 4);
    writeText(temp / "plain", "x");
    // An existing plain file is no folder, so even with intermediates the call fails, both at the
    // file's own path and below it.
    EXPECT_FALSE(FileManager::createDirectory(temp / "plain", true, &error));
    EXPECT_EQ(error.code, 516);
    EXPECT_FALSE(FileManager::createDirectory(temp / "plain/sub", true, &error));
}

TEST_F(FileManagerTest, CopiesAFolderWithLinksAsLinks)
{
    writeText(temp / "src/Tallisk.xnt/Contents/Info.plist", "<plist/>");
    // The size is compared after the copy, so a transfer that stops short is noticed.
    writeText(temp / "src/Tallisk.xnt/Contents/Linux/lib.so", std::string(200000, 'z'));
    fs::create_symlink("Contents/Info.plist", temp / "src/Tallisk.xnt/link");
    // The destination's parent is made first: copying into folders that do not exist fails, as
    // CopyErrors shows.
    fs::create_directories(temp / "dst");
    ASSERT_TRUE(FileManager::copyItem(temp / "src/Tallisk.xnt", temp / "dst/Tallisk.xnt"));
    EXPECT_EQ(readText(temp / "dst/Tallisk.xnt/Contents/Info.plist"), "<plist/>");
    EXPECT_EQ(readText(temp / "dst/Tallisk.xnt/Contents/Linux/lib.so").size(), 200000u);
    EXPECT_TRUE(fs::is_symlink(temp / "dst/Tallisk.xnt/link"));
    // The link's text is kept as written. Being relative, it leads to the Info.plist inside the
    // copy and not back to the source.
    EXPECT_EQ(fs::read_symlink(temp / "dst/Tallisk.xnt/link"), "Contents/Info.plist");
}

TEST_F(FileManagerTest, CopyDoesNotOverwrite)
{
    writeText(temp / "src/a.xnt", "new");
    writeText(temp / "XTensions/a.xnt", "old");
    FileError error;
    EXPECT_FALSE(FileManager::copyItem(temp / "src/a.xnt", temp / "XTensions/a.xnt", &error));
    EXPECT_EQ(error.code, 516);
    // The text names the item and the folder that already holds it, taken from the destination's
    // parent.
    EXPECT_EQ(error.localizedDescription,
        "\u201Ca.xnt\u201D couldn\u2019t be copied to \u201CXTensions\u201D because an item with the same name already "
        "exists.");
    EXPECT_EQ(readText(temp / "XTensions/a.xnt"), "old");
}

TEST_F(FileManagerTest, CopyErrors)
{
    FileError error;
    EXPECT_FALSE(FileManager::copyItem(temp / "missing", temp / "x", &error));
    EXPECT_EQ(error.code, 260);
    writeText(temp / "src", "x");
    EXPECT_FALSE(FileManager::copyItem(temp / "src", temp / "no/such/folder/x", &error));
    // Only failure is required here; the exact code for a missing destination folder is left open.
    EXPECT_NE(error.code, 0);
    // Counting starts here: the copy to one is the first and passes, the copy to two is the second
    // and fails, and the copy to three passes again.
    platform::FaultInjection::failNth(platform::FaultPoint::Copy, 2, ENOSPC);
    EXPECT_TRUE(FileManager::copyItem(temp / "src", temp / "one"));
    EXPECT_FALSE(FileManager::copyItem(temp / "src", temp / "two", &error));
    EXPECT_EQ(error.code, 640);
    // A failed copy leaves nothing at the destination.
    EXPECT_FALSE(fs::exists(temp / "two"));
    EXPECT_TRUE(FileManager::copyItem(temp / "src", temp / "three"));
}

TEST_F(FileManagerTest, CopyOfAFolderIntoItselfEnds)
{
    writeText(temp / "a/x/y.txt", "x");
    // The destination lies inside the source. The copy must not take itself in as it grows, or it
    // would nest without end: a/copy/x is expected, a/copy/copy is not.
    EXPECT_TRUE(FileManager::copyItem(temp / "a", temp / "a/copy"));
    EXPECT_TRUE(fs::exists(temp / "a/copy/x/y.txt"));
    EXPECT_FALSE(fs::exists(temp / "a/copy/copy"));
}

TEST_F(FileManagerTest, MovesAndRefusesToReplace)
{
    writeText(temp / "a", "A");
    writeText(temp / "b", "B");
    FileError error;
    // A plain POSIX rename would silently replace b, so an existing destination has to be refused
    // explicitly.
    EXPECT_FALSE(FileManager::moveItem(temp / "a", temp / "b", &error));
    EXPECT_EQ(error.code, 516);
    EXPECT_TRUE(FileManager::moveItem(temp / "a", temp / "c"));
    EXPECT_EQ(readText(temp / "c"), "A");
    EXPECT_FALSE(fs::exists(temp / "a"));
    // The source went to c above, so a second move finds nothing to move.
    EXPECT_FALSE(FileManager::moveItem(temp / "a", temp / "d", &error));
}

TEST_F(FileManagerTest, ListsInNameOrder)
{
    for (const char* name : {"b", "XTensions", "a", "XTensions Disabled"})
        fs::create_directories(temp / name);
    auto names = FileManager::contentsOfDirectory(temp.path());
    ASSERT_TRUE(names);
    // The order is by character code, so capitals come before small letters, and a name comes
    // before a longer one that begins with it.
    EXPECT_EQ(*names, (std::vector<std::string>{"XTensions", "XTensions Disabled", "a", "b"}));
    FileError error;
    // A missing folder gives no list at all, which a caller can tell from the empty list of an
    // empty folder.
    EXPECT_FALSE(FileManager::contentsOfDirectory(temp / "missing", &error));
    EXPECT_EQ(error.code, 260);
}

}  // namespace

namespace {

// The nib wake's emptying of the cache's "Text Files" when it is a link to a folder of files: the link is replaced
// by a new empty folder and the files behind it remain.
TEST(FileManagerCacheTest, ALinkedTextFilesFolderIsReplacedNotFollowed)
{
    TempFolder temp;
    writeText(temp / "precious/report.txt", "keep");
    fs::create_directories(temp / "cache/com.orvanelsoft.XTension.Tallisk7");
    const std::string textFiles = temp / "cache/com.orvanelsoft.XTension.Tallisk7/Text Files";
    fs::create_directory_symlink(temp / "precious", textFiles);
    bool isDirectory = false;
    // fileExists looks through the link, so at this point the path passes for an ordinary folder.
    ASSERT_TRUE(FileManager::fileExists(textFiles, &isDirectory));
    ASSERT_TRUE(isDirectory);
    ASSERT_TRUE(FileManager::removeItem(textFiles));
    ASSERT_TRUE(FileManager::createDirectory(textFiles, true));
    // is_directory follows links, so this check is needed to show that the new folder is a real
    // one.
    EXPECT_FALSE(fs::is_symlink(textFiles));
    EXPECT_TRUE(fs::is_directory(textFiles));
    EXPECT_TRUE(fs::is_empty(textFiles));
    EXPECT_EQ(readText(temp / "precious/report.txt"), "keep");
}

}  // namespace

// The replace-in-place steps: hidden names that nothing else uses and that the host never loads, and a copy that
// appears whole or not at all.
#include <gtest/gtest.h>

#include "TalliskSetup/ProductFiles.h"
#include "platform/FaultInjection.h"
#include "platform/Reset.h"
#include "tests/setup/installer_fixture.h"

namespace setuptest {
namespace {

// Tests the file steps beneath the installer directly, without clicking anything. MoveAside
// renames a bundle to a free hidden name next to it, and CopyIntoPlace makes a copy that takes its
// final name by a rename at the end. Together they let an update be undone, so the tests look at
// the folder's full listing after success, failure and refusal. The last test covers the path
// helpers, which need no fixture.
class ProductFilesTest : public InstallerTest {};

TEST_F(ProductFilesTest, MovesAsideToAHiddenNameThatNoLeftoverHas) {
  const fs::path folder = root_ / "XTensions";
  MakeBundle(folder / kProduct, "old build");
  // Occupies the first hidden name, so the move has to go on to the one ending in "-2" and leave
  // this bundle alone.
  MakeBundle(folder / ("." + kProduct + ".previous"), "leftover");
  platform::cocoa::FileError error;
  const auto aside = setup::MoveAside((folder / kProduct).string(), &error);
  ASSERT_TRUE(aside.has_value()) << error.localizedDescription;
  EXPECT_EQ(*aside, (folder / ("." + kProduct + ".previous-2")).string());
  EXPECT_EQ(MarkerOf(*aside), "old build");
  EXPECT_EQ(MarkerOf(folder / ("." + kProduct + ".previous")), "leftover");
  // The suffix comes after the product's own name, so the extension is ".previous-2" and the
  // set-aside bundle no longer passes for an XTension.
  EXPECT_NE(fs::path(*aside).extension(), ".xnt");
}

TEST_F(ProductFilesTest, CopiesWholeUnderTheNameAndLeavesNoStagingBehind) {
  const fs::path source = root_ / "Source" / kProduct;
  MakeBundle(source, "new build");
  const fs::path folder = root_ / "XTensions";
  fs::create_directories(folder);
  platform::cocoa::FileError error;
  ASSERT_TRUE(setup::CopyIntoPlace(source.string(), (folder / kProduct).string(), &error))
      << error.localizedDescription;
  EXPECT_EQ(MarkerOf(folder / kProduct), "new build");
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{kProduct});
}

TEST_F(ProductFilesTest, AFailedRenameIntoPlaceLeavesTheFolderAsItWas) {
  const fs::path source = root_ / "Source" / kProduct;
  MakeBundle(source, "new build");
  const fs::path folder = root_ / "XTensions";
  fs::create_directories(folder);
  // Copying does not count as a move, so the full copy is made and the first move, its rename into
  // place, fails. The staged copy then has to be deleted.
  platform::FaultInjection::failNth(platform::FaultPoint::Move, 1, EIO);
  platform::cocoa::FileError error;
  EXPECT_FALSE(setup::CopyIntoPlace(source.string(), (folder / kProduct).string(), &error));
  EXPECT_TRUE(NamesIn(folder).empty());
}

TEST_F(ProductFilesTest, AnOccupiedDestinationIsRefusedUntouched) {
  const fs::path source = root_ / "Source" / kProduct;
  MakeBundle(source, "new build");
  const fs::path folder = root_ / "XTensions";
  MakeBundle(folder / kProduct, "old build");
  platform::cocoa::FileError error;
  EXPECT_FALSE(setup::CopyIntoPlace(source.string(), (folder / kProduct).string(), &error));
  // Cocoa's code for a file that already exists, which tells this refusal from a copy that failed
  // for some other reason.
  EXPECT_EQ(error.code, 516);
  EXPECT_EQ(MarkerOf(folder / kProduct), "old build");
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{kProduct});
}

// One path and the three parts expected from it: the folder around it, its last component, and
// that component without its extension.
struct PathCase {
  const char* path;
  const char* folder;
  const char* last;
  const char* name;
};

// A trailing slash is ignored, the parent of a top-level item is "/" and not empty, and just the
// last extension is cut: "QuarkXPress 10.5.app" gives "QuarkXPress 10.5". A name without a dot
// comes back whole.
TEST(ProductFilesPaths, SplitsPaths) {
  const PathCase cases[] = {
      {"/Applications/QuarkXPress 2016.app", "/Applications", "QuarkXPress 2016.app", "QuarkXPress 2016"},
      {"/Applications/QuarkXPress 2016.app/", "/Applications", "QuarkXPress 2016.app", "QuarkXPress 2016"},
      {"/QuarkXPress 10.5.app", "/", "QuarkXPress 10.5.app", "QuarkXPress 10.5"},
      {"/Apps/Page Maker", "/Apps", "Page Maker", "Page Maker"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(setup::FolderHolding(c.path), c.folder) << c.path;
    EXPECT_EQ(setup::LastComponent(c.path), c.last) << c.path;
    EXPECT_EQ(setup::NameWithoutExtension(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace setuptest

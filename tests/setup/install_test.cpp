// Installing, updating and removing the XTension file: the older copy found, the copy made in place, and every
// failure leaving an XTension in place and saying so.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TalliskSetup/Installer.h"
#include "TalliskSetup/MainMenu.h"
#include "platform/Record.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/TextField.h"
#include "tests/setup/installer_fixture.h"

namespace setuptest {
namespace {

using platform::Record;
using platform::RecordEntry;

// Drives the installer window in-process and judges the result by what is on disk, what the window
// says and what the platform recorded. A test lays out a host folder, optionally plants older
// bundles with their own marker text, picks the application with Choose and then clicks a button
// through Play. Choose has to come first, because it searches for an older copy and sets up the
// buttons, and fault lines have to precede the click they are to affect. Markers tell which build
// a bundle came from. The text below is the advice that failed installs share, compared whole or
// as the tail of a longer message.
const std::string kManualAdvice =
    "\rManual Installation:\r\r- The folder with the product will open in the Finder."
    "\r\r- Please copy '" +
    kProduct + "' to the XTensions folder inside your QuarkXPress folder.\r";

class InstallTest : public InstallerTest {
 protected:
  // The base set-up has to run first: it makes root_, in which HostFolder creates the folder.
  void SetUp() override {
    InstallerTest::SetUp();
    host_ = HostFolder("Host", kOwnHost);
  }
  // Reads the label whether or not it is visible, so visibility is checked apart, in OutcomeShown.
  std::string Message() { return installer().afterInstallationMessage->stringValue(); }
  std::string IconName() { return installer().afterInstallationIcon->image()->name(); }
  bool OutcomeShown() {
    return !installer().afterInstallationMessage->isHidden() && !installer().afterInstallationIcon->isHidden();
  }
  // The end state that success and failure share: the outcome is visible and neither button can be
  // clicked again until another application is chosen.
  void ExpectDone() {
    EXPECT_FALSE(installer().installButton->isEnabled());
    EXPECT_FALSE(installer().uninstallButton->isEnabled());
    EXPECT_TRUE(OutcomeShown());
  }
  // Keeps the order in which the opens were recorded, so a comparison with a one-element vector
  // also proves that nothing else was opened.
  std::vector<std::string> OpenedFiles() {
    std::vector<std::string> targets;
    for (const auto& entry : Record::entries(RecordEntry::Kind::OpenFile)) targets.push_back(entry.target);
    return targets;
  }
  fs::path xtensions() const { return host_ / "XTensions"; }

  fs::path host_;
};

TEST_F(InstallTest, InstallsIntoXTensionsAndLeavesBothButtonsDisabled) {
  Choose(host_ / kOwnHost);
  Play({"click installButton"});
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "new build");
  // The exact list also catches a hidden staging or set-aside copy left beside the product.
  EXPECT_EQ(NamesIn(xtensions()), std::vector<std::string>{kProduct});
  EXPECT_EQ(Message(), Installer::kInstalledMessage);
  EXPECT_FALSE(installer().howToUseProductTextField->isHidden());
  ExpectDone();
  const auto sounds = Record::entries(RecordEntry::Kind::Sound);
  // Stops the test here on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].target, "completed.aiff");
  EXPECT_EQ(sounds[0].detail, (installerBundle_ / "Contents" / "Resources" / "completed.aiff").string());
  EXPECT_EQ(Record::count(RecordEntry::Kind::Alert), 0u);
}

// The third argument of HostFolder leaves out the XTensions folder, which makes this the case
// where the installer has no destination.
TEST_F(InstallTest, WithoutAnXTensionsFolderTheProductFolderOpens) {
  const fs::path bare = HostFolder("Bare", kOwnHost, false);
  Choose(bare / kOwnHost);
  Play({"click installButton"});
  ASSERT_EQ(AlertMessages(),
            std::vector<std::string>{"Cannot find the 'XTensions' folder inside your QuarkXPress folder."});
  EXPECT_EQ(Alerts()[0].informative, kManualAdvice);
  EXPECT_EQ(OpenedFiles(),
            std::vector<std::string>{(installerBundle_ / "Contents" / "Resources" / "OrvanelProduct").string()});
  EXPECT_EQ(Message(), "Installation Failed");
  EXPECT_EQ(IconName(), "stop.tiff");
  // The installer must not make the missing folder itself, so the application is still the sole
  // entry.
  EXPECT_EQ(NamesIn(bare), std::vector<std::string>{kOwnHost});
  EXPECT_TRUE(installer().howToUseProductTextField->isHidden());
  ExpectDone();
}

TEST_F(InstallTest, AnInstallerWithoutItsProductSaysSo) {
  // Taken away after SetUp has loaded the nib, so the window is already up when the product turns
  // out to be missing.
  fs::remove_all(installerBundle_ / "Contents" / "Resources" / "OrvanelProduct");
  Choose(host_ / kOwnHost);
  Play({"click installButton"});
  ASSERT_EQ(AlertMessages(), std::vector<std::string>{"Cannot find product inside installer."});
  EXPECT_EQ(Alerts()[0].informative, kManualAdvice);
  EXPECT_EQ(Message(), "Installation Failed");
  EXPECT_TRUE(NamesIn(xtensions()).empty());
}

TEST_F(InstallTest, ARefusedCopyShowsTheErrorAndLeavesNothingBehind) {
  Choose(host_ / kOwnHost);
  // Play runs its lines in order, so the fault is armed before the click. It makes the first copy
  // fail as if the disk were full.
  Play({"fail copy 1 ENOSPC", "click installButton"});
  ASSERT_EQ(AlertMessages(), std::vector<std::string>{"An error occurred while installing."});
  const std::string informative = Alerts()[0].informative;
  // ENOSPC surfaces as Cocoa error 640. The system's wording before the number is not compared,
  // just the number and the advice that ends the text.
  EXPECT_NE(informative.find(" (640)\r\r"), std::string::npos) << informative;
  EXPECT_TRUE(informative.ends_with(kManualAdvice)) << informative;
  EXPECT_EQ(OpenedFiles().size(), 1u);
  EXPECT_EQ(Message(), "Installation Failed");
  EXPECT_EQ(IconName(), "stop.tiff");
  EXPECT_TRUE(NamesIn(xtensions()).empty());
}

// Both attempts use the same window, so the message and icon of the first must be overwritten by
// the second.
TEST_F(InstallTest, ASuccessAfterAFailureNoLongerShowsTheFailure) {
  const fs::path bare = HostFolder("Bare", kOwnHost, false);
  Choose(bare / kOwnHost);
  Play({"click installButton"});
  ASSERT_EQ(Message(), "Installation Failed");
  fs::create_directories(bare / "XTensions");
  // Choosing again is needed even for the same path: the failed attempt left the install button
  // disabled, and the new folder has to be seen.
  Choose(bare / kOwnHost);
  Play({"click installButton"});
  EXPECT_EQ(Message(), Installer::kInstalledMessage);
  EXPECT_NE(IconName(), "stop.tiff");
}

// Where the older copies lie, and which one Update replaces.
struct UpdateCase {
  // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> olderCopies;  // sub-folders holding one, in the order they are made
  std::string replaced;                  // the sub-folder whose copy is found and replaced
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

// InstallTest already derives from testing::Test, so WithParamInterface is mixed in to add the
// parameter alone.
class UpdateTest : public InstallTest, public ::testing::WithParamInterface<UpdateCase> {};

// With copies in Zeta and Alpha, for example, Alpha is the one replaced: afterwards Alpha is
// empty, Zeta still reads "old build in Zeta", and XTensions holds the new build.
TEST_P(UpdateTest, ReplacesTheCopyFoundAndInstallsIntoXTensions) {
  const UpdateCase& c = GetParam();
  // The marker names its folder, so a copy that was moved or swapped between folders would be
  // noticed.
  for (const std::string& folder : c.olderCopies) MakeBundle(host_ / folder / kProduct, "old build in " + folder);
  Choose(host_ / kOwnHost);
  ASSERT_TRUE(gPreviousProductExists);
  EXPECT_EQ(gPreviousProductPath, (host_ / c.replaced / kProduct).string());
  EXPECT_EQ(installer().installButton->title(), "Update");
  EXPECT_TRUE(installer().uninstallButton->isEnabled());

  Play({"click installButton"});
  EXPECT_EQ(Message(), "The XTension was successfully updated.");
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "new build");
  for (const std::string& folder : c.olderCopies) {
    // The replaced folder is checked below, and XTensions now holds the new build, so neither can
    // still have its old marker.
    if (folder == c.replaced || folder == "XTensions") continue;
    EXPECT_EQ(MarkerOf(host_ / folder / kProduct), "old build in " + folder);
  }
  // When the old copy lay elsewhere, the new one does not take its place there; the product moves
  // to XTensions.
  if (c.replaced != "XTensions") {
    EXPECT_TRUE(NamesIn(host_ / c.replaced).empty());
  }
  EXPECT_EQ(NamesIn(xtensions()), std::vector<std::string>{kProduct});
  EXPECT_EQ(Record::count(RecordEntry::Kind::Alert), 0u);
  ExpectDone();
}

// The cases fix the search order. Zeta is made before Alpha, so creation order cannot explain the
// choice of Alpha. Parked sorts before XTensions, so plain listing order cannot explain the choice
// of XTensions in the last case.
INSTANTIATE_TEST_SUITE_P(
    Installer, UpdateTest,
    ::testing::Values(UpdateCase{"InXTensions", {"XTensions"}, "XTensions"},
                      UpdateCase{"InAnotherSubFolder", {"XTensions Disabled"}, "XTensions Disabled"},
                      UpdateCase{"FirstInListingOrderAmongOtherSubFolders", {"Zeta", "Alpha"}, "Alpha"},
                      UpdateCase{"InXTensionsBeforeAFolderListedEarlier",
                                 {"XTensions Disabled", "Parked", "XTensions"},
                                 "XTensions"}),
    [](const auto& info) { return std::string(info.param.name); });

// By the time the copy fails the older bundle has been moved aside, so the old marker under the
// old name shows that it was moved back.
TEST_F(InstallTest, ARefusedCopyDuringUpdatePutsTheOlderCopyBack) {
  MakeBundle(xtensions() / kProduct, "old build");
  Choose(host_ / kOwnHost);
  Play({"fail copy", "click installButton"});
  EXPECT_EQ(Message(), "Updating failed.");
  EXPECT_EQ(IconName(), "stop.tiff");
  // A single alert also shows that putting the copy back succeeded, as a failure there raises an
  // alert of its own.
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{"An error occurred while installing."});
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "old build");
  EXPECT_EQ(NamesIn(xtensions()), std::vector<std::string>{kProduct});
  ExpectDone();
}

// The older copy must return to the folder it came from, not to XTensions, where the new one would
// have gone.
TEST_F(InstallTest, ARefusedCopyDuringUpdatePutsACopyFromAnotherFolderBack) {
  MakeBundle(host_ / "XTensions Disabled" / kProduct, "old build");
  Choose(host_ / kOwnHost);
  Play({"fail copy", "click installButton"});
  EXPECT_EQ(Message(), "Updating failed.");
  EXPECT_EQ(MarkerOf(host_ / "XTensions Disabled" / kProduct), "old build");
  EXPECT_EQ(NamesIn(host_ / "XTensions Disabled"), std::vector<std::string>{kProduct});
  EXPECT_TRUE(NamesIn(xtensions()).empty());
}

TEST_F(InstallTest, AnOlderCopyThatCannotBeRemovedStopsTheUpdateUntouched) {
  MakeBundle(xtensions() / kProduct, "old build");
  Choose(host_ / kOwnHost);
  // The first move of an update is the one that takes the older copy out of the way, so failing it
  // stops the work before anything is copied.
  Play({"fail move 1 EACCES", "click installButton"});
  ASSERT_EQ(AlertMessages(), std::vector<std::string>{"Cannot remove previous version."});
  const std::string informative = Alerts()[0].informative;
  // EACCES surfaces as Cocoa error 513. The advice differs from the manual installation text,
  // because here the user has to remove a copy rather than add one.
  EXPECT_NE(informative.find(" (513)\r\rPlease remove previously installed copy from the Finder, located in the "
                             "XTensions folder of your QuarkXPress folder.\r"),
            std::string::npos)
      << informative;
  EXPECT_EQ(Message(), "Cannot update.");
  EXPECT_EQ(IconName(), "stop.tiff");
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "old build");
  EXPECT_EQ(Record::count(RecordEntry::Kind::Sound), 0u);
  ExpectDone();
}

// If the update wrote through the link, the link would survive and the bundle outside the host
// folder would read "new build". Both are checked.
TEST_F(InstallTest, ALinkedOlderCopyIsReplacedAsALinkAndWhatItPointsToStays) {
  const fs::path elsewhere = root_ / "Elsewhere" / "Kept.xnt";
  MakeBundle(elsewhere, "outside the host folder");
  fs::create_directory_symlink(elsewhere, xtensions() / kProduct);
  Choose(host_ / kOwnHost);
  ASSERT_TRUE(gPreviousProductExists);
  Play({"click installButton"});
  EXPECT_EQ(Message(), "The XTension was successfully updated.");
  EXPECT_FALSE(fs::is_symlink(xtensions() / kProduct));
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "new build");
  EXPECT_EQ(MarkerOf(elsewhere), "outside the host folder");
  EXPECT_EQ(NamesIn(xtensions()), std::vector<std::string>{kProduct});
}

// Removal must act on the link's own directory entry; following it would delete a bundle that lies
// outside the host folder.
TEST_F(InstallTest, UninstallRemovesOnlyTheLinkOfALinkedCopy) {
  const fs::path elsewhere = root_ / "Elsewhere" / "Kept.xnt";
  MakeBundle(elsewhere, "outside the host folder");
  fs::create_directory_symlink(elsewhere, xtensions() / kProduct);
  Choose(host_ / kOwnHost);
  Play({"click uninstallButton"});
  EXPECT_EQ(Message(), "The XTension was successfully removed.");
  EXPECT_TRUE(NamesIn(xtensions()).empty());
  EXPECT_EQ(MarkerOf(elsewhere), "outside the host folder");
}

// The search looks into real sub-folders of the host folder but does not follow a linked one, so a
// product reachable just through the link does not count as an older copy.
TEST_F(InstallTest, ASubFolderThatIsALinkIsNotSearched) {
  const fs::path outside = root_ / "Outside";
  MakeBundle(outside / kProduct, "outside the host folder");
  fs::create_directory_symlink(outside, host_ / "Linked");
  Choose(host_ / kOwnHost);
  EXPECT_FALSE(gPreviousProductExists);
  Play({"click installButton"});
  EXPECT_EQ(MarkerOf(outside / kProduct), "outside the host folder");
}

TEST_F(InstallTest, UninstallRemovesTheOlderCopy) {
  MakeBundle(host_ / "XTensions Disabled" / kProduct, "old build");
  Choose(host_ / kOwnHost);
  Play({"click uninstallButton"});
  EXPECT_EQ(Message(), "The XTension was successfully removed.");
  EXPECT_TRUE(NamesIn(host_ / "XTensions Disabled").empty());
  // The flag keeps what the search found when the application was chosen. Uninstalling does not
  // clear it, so it does not tell whether a copy is on disk now.
  EXPECT_TRUE(gPreviousProductExists);
  ExpectDone();
}

TEST_F(InstallTest, AFailedUninstallSaysSoAndKeepsTheCopy) {
  MakeBundle(xtensions() / kProduct, "old build");
  Choose(host_ / kOwnHost);
  // Uninstalling is stopped by a failing remove, whereas the update above is stopped by a failing
  // move.
  Play({"fail remove 1 EACCES", "click uninstallButton"});
  ASSERT_EQ(AlertMessages(), std::vector<std::string>{"Cannot remove previous version."});
  EXPECT_NE(Alerts()[0].informative.find(" (513)\r\r"), std::string::npos);
  EXPECT_EQ(Message(), "Cannot uninstall.");
  EXPECT_EQ(IconName(), "stop.tiff");
  EXPECT_EQ(MarkerOf(xtensions() / kProduct), "old build");
  ExpectDone();
}

TEST_F(InstallTest, NothingOutsideTheHostFolderChanges) {
  const fs::path neighbour = root_ / "Neighbour";
  MakeBundle(neighbour / "XTensions" / kProduct, "old build next door");
  MakeBundle(xtensions() / kProduct, "old build");
  Choose(host_ / kOwnHost);
  Play({"click installButton"});
  EXPECT_EQ(MarkerOf(neighbour / "XTensions" / kProduct), "old build next door");
  // The carried product must still be in the installer: it is copied out, never moved, so the same
  // installer can be used again.
  EXPECT_EQ(MarkerOf(installerBundle_ / "Contents" / "Resources" / "OrvanelProduct" / kProduct), "new build");
  // NamesIn sorts, so the application comes before XTensions. A stray item made at the top of the
  // host folder would show up here.
  EXPECT_EQ(NamesIn(host_), (std::vector<std::string>{kOwnHost, "XTensions"}));
}

// No application is chosen first, so closing has to work from the window's opening state.
TEST_F(InstallTest, ClosingTheWindowEndsTheApplication) {
  Play({"close"});
  EXPECT_TRUE(platform::cocoa::Application::shared().isTerminating());
}

}  // namespace
}  // namespace setuptest

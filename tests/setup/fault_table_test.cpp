// "Never without an XTension": every fault of an update or removal, one or two at a time, and every run killed part
// way (its hidden leftovers as a fixture), ends with a loadable XTension, old or new, and a message that says what
// happened; where the first run cannot put the older copy back, the next run does.
#include <gtest/gtest.h>

#include <algorithm>

#include "TalliskSetup/Installer.h"
#include "TalliskSetup/ProductFiles.h"
#include "platform/Record.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/TextField.h"
#include "tests/setup/installer_fixture.h"

namespace setuptest {
namespace {

using platform::Record;
using platform::RecordEntry;

// A hidden item left in a folder of the host folder: whole (a bundle with `marker`) or a part of one.
struct Leftover {
  std::string folder;
  std::string suffix;  // "previous", "installing", "removing"
  std::string marker;  // empty: a part of a bundle, not loadable
};

struct FaultCase {
  const char* name;
  std::string olderCopy;            // marker of the copy in XTensions before the run, empty for none
  std::vector<Leftover> leftovers;  // what an earlier, killed run left
  std::vector<std::string> lines;   // faults and the click; none: the run ends with the choice
  std::string message;              // the window's message afterwards, when a button was clicked
  std::vector<std::string> alerts;  // the alerts of the run, choice included
  std::string inPlace;              // marker of the copy in XTensions afterwards, empty for none
  std::vector<std::string> nextRunAlerts;
  std::string finally;              // marker of the one copy in XTensions after the next run
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const std::string kWhole = "whole";

class FaultTableTest : public InstallerTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    host_ = HostFolder("Host", kOwnHost);
  }
  fs::path Hidden(const std::string& folder, const std::string& suffix) const {
    return host_ / folder / ("." + kProduct + "." + suffix);
  }
  // Every alert text of the run so far; none may name a hidden item.
  void ExpectNoHiddenNames() {
    for (const auto& alert : Alerts()) {
      for (const std::string& text : {alert.message, alert.informative}) {
        EXPECT_EQ(text.find("\u201C."), std::string::npos) << text;
        for (const char* suffix : {".previous", ".installing", ".removing"}) {
          EXPECT_EQ(text.find(suffix), std::string::npos) << text;
        }
      }
    }
  }
  std::string InPlace() const {
    const fs::path product = host_ / "XTensions" / kProduct;
    return setup::IsLoadableBundle(product.string()) ? MarkerOf(product) : std::string();
  }

  fs::path host_;
};

TEST_P(FaultTableTest, EndsWithALoadableXTensionAndSaysWhatHappened) {
  const FaultCase& c = GetParam();
  if (!c.olderCopy.empty()) MakeBundle(host_ / "XTensions" / kProduct, c.olderCopy);
  for (const Leftover& left : c.leftovers) {
    const fs::path item = Hidden(left.folder, left.suffix);
    if (left.marker.empty()) {
      WriteFile(item / "Contents" / "Info.plist", "<plist");
    } else {
      MakeBundle(item, left.marker);
    }
  }

  Choose(host_ / kOwnHost);
  Play(c.lines);
  if (!c.lines.empty()) {
    EXPECT_EQ(installer().afterInstallationMessage->stringValue(), c.message);
    const bool failed = c.message != "The XTension was successfully updated." &&
                        c.message != "The XTension was successfully removed.";
    EXPECT_EQ(installer().afterInstallationIcon->image()->name() == "stop.tiff", failed);
  }
  EXPECT_EQ(AlertMessages(), c.alerts);
  EXPECT_EQ(InPlace(), c.inPlace);
  ExpectNoHiddenNames();

  Record::clear();
  Choose(host_ / kOwnHost);
  EXPECT_EQ(AlertMessages(), c.nextRunAlerts);
  ExpectNoHiddenNames();
  EXPECT_EQ(NamesIn(host_ / "XTensions"), std::vector<std::string>{kProduct});
  EXPECT_EQ(InPlace(), c.finally);
  EXPECT_TRUE(gPreviousProductExists);
  EXPECT_EQ(installer().installButton->title(), "Update");
}

const std::string kCopyError = "An error occurred while installing.";
const std::string kNotPutBack = "Cannot put the previous version back.";
const std::string kRemoveError = "Cannot remove previous version.";
const std::string kSetAsideLeft = "The previous version could not be removed.";
const std::string kPutBack = "The previous version was put back.";
const std::string kUpdated = "The XTension was successfully updated.";

// The file operations of an Update, in order: move 1 sets the older copy aside, copy 1 copies to a hidden name,
// move 2 renames that into place, move 3 marks the set-aside copy for removal, remove 1 removes it. When the copy
// fails, move 2 puts the older copy back. Uninstall: move 1 moves the copy to be removed aside (a copy of it kept),
// remove 1 removes it; when that fails, move 2 puts the kept copy back.
INSTANTIATE_TEST_SUITE_P(
    Installer, FaultTableTest,
    ::testing::Values(
        FaultCase{"UpdateCopyFails", "old build", {}, {"fail copy 1 ENOSPC", "click installButton"},
                  "Updating failed.", {kCopyError}, "old build", {}, "old build"},
        FaultCase{"UpdateRenameIntoPlaceFails", "old build", {}, {"fail move 2 EIO", "click installButton"},
                  "Updating failed.", {kCopyError}, "old build", {}, "old build"},
        FaultCase{"UpdateCopyFailsAndTheMoveBackToo", "old build", {},
                  {"fail copy 1 ENOSPC", "fail move 2 EIO", "click installButton"}, "Updating failed.",
                  {kCopyError, kNotPutBack}, "", {kPutBack}, "old build"},
        FaultCase{"UpdateSetAsideCopyCannotBeRemoved", "old build", {}, {"fail remove 1 EBUSY", "click installButton"},
                  kUpdated, {kSetAsideLeft}, "new build", {}, "new build"},
        FaultCase{"UpdateSetAsideRemovalFailsPartWay", "old build", {}, {"fail unlink 2 EIO", "click installButton"},
                  kUpdated, {kSetAsideLeft}, "new build", {}, "new build"},
        FaultCase{"UninstallRemovalFails", "old build", {}, {"fail remove 1 EBUSY", "click uninstallButton"},
                  "Cannot uninstall.", {kRemoveError}, "old build", {}, "old build"},
        FaultCase{"UninstallRemovalFailsPartWay", "old build", {}, {"fail unlink 2 EIO", "click uninstallButton"},
                  "Cannot uninstall.", {kRemoveError}, "old build", {}, "old build"},
        FaultCase{"UninstallMoveAsideFails", "old build", {}, {"fail move 1 EACCES", "click uninstallButton"},
                  "Cannot uninstall.", {kRemoveError}, "old build", {}, "old build"},
        FaultCase{"UninstallFailsAndThePutBackToo", "old build", {},
                  {"fail unlink 1 EIO", "fail move 2 EIO", "click uninstallButton"}, "Cannot uninstall.",
                  {kRemoveError, kNotPutBack}, "", {kPutBack}, "old build"},
        // Killed runs: the choice of the next run finds what they left.
        FaultCase{"KilledMidCopy", "", {{"XTensions", "previous", "old build"}, {"XTensions", "installing", ""}},
                  {}, "", {kPutBack}, "old build", {}, "old build"},
        FaultCase{"KilledBeforeTheFinalRename",
                  "",
                  {{"XTensions", "previous", "old build"}, {"XTensions", "installing", "new build"}},
                  {}, "", {kPutBack}, "old build", {}, "old build"},
        FaultCase{"KilledAfterTheFinalRename", "new build", {{"XTensions", "previous", "old build"}}, {}, "", {},
                  "new build", {}, "new build"},
        FaultCase{"KilledDuringUninstall", "", {{"XTensions", "previous", "old build"}, {"XTensions", "removing", ""}},
                  {}, "", {kPutBack}, "old build", {}, "old build"},
        FaultCase{"KilledWhileRemovingTheSetAsideCopy", "new build",
                  {{"XTensions", "removing", ""}, {"XTensions", "previous-2", ""}}, {}, "", {}, "new build", {},
                  "new build"},
        FaultCase{"AnUpdateFromAnotherFolderKilledAfterTheRename", "new build",
                  {{"XTensions Disabled", "previous", "old build"}}, {}, "", {}, "new build", {}, "new build"}),
    [](const auto& info) { return std::string(info.param.name); });

class RecoveryTest : public FaultTableTest {};

TEST_F(RecoveryTest, ACopySetAsideInAnotherFolderGoesBackThere) {
  MakeBundle(Hidden("XTensions Disabled", "previous"), "old build");
  Choose(host_ / kOwnHost);
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{kPutBack});
  EXPECT_NE(Alerts()[0].informative.find("\u201CXTensions Disabled\u201D"), std::string::npos);
  EXPECT_EQ(NamesIn(host_ / "XTensions Disabled"), std::vector<std::string>{kProduct});
  EXPECT_EQ(MarkerOf(host_ / "XTensions Disabled" / kProduct), "old build");
  EXPECT_EQ(gPreviousProductPath, (host_ / "XTensions Disabled" / kProduct).string());
}

TEST_F(RecoveryTest, AFreshInstallKilledMidCopyLeavesNothingAndOffersInstall) {
  WriteFile(Hidden("XTensions", "installing") / "Contents" / "Info.plist", "<plist");
  Choose(host_ / kOwnHost);
  EXPECT_TRUE(AlertMessages().empty());
  EXPECT_TRUE(NamesIn(host_ / "XTensions").empty());
  EXPECT_FALSE(gPreviousProductExists);
  EXPECT_EQ(installer().installButton->title(), Installer::kInstallTitle);
}

TEST_F(RecoveryTest, HiddenItemsOfOtherNamesAreLeftAlone) {
  const std::vector<std::string> others{"." + kProduct + ".backup", "." + kProduct + ".previous-x",
                                        ".Other.xnt.previous", "." + kProduct + ".installing-"};
  for (const std::string& name : others) MakeBundle(host_ / "XTensions" / name, "not ours");
  Choose(host_ / kOwnHost);
  EXPECT_TRUE(AlertMessages().empty());
  std::vector<std::string> expected = others;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(host_ / "XTensions"), expected);
}

TEST_F(RecoveryTest, ADamagedCopyInPlaceGivesWayToTheWholeSetAsideOne) {
  WriteFile(host_ / "XTensions" / kProduct / "Contents" / "Linux" / "build.txt", "half removed\n");
  MakeBundle(Hidden("XTensions", "previous"), "old build");
  Choose(host_ / kOwnHost);
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{kPutBack});
  EXPECT_EQ(NamesIn(host_ / "XTensions"), std::vector<std::string>{kProduct});
  EXPECT_EQ(InPlace(), "old build");
}

TEST_F(RecoveryTest, ASetAsideCopyThatCannotBePutBackIsKeptAndTheUserToldWhere) {
  MakeBundle(Hidden("XTensions", "previous"), "old build");
  Play({"fail move 1 EACCES"});
  Choose(host_ / kOwnHost);
  ASSERT_EQ(AlertMessages(), std::vector<std::string>{kNotPutBack});
  EXPECT_NE(Alerts()[0].informative.find("kept, hidden, in the folder \u201CXTensions\u201D"), std::string::npos)
      << Alerts()[0].informative;
  ExpectNoHiddenNames();
  EXPECT_EQ(MarkerOf(Hidden("XTensions", "previous")), "old build");
  EXPECT_FALSE(gPreviousProductExists);
}

class OutcomeTest : public FaultTableTest {
 protected:
  bool HowToShown() { return !installer().howToUseProductTextField->isHidden(); }
  std::string IconName() { return installer().afterInstallationIcon->image()->name(); }
};

TEST_F(OutcomeTest, HowToTextHiddenAfterAFailedUpdateAndAfterUninstall) {
  Choose(host_ / kOwnHost);
  Play({"click installButton"});
  ASSERT_TRUE(HowToShown());
  Choose(host_ / kOwnHost);
  Play({"fail copy", "click installButton"});
  EXPECT_EQ(installer().afterInstallationMessage->stringValue(), "Updating failed.");
  EXPECT_FALSE(HowToShown());

  Choose(host_ / kOwnHost);
  Play({"click installButton"});
  ASSERT_TRUE(HowToShown());
  Choose(host_ / kOwnHost);
  Play({"click uninstallButton"});
  EXPECT_FALSE(HowToShown());
}

TEST_F(OutcomeTest, AnUninstallAfterAFailedOneShowsItsSuccessImage) {
  MakeBundle(host_ / "XTensions" / kProduct, "old build");
  Choose(host_ / kOwnHost);
  Play({"fail remove", "click uninstallButton"});
  ASSERT_EQ(IconName(), "stop.tiff");
  Choose(host_ / kOwnHost);
  Play({"click uninstallButton"});
  EXPECT_EQ(installer().afterInstallationMessage->stringValue(), "The XTension was successfully removed.");
  EXPECT_EQ(IconName(), platform::cocoa::ImageName::ApplicationIcon);
  EXPECT_TRUE(NamesIn(host_ / "XTensions").empty());
}

}  // namespace
}  // namespace setuptest

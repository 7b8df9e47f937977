// Choosing the host application: the name, version and running tests, what an accepted choice shows, and that a
// refused choice changes nothing.
#include <gtest/gtest.h>

#include "TalliskSetup/Installer.h"
#include "platform/Quoting.h"
#include "platform/Record.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/TextField.h"
#include "tests/setup/installer_fixture.h"

namespace setuptest {
namespace {

using platform::Record;
using platform::RecordEntry;

const std::string kNotQuarkXPress = "Application does not seem to be QuarkXPress.";
const std::string kVersionRequired(setup::build::kVersionRequired);
const std::string kRunning(setup::build::kRunning);

std::string Selected(long version) { return "You selected: QuarkXPress " + std::to_string(version); }

// One choice and its expected outcome. Answers are used up by the alerts in order; an alert left
// without an answer takes its default button, so an empty list tests the defaults.
struct ChoiceCase {
  const char* name;
  std::string app;
  std::vector<std::string> answers;  // for the alerts, after the panel's path
  bool running = false;
  std::vector<std::string> alerts;  // messages, in order
  std::string versionInformative;   // the version alert's informative text, when there is one
  bool accepted = false;
  std::string shownName;  // applicationName after acceptance
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

std::vector<ChoiceCase> ChoiceCases() {
  // The same table serves both builds, so expectations that depend on the accepted version are
  // chosen here. For short version 14.0 the Host 10 build reports 0 and the other build 14;
  // version 11.0 raises the version alert in the Host 10 build alone.
  const bool host10 = setup::build::kHost10;
  return {
      {"TheOwnHostIsAcceptedWithoutAlerts",
       kOwnHost,
       {},
       false,
       {},
       "",
       true,
       host10 ? "QuarkXPress 10 10.5" : "QuarkXPress 2016 12.2"},
      {"ANameWithoutQuarkXPressContinuesAnywayAndSkipsTheVersionTest",
       "Page Maker.app",
       {"answer button \"Continue Anyway\""},
       false,
       {kNotQuarkXPress},
       "",
       true,
       "Page Maker 3.0"},
      {"ANameWithoutQuarkXPressTakesContinueAnywayAsTheDefault",
       "Page Maker.app",
       {},
       false,
       {kNotQuarkXPress},
       "",
       true,
       "Page Maker 3.0"},
      {"ANameWithoutQuarkXPressIsRefusedByCancel",
       "Page Maker.app",
       {"answer button \"Cancel\""},
       false,
       {kNotQuarkXPress},
       "",
       false,
       ""},
      {"ANameWithoutQuarkXPressStillMeetsTheRunningTest",
       "Page Maker.app",
       {"answer button \"Continue Anyway\""},
       true,
       {kNotQuarkXPress, kRunning},
       "",
       false,
       ""},
      {"ShortVersion14IsReportedAndRefusedByTheDefaultCancel",
       "QuarkXPress 2018.app",
       {},
       false,
       {kVersionRequired},
       Selected(host10 ? 0 : 14),
       false,
       ""},
      {"ShortVersion14IsAcceptedWithContinueAnyway",
       "QuarkXPress 2018.app",
       {"answer button \"Continue Anyway\""},
       false,
       {kVersionRequired},
       Selected(host10 ? 0 : 14),
       true,
       "QuarkXPress 2018 14.0"},
      {"NoShortVersionReportsZeroAndShowsTheNameWithOneSpace",
       "QuarkXPress Beta.app",
       {"answer button \"Continue Anyway\""},
       false,
       {kVersionRequired},
       Selected(0),
       true,
       "QuarkXPress Beta "},
      {"AShortVersionThatIsNoStringCountsAsNone",
       "QuarkXPress Numbered.app",
       {"answer button \"Continue Anyway\""},
       false,
       {kVersionRequired},
       Selected(0),
       true,
       "QuarkXPress Numbered "},
      {"ADamagedInfoPlistCountsAsNoShortVersion",
       "QuarkXPress Truncated Info.app",
       {"answer button \"Continue Anyway\""},
       false,
       {kVersionRequired},
       Selected(0),
       true,
       "QuarkXPress Truncated Info "},
      {"TheOtherLineagesHostIsRefusedByTheDefaultCancel",
       kOtherHost,
       {},
       false,
       {kVersionRequired},
       Selected(host10 ? 0 : 10),
       false,
       ""},
      {"TheNeighbouringVersionIsAcceptedOnlyByTheHost2016Build",
       "QuarkXPress 2015.app",
       {},
       false,
       host10 ? std::vector<std::string>{kVersionRequired} : std::vector<std::string>{},
       host10 ? Selected(11) : "",
       !host10,
       host10 ? "" : "QuarkXPress 2015 11.0"},
      {"ARunningHostIsRefusedWithOneAlert", kOwnHost, {}, true, {kRunning}, "", false, ""},
  };
}

class ChoiceTest : public InstallerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, TestsTheChoice) {
  // One body serves accepted and refused choices: it sets up the host folder, makes the choice,
  // then compares the alerts and finally the window with the case.
  const ChoiceCase& c = GetParam();
  const fs::path app = HostFolder("Host", c.app) / c.app;
  // The application has to count as running before the choice is made, since the choice itself
  // performs that test. The path is quoted because the names contain spaces.
  if (c.running) Play({"running " + platform::quoted(app.string())});
  Choose(app, c.answers);

  // The whole list is compared, so a missing, extra or reordered alert fails. A refused name, for
  // example, must come before the running alert.
  EXPECT_EQ(AlertMessages(), c.alerts);
  // Every alert is preceded by a beep.
  EXPECT_EQ(Record::count(RecordEntry::Kind::Beep), c.alerts.size());
  for (const RecordEntry& alert : Alerts()) {
    if (alert.message == kNotQuarkXPress) {
      EXPECT_EQ(alert.style, "critical");
      // The first button is the default. A doubtful name therefore continues unless the user
      // cancels, while a wrong version, further down, is refused unless the user chooses to
      // continue.
      EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Continue Anyway", "Cancel"}));
      EXPECT_EQ(alert.informative, "");
    } else if (alert.message == kVersionRequired) {
      EXPECT_EQ(alert.style, "critical");
      EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Cancel", "Continue Anyway"}));
      EXPECT_EQ(alert.informative, c.versionInformative);
    } else {
      EXPECT_EQ(alert.informative, "Please quit QuarkXPress before running this installer.");
      EXPECT_EQ(alert.buttons, (std::vector<std::string>{"OK"}));
    }
  }

  if (c.accepted) {
    ASSERT_TRUE(gChosenAppPath.has_value());
    EXPECT_EQ(*gChosenAppPath, app.string());
    EXPECT_EQ(installer().applicationName->stringValue(), c.shownName);
    EXPECT_FALSE(installer().applicationPathControl->isHidden());
    EXPECT_EQ(installer().applicationPathControl->path(), app.string());
    ASSERT_TRUE(installer().applicationIcon->image().has_value());
    EXPECT_EQ(installer().applicationIcon->image()->name(), "icon of " + c.app);
    EXPECT_TRUE(installer().installButton->isEnabled());
    // The new host folder holds no older copy of the product, so the button offers an install and
    // there is nothing to uninstall.
    EXPECT_EQ(installer().installButton->title(), Installer::kInstallTitle);
    EXPECT_FALSE(installer().uninstallButton->isEnabled());
  } else {
    // No choice came before this one, so a refusal must leave the window exactly as it starts:
    // prompt, generic icon, hidden path and disabled button.
    EXPECT_FALSE(gChosenAppPath.has_value());
    EXPECT_EQ(installer().applicationName->stringValue(), std::string(setup::build::kPrompt));
    EXPECT_TRUE(installer().applicationPathControl->isHidden());
    EXPECT_EQ(installer().applicationIcon->image()->name(), "icon of type 'unfs'");
    EXPECT_FALSE(installer().installButton->isEnabled());
  }
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Installer, ChoiceTest, ::testing::ValuesIn(ChoiceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, StartsWithThePromptAndBothButtonsDisabled) {
  EXPECT_EQ(installer().applicationName->stringValue(), std::string(setup::build::kPrompt));
  EXPECT_EQ(installer().applicationIcon->image()->name(), "icon of type 'unfs'");
  EXPECT_TRUE(installer().applicationPathControl->isHidden());
  EXPECT_FALSE(installer().installButton->isEnabled());
  EXPECT_FALSE(installer().uninstallButton->isEnabled());
}

TEST_F(InstallerTest, ThePanelAsksForOneApplicationInTheApplicationsFolder) {
  // The answer is queued before the click, because the click opens the panel that uses it.
  Play({"answer cancel", "click chooseApplicationButton"});
  const auto panels = Record::entries(RecordEntry::Kind::Panel);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].message, "Choose an application:");
  EXPECT_EQ(panels[0].allowedTypes, (std::vector<std::string>{"app"}));
  EXPECT_EQ(panels[0].directory, (root_ / "Applications").string());
  EXPECT_FALSE(gChosenAppPath.has_value());
  EXPECT_EQ(Record::count(RecordEntry::Kind::Alert), 0u);
}

// A refusal of any kind after an accepted choice leaves that choice in force with its display and buttons.
struct RefusalCase {
  // The name also ends up in the test name, as with ChoiceCase.
  const char* name;
  std::string app;
  std::vector<std::string> answers;
  bool running;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalKeepsChoiceTest : public InstallerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalKeepsChoiceTest, KeepsTheEarlierChoice) {
  const RefusalCase& c = GetParam();
  const fs::path first = HostFolder("First", kOwnHost);
  // The older copy must exist before the choice, which looks for it and then titles the button
  // "Update". That title sets this state apart from both the starting state and a plain install.
  MakeBundle(first / "XTensions" / kProduct, "old build");
  Choose(first / kOwnHost);
  ASSERT_EQ(installer().installButton->title(), "Update");
  // The window's text is taken after the accepted choice, so the comparison at the end shows that
  // the refusal altered none of it.
  const std::string before = WindowText();

  // The second host has its own folder without an older copy. Had the refused choice been taken
  // over, the path, the title and the older-copy globals checked below would all differ.
  const fs::path second = HostFolder("Second", c.app) / c.app;
  if (c.running) Play({"running " + platform::quoted(second.string())});
  Choose(second, c.answers);

  EXPECT_EQ(AlertMessages().size(), 1u);
  EXPECT_EQ(*gChosenAppPath, (first / kOwnHost).string());
  // The globals are checked besides the window, since a refusal could leave the display intact and
  // still lose the record of the older copy.
  EXPECT_TRUE(gPreviousProductExists);
  EXPECT_EQ(gPreviousProductPath, (first / "XTensions" / kProduct).string());
  EXPECT_EQ(WindowText(), before);
}

// One case for each way to be refused: a running host, a name cancelled by an explicit answer, and
// a version cancelled by the default button.
INSTANTIATE_TEST_SUITE_P(Installer, RefusalKeepsChoiceTest,
                         ::testing::Values(RefusalCase{"Running", kOwnHost, {}, true},
                                           RefusalCase{
                                               "NameCancelled", "Page Maker.app", {"answer button \"Cancel\""}, false},
                                           RefusalCase{"VersionCancelled", "QuarkXPress 2018.app", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, ACancelledPanelAfterAChoiceChangesNothing) {
  Choose(HostFolder("Host", kOwnHost) / kOwnHost);
  const std::string before = WindowText();
  // Cancelling the panel ends the choice before any application is tested, so even the text of the
  // earlier choice stays.
  Play({"answer cancel", "click chooseApplicationButton"});
  EXPECT_EQ(WindowText(), before);
}

TEST_F(InstallerTest, ASecondChoiceWithoutAnOlderCopyResetsTheButtons) {
  const fs::path withCopy = HostFolder("WithCopy", kOwnHost);
  MakeBundle(withCopy / "XTensions" / kProduct, "old build");
  Choose(withCopy / kOwnHost);
  ASSERT_EQ(installer().installButton->title(), "Update");
  // Confirms that the first choice enabled this button; otherwise the check that it is disabled at
  // the end would prove nothing.
  ASSERT_TRUE(installer().uninstallButton->isEnabled());

  const fs::path without = HostFolder("Without", kOwnHost);
  Choose(without / kOwnHost);
  EXPECT_EQ(installer().installButton->title(), Installer::kInstallTitle);
  EXPECT_TRUE(installer().installButton->isEnabled());
  EXPECT_FALSE(installer().uninstallButton->isEnabled());
  // The older-copy flag must be cleared as well as the buttons, because it still describes the
  // first host until the second choice replaces it.
  EXPECT_FALSE(gPreviousProductExists);
  EXPECT_EQ(*gChosenAppPath, (without / kOwnHost).string());
}

}  // namespace
}  // namespace setuptest

// The master palette of the host-9 build run by the host's dialog framework: opening at launch, the Window menu
// item, tab buttons, the options popup, context switching and closing.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "palette_host.h"

namespace {

using classictest::Host9;
using classictest::PaletteHost;

// One character for each tab button in pane order, 1 for a button that is on. Picture is pane 4,
// so its 1 is the fifth character.
constexpr const char* kTextOn = "100000000000";
constexpr const char* kPictureOn = "000010000000";

TEST(MasterPalette, OpensAtLaunchOnTheTextPane) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  // Opening a document does not open the palette; that takes the callback on the next line.
  EXPECT_EQ(h.menuItem(), "Show Tallisk");
  EXPECT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  ASSERT_NE(h.master(), nullptr);
  EXPECT_EQ(G_TALLISKOPEN, 1);
  EXPECT_EQ(G_CURSTATE.masterDialog, h.master());
  EXPECT_EQ(h.shownPane(), "Text");
  EXPECT_EQ(h.buttons(), kTextOn);
  EXPECT_EQ(h.menuItem(), "Hide Tallisk");
  // Placed at the stored place with the fixed size.
  EXPECT_EQ(h.master()->bounds, (Rect{300, 400, 359, 910}));
  // Every pane is a page of the tab control, in pane order.
  const host::dialogs::Item* tabs = h.master()->item(masteritem::kTabControl);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->pages.size(), 12u);
  const char* names[] = {"Text", "Text+", "Paragraph", "Rules", "Picture", "Item",
                         "Item+", "Align", "Table", "View", "Convert", "Find"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(tabs->pages[i]->shellName(), names[i]);
}

// The order the palette and its panes get their messages in, as the framework logs them.
TEST(MasterPalette, MessageOrder) {
  using Log = std::vector<std::string>;
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  // Each dialog gets the same four setup messages, the master all of its own before the first
  // pane. With twelve panes and the single "Text shown" at the end that makes 4 + 12 * 4 + 1 = 53
  // lines.
  Log want = {"master give-resource", "master nothing", "master declare", "master init"};
  for (const char* pane : {"Text", "Text+", "Paragraph", "Rules", "Picture", "Item", "Item+", "Align", "Table", "View",
                           "Convert", "Find"}) {
    for (const char* m : {" give-resource", " nothing", " declare", " init"}) want.push_back(std::string(pane) + m);
  }
  want.push_back("Text shown");
  EXPECT_EQ(Log(h.dm().log().begin(), h.dm().log().end()), want);

  // Dropping the setup messages lets the next comparison cover just the click and the close.
  h.dm().clearLog();
  // Tab button items run three ahead of the pane index, so item 7 is pane 4, Picture. The old pane
  // is hidden before the new one is shown, and the idle message comes before the menu item closes
  // the palette.
  h.click(7);
  h.chooseMenuItem();
  EXPECT_EQ(Log(h.dm().log().begin(), h.dm().log().end()),
            (Log{"master hit 7 kind 4", "Text hidden", "Picture shown", "Picture idle", "master close"}));
}

TEST(MasterPalette, TheMenuItemClosesAndReopens) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.chooseMenuItem();
  EXPECT_EQ(h.master(), nullptr);
  EXPECT_EQ(G_TALLISKOPEN, 0);
  // Closing by the menu item also clears the launch preference, and opening again sets it, so the
  // next launch follows the last choice.
  EXPECT_EQ(G_PREFS.openAtLaunch, 0);
  EXPECT_EQ(h.menuItem(), "Show Tallisk");
  h.chooseMenuItem();
  ASSERT_NE(h.master(), nullptr);
  EXPECT_EQ(G_TALLISKOPEN, 1);
  EXPECT_EQ(G_PREFS.openAtLaunch, 1);
  EXPECT_EQ(h.menuItem(), "Hide Tallisk");
  EXPECT_EQ(h.shownPane(), "Text");
}

TEST(MasterPalette, ARefusedOpenKeepsThePaletteClosed) {
  // On a host with this profile entry the open call fails, which leaves the callback's error, the
  // open flag and the menu title to check.
  PaletteHost h(Host9({"xtxdcore 1488"}));
  ASSERT_TRUE(h.open("status.json"));
  EXPECT_NE(Callback_OpenPalettes(nullptr, nullptr), 0);
  EXPECT_EQ(G_TALLISKOPEN, 0);
  EXPECT_EQ(h.menuItem(), "Show Tallisk");
  // A second try through the menu fails as well, yet the command still counts as handled, which
  // chooseMenuItem checks itself.
  h.chooseMenuItem();
  EXPECT_EQ(h.master(), nullptr);
  EXPECT_EQ(G_TALLISKOPEN, 0);
  EXPECT_EQ(h.menuItem(), "Show Tallisk");
}

TEST(MasterPalette, TabButtonsChooseThePane) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(7);
  EXPECT_EQ(h.shownPane(), "Picture");
  EXPECT_EQ(h.buttons(), kPictureOn);
  EXPECT_EQ(G_CURSTATE.paneIndex, 4);
  EXPECT_EQ(G_CURSTATE.paneDialog, h.dm().findByName("Picture"));
  // A click on a tab arms a count of two selection updates that may not switch the pane. The
  // update pass inside click does not use any of it up.
  EXPECT_EQ(G_CURSTATE.suppressCount, 2);
  // The shown pane's button, the tab control and the static item behind the buttons change nothing.
  h.dm().clearLog();
  for (int32_t item : {7, 2, 16}) {
    SCOPED_TRACE(item);
    h.click(item);
    EXPECT_EQ(h.shownPane(), "Picture");
    EXPECT_EQ(h.buttons(), kPictureOn);
  }
  // The pane name alone would miss a pane that was hidden and shown again, so the log is searched
  // for both messages.
  for (const std::string& line : h.dm().log()) {
    EXPECT_EQ(line.find("shown"), std::string::npos) << line;
    EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
  }
}

TEST(MasterPalette, SelectionSwitchesPanesByContext) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  // No tab was clicked since the palette opened, so no updates are held back and the first
  // selection switches at once.
  h.selectAndUpdate("Picture");
  EXPECT_EQ(h.shownPane(), "Picture");
  h.selectAndUpdate("Text");
  EXPECT_EQ(h.shownPane(), "Text");
  h.selectAndUpdate("Rule");
  EXPECT_EQ(h.shownPane(), "Item");
  EXPECT_EQ(h.buttons(), "000001000000");
  // Hilited cells do not switch.
  ASSERT_TRUE(h.model().SelectOne(h.cell("AllText", 0, 0)));
  h.dm().afterUserEvent(true);
  // The context is still worked out and stored for the cells; just the pane switch is left out, so
  // Item stays from the step before.
  EXPECT_EQ(G_DOCSTATUS.context, 14);
  EXPECT_EQ(h.shownPane(), "Item");
  h.selectAndUpdate("");
  EXPECT_EQ(h.shownPane(), "View");
}

TEST(MasterPalette, TwoUpdatesAfterAClickKeepTheChoice) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  h.click(13);
  ASSERT_EQ(h.shownPane(), "Convert");
  // The click left the count at 2. This update and the next take it to 0 without switching, and
  // the third one switches.
  h.selectAndUpdate("Picture");
  EXPECT_EQ(h.shownPane(), "Convert");
  h.selectAndUpdate("Text");
  EXPECT_EQ(h.shownPane(), "Convert");
  h.selectAndUpdate("Picture");
  EXPECT_EQ(h.shownPane(), "Picture");
}

TEST(MasterPalette, PanesThatStayAndContextOff) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  h.click(4);  // Text+
  // Four updates are two more than a click holds back, so the pane staying put is its own rule and
  // not the count.
  for (int i = 0; i < 4; ++i) h.selectAndUpdate(i % 2 == 0 ? "Picture" : "Rule");
  EXPECT_EQ(h.shownPane(), "Text+");

  h.click(12);  // View
  // Row 0 is a toggle: the first choice turns context switching off, and the one at the end turns
  // it on again.
  h.chooseOption(0);
  EXPECT_EQ(G_PREFS.contextPanes, 0);
  for (int i = 0; i < 4; ++i) h.selectAndUpdate(i % 2 == 0 ? "Picture" : "Text");
  EXPECT_EQ(h.shownPane(), "View");
  h.chooseOption(0);
  EXPECT_EQ(G_PREFS.contextPanes, 1);
}

TEST(MasterPalette, OptionsPopupRowsAndToggles) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(masteritem::kOptionsButton);
  const host::dialogs::OpenPopup* popup = h.dm().popup();
  ASSERT_NE(popup, nullptr);
  host::dialogs::List* list = h.dm().findList(popup->list);
  ASSERT_NE(list, nullptr);
  // Separators take up row numbers, so with 1, 4 and 6 as separators the choices are rows 0, 2, 3,
  // 5 and 7.
  ASSERT_EQ(list->rows.size(), 8u);
  for (int row : {1, 4, 6}) EXPECT_TRUE(list->rows[row].separator) << row;
  EXPECT_EQ(host::dialogs::MetaListText(list->rows[0].display.get()), "Switch Panes by Selection");
  std::string error;
  EXPECT_FALSE(h.dm().choosePopupRow(1, &error)) << "a separator is no choice";
  // The refused choice does not count as a close, so the popup is dismissed before chooseOption
  // opens it anew.
  h.dm().dismissPopup();

  h.chooseOption(2);
  EXPECT_EQ(G_PREFS.nudgeArrows, 1);
  h.chooseOption(3);
  EXPECT_EQ(G_PREFS.shiftReturnKeeps, 1);
  h.chooseOption(2);
  EXPECT_EQ(G_PREFS.nudgeArrows, 0);
  // Choosing an option arms the same count of two as clicking a tab; no tab was clicked in this
  // test.
  EXPECT_EQ(G_CURSTATE.suppressCount, 2);
}

TEST(MasterPalette, UserCloseClearsOpenAtLaunchQuitKeepsIt) {
  {
    PaletteHost h;
    ASSERT_TRUE(h.open("status.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.dm().close(*h.master());
    EXPECT_EQ(G_TALLISKOPEN, 0);
    EXPECT_EQ(G_PREFS.openAtLaunch, 0);
    // Closing stores the place and size the palette had: from top 300, left 400, bottom 359 and
    // right 910 come a width of 910 - 400 = 510 and a height of 359 - 300 = 59.
    EXPECT_EQ(G_PREFS.left, 400);
    EXPECT_EQ(G_PREFS.top, 300);
    EXPECT_EQ(G_PREFS.width, 510);
    EXPECT_EQ(G_PREFS.height, 59);
    EXPECT_EQ(h.menuItem(), "Show Tallisk");
  }
  {
    PaletteHost h;
    ASSERT_TRUE(h.open("status.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    // Quitting closes the palette but is no choice of the user, so the launch preference stays on.
    // The destructor of h calls quit once more after these checks.
    h.app().quit();
    EXPECT_EQ(G_TALLISKOPEN, 0);
    EXPECT_EQ(G_PREFS.openAtLaunch, 1);
  }
}

// A palette closed while a field had the focus, without the lost-focus message, still updates when it opens again.
TEST(MasterPalette, ReopeningClearsAFocusLeftBehind) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  // These two values imitate the leftover focus. The first menu choice below closes the palette
  // and the second opens it again.
  gCursorInPal = 1;
  G_CURSTATE.refocusPending = 1;
  h.chooseMenuItem();
  h.chooseMenuItem();
  EXPECT_EQ(gCursorInPal, 0);
  EXPECT_EQ(G_CURSTATE.refocusPending, 0);
  h.tool(1);
  h.selectAndUpdate("Picture");
  EXPECT_EQ(h.shownPane(), "Picture");
}

TEST(MasterPalette, OpeningAndClosingReleaseEverything) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  // The counts are taken with the document open and the palette not yet open, so whatever the host
  // holds for itself cancels out in the comparison.
  const int64_t strings = h.app().liveObjects("string");
  const int64_t handles = h.app().liveObjects("handle");
  const int64_t boxes = h.app().liveObjects("box");
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  h.selectAndUpdate("Mixed");
  h.click(7);
  h.chooseOption(2);
  h.chooseMenuItem();
  // The call is made for its effect: it runs the menu update once more with the palette closed,
  // and that must not leave anything behind either.
  h.menuItem();
  EXPECT_EQ(h.app().liveObjects("string"), strings);
  EXPECT_EQ(h.app().liveObjects("handle"), handles);
  EXPECT_EQ(h.app().liveObjects("box"), boxes);
}

}  // namespace

// The View pane of the host-9 build: the units popups and their lock, the view popup and slider, the guide popups
// and the two check boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/dialog_manager.h"
#include "host/groups/host_commands.h"
#include "palette_host.h"
#include "platform/carbon/Windows.h"
#include "sdk/classic_event.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;
using host::model::MeasureUnit;

// Checks the View pane by clicking its items and choosing popup rows, then comparing the layout's
// units, scale, guides and display flags with what the pane shows. The fixture opens a document,
// sets both units to inches before the palettes open, and brings the pane up by clicking item 12.
// Tests also change the layout behind the pane's back, and then need afterUserEvent or a popup
// opened afresh before the pane can show the new value. The last test stands outside the fixture
// because it needs a host with no document.
class ViewPane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("document.json"));
    layout = h.model().CurrentLayout();
    layout->horizontal_unit = MeasureUnit::kInches;
    layout->vertical_unit = MeasureUnit::kInches;
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.click(12);
    ASSERT_EQ(h.shownPane(), "View");
  }
  void TearDown() override {
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }
  host::dialogs::Item& item(int32_t n) { return *h.dm().findByName("View")->item(n); }
  // The pass after an event runs as part of the click, so item states and values can be read
  // straight afterwards.
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(*h.dm().findByName("View"), n, &error)) << error;
    h.dm().afterUserEvent(true);
  }
  // The popup has to stay open through the pass that clickPane runs, or there is no list to choose
  // from. Rows count from 0, separators included.
  void choose(int32_t anchor, int32_t row) {
    clickPane(anchor);
    ASSERT_NE(h.dm().popup(), nullptr);
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    h.dm().afterUserEvent(true);
  }

  // The rows of the popup a click on the anchor opens, as "TEXT" with " checked" / " disabled"; "---" separators.
  std::vector<std::string> rows(int32_t anchor) {
    clickPane(anchor);
    std::vector<std::string> out;
    const auto* open = h.dm().popup();
    if (open == nullptr) {
      // ASSERT macros return without a value and can't be used in a function that returns a
      // vector, so the failure is recorded and the empty list handed back.
      ADD_FAILURE() << "no popup";
      return out;
    }
    for (const auto& r : h.dm().findList(open->list)->rows) {
      // A row's display text is preferred to its plain text. The plain text is copied one unit to
      // one char, which suits the ASCII rows expected here.
      std::string line = r.separator ? "---"
                         : r.display ? MetaListText(r.display.get())
                                     : std::string(r.text.begin(), r.text.end());
      if (r.checked) line += " checked";
      if (!r.enabled && !r.separator) line += " disabled";
      out.push_back(line);
    }
    h.dm().dismissPopup();
    return out;
  }
  // Guide positions include the slop around the page, so a distance on the page is offset by it:
  // top(72) lies one inch down the page.
  Fixed top(int points) { return FixAdd(layout->slop_length, IntToFixed(points)); }

  PaletteHost h;
  host::model::Layout* layout = nullptr;
};

TEST_F(ViewPane, PointsLocksBothUnitsAndUnlockedOnlyOneChanges) {
  EXPECT_EQ(MetaListText(item(1).display.get()), "Inches");
  // Item 4 opens the vertical popup. While the lock in item 5 is on, the vertical unit follows the
  // horizontal one and can't be chosen by itself.
  EXPECT_EQ(item(4).state, itemstate::kDisabled) << "the lock starts on";
  EXPECT_EQ(item(5).currentValue(), 1);

  choose(2, 3);  // Points
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kPoints);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kPoints);
  EXPECT_EQ(MetaListText(item(3).display.get()), "Points");

  clickPane(5);  // unlock
  EXPECT_EQ(item(5).currentValue(), 0);
  EXPECT_EQ(item(4).state, itemstate::kEnabled);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kPoints) << "unlocking copies nothing";
  // The units are now made to differ, so a copy in either direction would show: horizontal in
  // centimetres, vertical still in points.
  choose(2, 5);  // Centimeters: the horizontal one only
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kCentimetres);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kPoints);
  choose(4, 9);  // Q: the vertical one never moves the horizontal
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kCentimetres);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kQ);
  EXPECT_EQ(MetaListText(item(1).display.get()), "Centimeters");
  EXPECT_EQ(MetaListText(item(3).display.get()), "Q");

  clickPane(5);  // lock again: nothing copied until the next horizontal choice
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kQ);
  // With the lock back on, one horizontal choice brings the two units together again, from
  // centimetres and Q to millimetres.
  choose(2, 4);
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kMillimetres);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kMillimetres);
}

TEST_F(ViewPane, TheSliderShowsAndSetsTheViewScale) {
  EXPECT_EQ(item(7).currentValue(), 100);
  EXPECT_EQ(item(7).minimum, 10);
  EXPECT_EQ(item(7).maximum, 800);
  // Setting the value only moves the control; the click that follows is what makes the pane act on
  // it.
  item(7).setValue(150);  // the person drags the slider
  const int before = h.app().callCount("xtwap 1469");
  clickPane(7);
  // 150 on the slider is a scale of 1.5, which is 0x18000 in 16.16.
  EXPECT_EQ(layout->display.view_scale, fixed::kOne * 3 / 2);
  EXPECT_EQ(h.app().callCount("xtwap 1469"), before + 1);
  EXPECT_EQ(item(7).currentValue(), 150);
  EXPECT_EQ(item(25).state, itemstate::kHidden);
  // The scale is changed without the pane, so the slider must pick up 200 from the layout during
  // the next update.
  layout->display.view_scale = fixed::kOne * 2;
  h.dm().afterUserEvent(true);
  EXPECT_EQ(item(7).currentValue(), 200);
}

TEST_F(ViewPane, TheViewPopupChecksTheScaleAndOffersToAddAnother) {
  std::vector<std::string> r = rows(8);
  // Eighteen rows with nothing added, numbered 0 to 17, so a scale added later becomes row 18.
  ASSERT_EQ(r.size(), 18u);
  EXPECT_EQ(r[3], "Add disabled") << "at 100 % there is nothing to add";
  EXPECT_EQ(r[7], "Actual Size checked");
  EXPECT_EQ(r[5], "Fit in Window");
  EXPECT_EQ(r[9], "50%");
  EXPECT_EQ(r[17], "800%");

  item(7).setValue(150);
  clickPane(7);
  r = rows(8);
  EXPECT_EQ(r[3], "Add '150%'");
  // 150% is not in the list yet, so no row may be marked, not even the "Actual Size" row that was
  // checked before.
  for (const std::string& row : r) EXPECT_EQ(row.find("checked"), std::string::npos) << row;
  choose(8, 3);
  r = rows(8);
  ASSERT_EQ(r.size(), 19u);
  EXPECT_EQ(r[18], "150% checked");
  // Once the current scale has a row of its own, adding it again is refused, which keeps
  // duplicates out of the list.
  EXPECT_EQ(r[3], "Add '150%' disabled");

  choose(8, 11);  // 200 %
  EXPECT_EQ(layout->display.view_scale, fixed::kOne * 2);
  EXPECT_EQ(rows(8)[11], "200% checked");
  choose(8, 8);  // thumbnails: a mode of its own
  EXPECT_EQ(rows(8)[8], "Thumbnails checked");
  // Choosing a percentage has to leave the thumbnails mode as well as set the scale; both are
  // checked below.
  choose(8, 18);
  EXPECT_EQ(layout->display.view_scale, fixed::kOne * 3 / 2);
  EXPECT_FALSE(layout->display.thumbnails);
  choose(8, 5);  // fit in window: the host's own scale, within the classic range
  // The range is the slider's 10 to 800 percent. 10% of 65536 is 6553.6 and 0x1999 is 6553, just
  // below it, hence the strict comparison; 0x80000 is exactly 8.0.
  EXPECT_GT(layout->display.view_scale, 0x1999);
  EXPECT_LE(layout->display.view_scale, 0x80000);
}

TEST_F(ViewPane, OtherViewHoldsOptionOnlyForItsCommand) {
  // Shift stands in for whatever the person was holding, so a modifier changed for the command and
  // not restored would be noticed.
  h.dm().currentEvent().modifiers = eventmod::kShift;
  host::ForgetHostCommands();
  choose(8, 6);
  EXPECT_EQ(h.dm().currentEvent().modifiers, eventmod::kShift) << "the event's modifiers are put back";
  const auto& run = host::HostCommandsRun();
  ASSERT_FALSE(run.empty());
  // The first number fills the high 16 bits: 8 * 65536 + 801 = 525089.
  EXPECT_EQ(run.back().command, 8 * 65536 + 801);
  choose(8, 0);
  choose(8, 1);
  EXPECT_EQ(host::HostCommandsRun().back().command, 10 * 65536 + 2904);
}

TEST_F(ViewPane, GuidePopupsCountWhenTheyOpenAndDeleteOneDirection) {
  // The pane's stored count starts at 0, so rows for the guides added below can't come from it and
  // have to be counted as the popup opens.
  EXPECT_EQ(G_DOCSTATUS.guideCounts[0], 0);
  // Guides the last update did not see.
  layout->guides.AddAt(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, top(72));
  layout->guides.AddAt(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, top(144));
  layout->guides.AddAt(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread, top(10));
  // 36 points, written in 16.16 by the shift, is the 0.5" listed in the vertical popup.
  layout->guides.AddAt(1, host::model::kGuideVertical, host::model::kGuideOfPage, FixAdd(layout->slop_width, 36 << 16));
  // Positions are listed in inches from the page edge, with the slop taken off: 72 and 144 points
  // give 1" and 2", and 10 / 72 rounds to 0.139".
  EXPECT_EQ(rows(12), (std::vector<std::string>{"Add Guides Numerically...", "Delete All Horizontal Guides", "---",
                                                "Horizontal Page Guides:", " 1\"", " 2\"", "---",
                                                "Horizontal Spread Guides:", " 0.139\""}));
  // A group without guides shows one "No ..." row in place of its heading, which is why the list
  // is shorter.
  EXPECT_EQ(rows(14), (std::vector<std::string>{"Add Guides Numerically...", "Delete All Vertical Guides", "---",
                                                "Vertical Page Guides:", " 0.5\"", "---", "No Spread Guides"}));
  choose(12, 1);
  EXPECT_EQ(layout->guides.Count(1, host::model::kGuideHorizontal, host::model::kGuideOfPage), 0);
  EXPECT_EQ(layout->guides.Count(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread), 0);
  // The vertical guide has to survive, since the delete row works on the direction of the popup it
  // was chosen from.
  EXPECT_EQ(layout->guides.Count(1, host::model::kGuideVertical, host::model::kGuideOfPage), 1);
  EXPECT_EQ(MetaListText(item(11).display.get()), "0");
  EXPECT_EQ(MetaListText(item(13).display.get()), "1");
  // Row 3 held the page guides heading before the delete.
  EXPECT_EQ(rows(12)[3], "No Page Guides");
}

TEST_F(ViewPane, UnitsInvalidateTheDocumentWindowAndTheCheckBoxesSwitchTheView) {
  platform::carbon::WindowRef window = platform::carbon::FrontNonFloatingWindow();
  // Counted before the choice so that the check covers this one change, whatever was invalidated
  // during the setup.
  const int before = platform::carbon::InvalidationCount(window);
  choose(2, 3);
  EXPECT_EQ(platform::carbon::InvalidationCount(window), before + 1);
  const platform::carbon::Rect r = platform::carbon::LastInvalidRect(window);
  // The area has to start at the window's origin and have a real extent; an empty rectangle would
  // redraw nothing.
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_GT(r.bottom, 0);
  EXPECT_GT(r.right, 0);

  EXPECT_EQ(item(18).currentValue(), 1);
  clickPane(18);
  EXPECT_FALSE(layout->display.guides_shown);
  EXPECT_EQ(item(18).currentValue(), 0);
  clickPane(19);
  EXPECT_TRUE(layout->display.baseline_grid_shown);
  EXPECT_EQ(item(19).currentValue(), 1);
  clickPane(19);
  EXPECT_FALSE(layout->display.baseline_grid_shown);
}

TEST_F(ViewPane, ScreenUnitsAreOfferedOnlyOutsidePrintLayouts) {
  // The row keeps its place in a print layout and is merely disabled, so the row numbers are the
  // same for both kinds.
  EXPECT_EQ(rows(2)[8], "Pixels disabled") << "a print layout";
  layout->kind = host::model::LayoutKind::kWeb;
  h.dm().afterUserEvent(true);
  EXPECT_EQ(rows(2)[8], "Pixels");
  choose(2, 8);
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kPixels);
}

TEST(ViewPaneNoDocument, EveryUnitsControlIsHiddenOrDisabled) {
  PaletteHost h;
  // The palettes have to open without a document too, so 0 is expected here as in the fixture.
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(12);
  auto* pane = h.dm().findByName("View");
  ASSERT_NE(pane, nullptr);
  // Items that display a value are hidden, as there is none to show, while the controls in the
  // last loop stay visible but disabled.
  EXPECT_EQ(pane->item(1)->state, itemstate::kHidden);
  EXPECT_EQ(pane->item(3)->state, itemstate::kHidden);
  for (int32_t n : {11, 13, 21, 22}) EXPECT_EQ(pane->item(n)->state, itemstate::kHidden) << n;
  for (int32_t n : {2, 4, 5, 7, 8, 10, 12, 14, 18, 19, 24}) EXPECT_EQ(pane->item(n)->state, itemstate::kDisabled) << n;
}

}  // namespace

// The View pane of the host-9 build: the units popups and their lock.
#include <gtest/gtest.h>

#include <string>

#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/dialog_manager.h"
#include "palette_host.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;
using host::model::MeasureUnit;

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
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(*h.dm().findByName("View"), n, &error)) << error;
    h.dm().afterUserEvent(true);
  }
  void choose(int32_t anchor, int32_t row) {
    clickPane(anchor);
    ASSERT_NE(h.dm().popup(), nullptr);
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    h.dm().afterUserEvent(true);
  }

  PaletteHost h;
  host::model::Layout* layout = nullptr;
};

TEST_F(ViewPane, PointsLocksBothUnitsAndUnlockedOnlyOneChanges) {
  EXPECT_EQ(MetaListText(item(1).display.get()), "Inches");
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
  choose(2, 4);
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kMillimetres);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kMillimetres);
}

TEST_F(ViewPane, TheSliderShowsAndSetsTheViewScale) {
  EXPECT_EQ(item(7).currentValue(), 100);
  EXPECT_EQ(item(7).minimum, 10);
  EXPECT_EQ(item(7).maximum, 800);
  item(7).setValue(150);  // the person drags the slider
  const int before = h.app().callCount("xtwap 1469");
  clickPane(7);
  EXPECT_EQ(layout->display.view_scale, fixed::kOne * 3 / 2);
  EXPECT_EQ(h.app().callCount("xtwap 1469"), before + 1);
  EXPECT_EQ(item(7).currentValue(), 150);
  EXPECT_EQ(item(25).state, itemstate::kHidden);
  layout->display.view_scale = fixed::kOne * 2;
  h.dm().afterUserEvent(true);
  EXPECT_EQ(item(7).currentValue(), 200);
}

TEST(ViewPaneNoDocument, EveryUnitsControlIsHiddenOrDisabled) {
  PaletteHost h;
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(12);
  auto* pane = h.dm().findByName("View");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->item(1)->state, itemstate::kHidden);
  EXPECT_EQ(pane->item(3)->state, itemstate::kHidden);
  for (int32_t n : {2, 4, 5, 7}) EXPECT_EQ(pane->item(n)->state, itemstate::kDisabled) << n;
}

}  // namespace

// The Table pane of the host-9 build: the row count typed and rounded, the 1-50 guard in front of the row and
// column calls, the enabling of a table selected as an item and of an item with the third flag, and the delete
// popup's selected-rows row.
#include <gtest/gtest.h>

#include <string>

#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_table.h"
#include "host/dialogs/dialog_manager.h"
#include "host/xtensions/table_xtension.h"
#include "palette_host.h"
#include "platform/carbon/Menus.h"

namespace {

using classictest::PaletteHost;

// Drives the Table pane against a model opened from table.json, with cell (1, 1) of "Grid"
// selected and the pane brought up by clicking item 11. A test changes the selection and calls
// update(), the pass after an event that refreshes G_DOCSTATUS and the item states, or it calls a
// pane handler directly. Results are read from the model, the items and the table call log, which
// has to be started just before the action it should cover.
class TablePane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("table.json"));
    h.tool(1);
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.model().Select(h.model().current_layout(), std::vector<host::model::BoxId>{h.cell("Grid", 1, 1)});
    h.dm().afterUserEvent(true);
    h.click(11);
    ASSERT_EQ(h.shownPane(), "Table");
  }
  void TearDown() override {
    h.dm().dismissPopup();
    // The menu is reached through a free function and not through the fixture, so an enabled test
    // left installed could reach the next test.
    platform::carbon::RootMenu()->submenuAt(8)->setEnabledTest(nullptr);
  }
  host::dialogs::Item& item(int32_t n) { return *h.dm().findByName("Table")->item(n); }
  const host::model::Table& grid() { return *h.model().TableOf(h.item("Grid")); }
  void update() { h.dm().afterUserEvent(true); }
  static Str255& NoText() {
    static Str255 none = {0};
    return none;
  }

  PaletteHost h;
};

TEST_F(TablePane, ARowCountIsRoundedAtOneHalfAndOutOfRangeChangesNothing) {
  struct Case {
    Fixed value;
    int rows;
  };
  // Values are 16.16: 0x26666 is about 2.4 and gives 2, 0x28000 is 2.5 and gives 3. The last three
  // (0, 51 and -1) expect 3 because the 2.5 case left three rows, so the order matters.
  const Case cases[] = {{0x50000, 5}, {0x26666, 2}, {0x28000, 3}, {0, 3}, {0x330000, 3}, {-0x10000, 3}};
  for (const Case& c : cases) {
    host::StartTableCallLog();
    ApplyTableChange(1, NoText(), c.value);
    const std::vector<std::string> log = host::TakeTableCallLog();
    EXPECT_EQ(grid().rows, c.rows) << c.value;
    // 0x320000 is 50.0. An unchanged row count would not show that the guard stopped the value
    // before any table call; the empty log does.
    if (c.value == 0 || c.value > 0x320000 || c.value < 0) {
      EXPECT_TRUE(log.empty()) << c.value << ": " << log.size();
    }
  }
  EXPECT_EQ(grid().columns, 3);
}

TEST_F(TablePane, ATableSelectedAsAnItemKeepsCombineDisabledWhateverTheMenuSays) {
  // With every entry of this submenu reporting enabled, the disabled states below can't come from
  // the menu.
  platform::carbon::RootMenu()->submenuAt(8)->setEnabledTest([](int) { return true; });
  ASSERT_TRUE(h.model().SelectTableAsItem(h.item("Grid")));
  h.tool(0);
  update();
  ASSERT_EQ(G_DOCSTATUS.context, context::kTableAsItem);
  for (int32_t n : {1, 2}) EXPECT_EQ(item(n).state, itemstate::kEnabled) << n;
  for (int32_t n : {7, 8, 11, 12, 15, 16, 17, 18, 22}) EXPECT_EQ(item(n).state, itemstate::kDisabled) << n;
}

TEST_F(TablePane, AnItemWithTheThirdFlagAsksNothingOfTheTableShownBefore) {
  // Started before the selection changes, so calls made while selecting are caught too.
  host::StartTableCallLog();
  h.select("Flagged");
  update();
  ASSERT_EQ(G_DOCSTATUS.context, context::kTableFlag3);
  EXPECT_TRUE(host::TakeTableCallLog().empty());
  for (int32_t n : {1, 2}) EXPECT_EQ(item(n).state, itemstate::kHidden) << n;
  EXPECT_EQ(item(6).state, itemstate::kEnabled);
}

TEST_F(TablePane, DeletingTheSelectedRowsRunsTheDeleteEntryOnce) {
  ASSERT_TRUE(h.model().SelectRows(h.item("Grid"), 0, 1));
  update();
  host::StartTableCallLog();
  HandleTableDeletePopUpAction(2);
  const std::vector<std::string> log = host::TakeTableCallLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "15()");
  EXPECT_EQ(log[1], "3()");
  EXPECT_EQ(grid().rows, 1);
}

}  // namespace

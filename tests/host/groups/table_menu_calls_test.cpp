// The classic hosts' Table menu and the Table XTension entries behind it: which items the selection enables, the
// option of item 17 per table (entry 57) and the current cell's place (entry 15).
#include "host_calls.h"

#include <map>
#include <string>

#include "host/app/host_menus.h"
#include "host/app/table_menu.h"
#include "host/groups/host_command_table.h"
#include "platform/carbon/Menus.h"
#include "sdk/calls/other_xtensions.h"

namespace {

using namespace hostcalls;

// Checks how the selection decides which Table menu items are enabled and which table a command
// changes. The fixture opens this layout in a version 9 host; its tests move the selection through
// the model, then read the menu or call the XTension entries. The layout has two tables, so that a
// change to one can be shown to spare the other, and an empty box as the item that is no table.
// The two tests outside the fixture walk a version 6 host's Item menu and look up commands by host
// build.
const char* kLayout = R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
  {"name": "L", "page": {"width": 600, "height": 800},
   "spreads": [{"pages": 1, "items": [
    {"kind": "table", "name": "Grid", "bounds": [100, 100, 160, 400], "rows": 2, "columns": 3},
    {"kind": "table", "name": "Other", "bounds": [300, 100, 360, 400], "rows": 2, "columns": 2},
    {"kind": "empty", "name": "Box", "bounds": [500, 100, 600, 200]}]}]}]})";

host::HostProfile Classic() {
  host::HostProfile p;
  p.version = HostVersion::k9;
  return p;
}

class TableMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenText(app, kLayout));
    // The result is dropped: the call is made for its effect on the menu bar that the next line
    // reads.
    host::MenusOf(app);
    table = platform::carbon::RootMenu()->submenuAt(8);
    ASSERT_NE(table, nullptr);
  }
  // The column comes before the row, and both count from 0.
  host::model::BoxId cell(const char* name, int column, int row) {
    return app.model().CellAt(Item(app, name), column, row);
  }
  // Packs six states into one string: items 1, 2, 5 and 17, then the first item of the submenus at
  // 1 and 2. "110111" therefore means that item 5 alone is disabled.
  std::string enabled() {
    std::string s;
    for (int i : {1, 2, 5, 17}) s += table->itemEnabled(i) ? '1' : '0';
    s += table->submenuAt(1)->itemEnabled(1) ? '1' : '0';
    s += table->submenuAt(2)->itemEnabled(1) ? '1' : '0';
    return s;
  }

  host::HostApp app{Classic()};
  platform::carbon::Menu* table = nullptr;
};

TEST_F(TableMenu, TheSelectionEnablesTheItems) {
  EXPECT_EQ(enabled(), "000000") << "nothing selected";
  app.model().SelectOne(cell("Grid", 1, 0));
  EXPECT_EQ(enabled(), "110111") << "a cell";
  // Hiliting row 0 adds item 5, Combine/Split Cells, to what a single cell enables.
  ASSERT_TRUE(app.model().SelectRows(Item(app, "Grid"), 0, 0));
  EXPECT_EQ(enabled(), "111111") << "a row of cells hilited";
  // With the table selected as a whole only item 17 stays enabled, since it acts on the table and
  // not on cells.
  ASSERT_TRUE(app.model().SelectTableAsItem(Item(app, "Grid")));
  EXPECT_EQ(enabled(), "000100") << "the table as an item";
  app.model().SelectOne(Item(app, "Box"));
  EXPECT_EQ(enabled(), "000000") << "a box";
  EXPECT_EQ(table->itemText(5), "Combine/Split Cells");
}

TEST_F(TableMenu, ItemSeventeenFlipsTheOptionOfTheCurrentTableOnly) {
  // The entries are numbered within the XTension's own group, so the group must be looked up
  // before the functions can be fetched.
  const uint32_t group = GroupOf(app, "XPTA");
  auto option = Fn<tablext32::GetTableOption>(app, group);
  auto place = Fn<tablext32::GetCurrentCell>(app, group);
  ASSERT_NE(option, nullptr);
  const host::CarriedOutCommand* flip =
      host::FindCarriedOutCommand(host::classicmenu::kTable, 17, groupbuilds::kHost9);
  ASSERT_NE(flip, nullptr);
  // The command reports through its result whether it did anything; without a current table it
  // answers false.
  EXPECT_FALSE(flip->run(app)) << "no table current";
  app.model().SelectOne(cell("Grid", 2, 1));
  EXPECT_TRUE(flip->run(app));
  // 9 is neither state of the option, so an entry that failed to write its answer would show up.
  uint8_t grid = 9, other = 9;
  EXPECT_EQ(option(static_cast<int32_t>(Item(app, "Grid")), &grid), 0);
  EXPECT_EQ(option(static_cast<int32_t>(Item(app, "Other")), &other), 0);
  // The selected cell lies in Grid, so one flip sets Grid to 1 and leaves Other at 0.
  EXPECT_EQ(grid, 1);
  EXPECT_EQ(other, 0);
  EXPECT_NE(option(static_cast<int32_t>(Item(app, "Box")), &grid), 0);
  int16_t column = -1, row = -1;
  // The entry takes the cell's own id and gives back its place: the cell made from column 2, row 1
  // answers 2 and 1.
  EXPECT_EQ(place(static_cast<int32_t>(cell("Grid", 2, 1)), &column, &row), 0);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 1);
  EXPECT_NE(place(static_cast<int32_t>(Item(app, "Grid")), &column, &row), 0) << "a table is no cell";
}

// Host 6 has no Table menu in its menu bar: the Table and Gridlines menus are submenus of its Item menu, found by
// their titles, and the mark of such an item is the submenu's id.
TEST(Host6Menus, TableAndGridlinesAreSubmenusOfTheItemMenu) {
  host::HostProfile p;
  p.version = HostVersion::k6;
  host::HostApp app{p};
  host::MenusOf(app);
  namespace carbon = platform::carbon;
  EXPECT_NE(carbon::RootMenu()->itemText(8), "Table");
  carbon::MenuRef items = carbon::GetMenuHandle(5);
  ASSERT_NE(items, nullptr);
  std::map<std::string, int16_t> submenus;
  // Menu items count from 1, so the loop includes the count itself.
  for (uint16_t i = 1; i <= carbon::CountMenuItems(items); ++i) {
    // A Pascal string: the first byte is the length and up to 255 characters follow, hence 256
    // bytes.
    unsigned char label[256];
    carbon::GetMenuItemLabel(items, i, label);
    // Starting at -1 shows that the call really writes the 0 expected of items without a submenu.
    int16_t mark = -1;
    carbon::GetItemMark(items, i, &mark);
    if (carbon::GetSubMenuHandle(items, i) != nullptr) {
      // Skips the length byte and takes that many characters: for "Table" label[0] is 5 and bytes
      // 1 to 5 are copied.
      submenus[std::string(label + 1, label + 1 + label[0])] = mark;
    } else {
      EXPECT_EQ(mark, 0);
    }
  }
  const std::map<std::string, int16_t> want = {{"Table", host::classicmenu::kTable},
                                               {"Gridlines", host::classicmenu::kGridlines}};
  // Comparing whole maps also fails on an extra submenu, not only on a missing one or a wrong id.
  EXPECT_EQ(submenus, want);
  EXPECT_EQ(carbon::GetMenuHandle(host::classicmenu::kGridlines)->count(), 4);
  EXPECT_EQ(carbon::GetMenuHandle(999), nullptr);
}

// Host 6 numbers the Item menu's content and shape commands from 1901 and 1401; the others from 2001 and 1501.
TEST(HostCommandTable, ContentAndShapeCommandsByHostNumbering) {
  // Each row names a menu and item and says which of the three builds finds a command there. 1401
  // to 1409 in host 6 match 1501 to 1509 in the others, 1410 lies past that range and is found in
  // none, and 808 is the same in all three.
  const struct {
    int16_t menu, item;
    bool host9, host7, host6;
  } cases[] = {{148, 2001, true, true, false}, {148, 2003, true, true, false}, {148, 1901, false, false, true},
               {148, 1903, false, false, true}, {49, 1501, true, true, false},  {49, 1509, true, true, false},
               {49, 1401, false, false, true},  {49, 1409, false, false, true}, {49, 1410, false, false, false},
               {8, 808, true, true, true}};
  for (const auto& c : cases) {
    // Adds the menu and item to a failure message, as the expectations below are the same for
    // every row.
    SCOPED_TRACE(std::to_string(c.menu) + " " + std::to_string(c.item));
    EXPECT_EQ(host::FindCarriedOutCommand(c.menu, c.item, groupbuilds::kHost9) != nullptr, c.host9);
    EXPECT_EQ(host::FindCarriedOutCommand(c.menu, c.item, groupbuilds::kHost7) != nullptr, c.host7);
    EXPECT_EQ(host::FindCarriedOutCommand(c.menu, c.item, groupbuilds::kHost6) != nullptr, c.host6);
  }
}

}  // namespace

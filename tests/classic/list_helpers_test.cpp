// The list helpers over the host's lists: the dash-and-stripe popup, every row disabled, columnated cells, and the
// classic drop-shadow test over a spread's items.
#include <gtest/gtest.h>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_tabs.h"
#include "palette_host.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::PaletteHost;

// Runs the helpers on a live list of the open palette, the one behind its options popup, whose
// rows the tests replace or extend. The pointer l belongs to the dialog manager inside h and is
// valid only while h and the palette live.
class ListHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("walk.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    // The helpers pass a list id and no dialog, so the master dialog is made current for the whole
    // test. TearDown undoes this one call.
    XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
    list = g_itemid_tabsoptionslist;
    l = h.dm().findList(list);
    ASSERT_NE(l, nullptr);
  }
  void TearDown() override { XTCall<xtxdcore::RestoreCurrentDialog>(); }

  std::string RowText(int32_t row) {
    Str255 text;
    GetOneListRowMetalistText(list, row, text, 0);
    return std::string(pstr::View(text));
  }

  PaletteHost h;
  XDListID list = -1;
  host::dialogs::List* l = nullptr;
};

// Row 0 the command, row 1 the separator, dash i in row i + 2; the current dash is found by its name.
TEST_F(ListHelpers, DashPopupListsTheProjectsDashesWithTheCurrentOneChecked) {
  LoadDashStyleListToPopUp(list, 2);
  // Seven rows are the command, the separator and five dashes. Dash 2 therefore lands in row 2 + 2
  // = 4, the one row that may be checked.
  ASSERT_EQ(l->rows.size(), 7u);
  EXPECT_EQ(RowText(0), "Edit Dashes & Stripes...");
  EXPECT_TRUE(l->rows[1].separator);
  EXPECT_EQ(RowText(2), "Solid");
  EXPECT_EQ(RowText(4), "Dashed");
  for (std::size_t row = 0; row < l->rows.size(); ++row) EXPECT_EQ(l->rows[row].checked, row == 4) << row;
  LoadDashStyleListToPopUp(list, 99);
  ASSERT_EQ(l->rows.size(), 7u) << "refilled, not appended to";
  for (const auto& row : l->rows) EXPECT_FALSE(row.checked) << "no dash of that index";

  DisableAllPopUpRows(list);
  for (const auto& row : l->rows) EXPECT_FALSE(row.enabled);
  EXPECT_TRUE(l->drawing) << "drawing is on again afterwards";
}

TEST_F(ListHelpers, ColumnatedCellsKeepTheirOwnTextAndDisplayList) {
  Str255 text;
  pstr::Assign(text, "Row");
  const int32_t row = AddRowWithStringToList(list, text, 128);
  ASSERT_EQ(row, static_cast<int32_t>(l->rows.size()) - 1);
  Str255 got;
  GetColumnatedListMetalistText(list, row, 2, got);
  EXPECT_EQ(got[0], 0) << "a cell without a display list reads empty";
  pstr::Assign(text, "Width");
  SetColumnatedListMetalistText(list, row, 2, 0, text);
  pstr::Assign(text, "Again");
  // The second write to the same cell must replace the first text, so the cell reads "Again" with
  // nothing of "Width" left. The icon goes to column 1 and must not disturb column 2.
  SetColumnatedListMetalistText(list, row, 2, 0, text);
  SetColumnatedListMetalistIcon(list, row, 1, 26640);
  GetColumnatedListMetalistText(list, row, 2, got);
  EXPECT_EQ(pstr::View(got), "Again");
  EXPECT_EQ(RowText(row), "Row") << "the row's own display list is untouched";

  pstr::Assign(text, "plain");
  ASSERT_EQ(xd_clst_setrowcoltext(list, row, 3, text), 0);
  ASSERT_EQ(xd_clst_getrowcoltext(list, row, 3, got), 0);
  EXPECT_EQ(pstr::View(got), "plain");
  // The buffer still holds "plain" from the read before, so the empty result shows that a failed
  // read clears it. Row + 1 is one past the last row.
  EXPECT_NE(xd_clst_getrowcoltext(list, row + 1, 0, got), 0);
  EXPECT_EQ(got[0], 0);
  EXPECT_NE(xd_clst_setrowcoltext(list, row, 100000, text), 0) << "a column beyond the host's bound";
  // The strings made for the cells, the overwritten one included, are all released by now.
  EXPECT_EQ(h.app().liveObjects("string"), 0);
}

// In spread 2, A casts a drop shadow, an item of its own; the walk finds the item whose link names that shadow.
TEST_F(ListHelpers, ShadowBoxesAreFoundInTheSpreadOnlyWithTheDropShadowXTension) {
  const host::model::BoxId caster = h.item("A");
  const auto shadow = static_cast<boxid>(h.app().model().FindItem(caster)->shadow);
  // The flag is a global that outlives this host, so its value is put back at the end. The checks
  // between are EXPECTs, which let the test run on to that line even when one fails.
  const uint8_t present = G_DROPSHADOWXTPRESENT;
  G_DROPSHADOWXTPRESENT = 1;
  EXPECT_TRUE(BoxIsShadowBox(2, shadow));
  EXPECT_FALSE(BoxIsShadowBox(2, static_cast<boxid>(caster)));
  EXPECT_FALSE(BoxIsShadowBox(1, shadow)) << "the shadow lies in another spread";
  G_DROPSHADOWXTPRESENT = 0;
  // With the flag at 0 the answer is false even for the id that was just recognised as a shadow.
  EXPECT_FALSE(BoxIsShadowBox(2, shadow));
  G_DROPSHADOWXTPRESENT = present;
}

}  // namespace

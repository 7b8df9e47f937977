// The popup, display-list and field helpers, on the master palette's options list and a Text pane field.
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

// Calls the palette's helpers directly and checks what they leave in lists, fields and strings. S
// fills a Pascal string and returns the same object, so a call can build its argument in place and
// the text stays usable afterwards. The two fixture tests open a layout and the palettes, then
// make one dialog current, because the list and field helpers are given item numbers but no
// dialog; they restore the previous dialog at the end. The last test covers helpers that need no
// palette.
Str255& S(Str255& s, const char* text) {
  pstr::Assign(s, text);
  return s;
}

class Helpers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("status.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  }
  PaletteHost h;
};

TEST_F(Helpers, PopupRowsSearchedFromTheFirstRowGiven) {
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
  LoadOptionsList(g_itemid_tabsoptionslist);
  Str255 text;
  // -7 is no row number, so finding it unchanged after a failed search proves that the helper did
  // not write the row.
  int32_t row = -7;
  EXPECT_TRUE(IsStringInPopUp(S(text, "Shift+Return Keeps the Field"), g_itemid_tabsoptionslist, &row, true, 0, 0));
  EXPECT_EQ(row, 3);
  row = -7;
  EXPECT_FALSE(IsStringInPopUp(text, g_itemid_tabsoptionslist, &row, true, 4, 0));
  EXPECT_EQ(row, -7) << "rows before the first row given are not compared";
  Str255 got;
  GetOneListRowMetalistText(g_itemid_tabsoptionslist, 7, got, 0);
  // 0xC9 is the ellipsis in Mac Roman, the encoding of these one-byte strings.
  EXPECT_EQ(pstr::View(got), "About Tallisk\xC9");
  GetOneListRowMetalistText(g_itemid_tabsoptionslist, 1, got, 0);
  EXPECT_EQ(got[0], 0) << "a separator shows nothing";

  SetOneListRowTextMetalist(g_itemid_tabsoptionslist, 0, S(text, "Replaced"), 128);
  GetOneListRowMetalistText(g_itemid_tabsoptionslist, 0, got, 0);
  EXPECT_EQ(pstr::View(got), "Replaced");
  MyEmptyPopUp(g_itemid_tabsoptionslist);
  // The second call covers a list that is already empty.
  MyEmptyPopUp(g_itemid_tabsoptionslist);
  int32_t rows = -1;
  XTCall<xtxdctllst::CountRows>(g_itemid_tabsoptionslist, &rows);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(AddRowWithStringToList(g_itemid_tabsoptionslist, S(text, "One"), 128), 0);
  EXPECT_EQ(AddRowWithStringToList(g_itemid_tabsoptionslist, S(text, "Two"), 128), 1);
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

TEST_F(Helpers, ByteAndFixedFieldsWriteOnlyWhatChanged) {
  XDDialogRec* text = h.dm().findByName("Text");
  ASSERT_NE(text, nullptr);
  XTCall<xtxdcore::SetCurrentDialog>(text);
  const int32_t field = 6;
  host::dialogs::Item* item = text->item(field);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->kind, XDItemKind::kEditField);
  Str255 typed;
  // Typed text and a stored number are separate states of the field; hasText tells which one it
  // holds.
  xd_edt_set(field, &S(typed, "12"), 0);
  SetOneByteField(field, 12);
  EXPECT_TRUE(item->hasText) << "the same number shown: the field is left alone";
  SetOneByteField(field, 13);
  EXPECT_FALSE(item->hasText);
  // Writing a different number replaces the typed text with a Fixed: 13 becomes 13 * 65536 =
  // 851968.
  EXPECT_EQ(item->fixedValue, 13 * 65536);
  SetOneByteField(field, 255);
  EXPECT_EQ(item->fixedValue, kMixedFieldValue);
  SetOneFixedField(field, 0x20000, 100);
  EXPECT_EQ(item->fixedValue, 0x20000);
  SetOneFixedField(field, 255, 100);
  EXPECT_EQ(item->fixedValue, kMixedFieldValue) << "255 counts as mixed";
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

TEST(HelpersPlain, WordsTestsAndRectangles) {
  classictest::ClassicHost host;
  Str255 word;
  pstr::Assign(word, "kept");
  GetQuarkString(word, 30);
  // 30 and -1 lie outside the strings and must leave the caller's text as it was.
  GetQuarkString(word, -1);
  EXPECT_EQ(pstr::View(word), "kept");
  GetQuarkString(word, 25);
  EXPECT_EQ(pstr::View(word), " dpi");
  GetQuarkString(word, 0);
  EXPECT_EQ(pstr::View(word), "Mixed Colors");

  for (int16_t code = 0; code <= 19; ++code) {
    G_DOCSTATUS.context = code;
    EXPECT_EQ(SelectionIsALine(), code == 2 || code == 4 || code == 8) << code;
  }
  EXPECT_EQ(MyMinPoint(3, -2, 7, 0), -2);
  EXPECT_EQ(MyMaxPoint(3, -2, 7, 0), 7);
  Str255 code;
  // The high byte comes first: 0x4B, 0x54, 0x51, 0x52 are K, T, Q, R.
  MyOSTypeToString(0x4B545152, code);
  EXPECT_EQ(pstr::View(code), "KTQR");
  Rect r{10, 20, 30, 40};
  MyOffSetXRect(r, 5, -10);
  // Rect runs top, left, bottom, right: the horizontal 5 moves 20 and 40 to 25 and 45, and the
  // vertical -10 moves 10 and 30 to 0 and 20.
  EXPECT_EQ(r, (Rect{0, 25, 20, 45}));
  EXPECT_TRUE(MyPtInRect(XDPoint{0, 25}, r));
  // The top and left edges belong to the rectangle, but the bottom edge, 20, does not.
  EXPECT_FALSE(MyPtInRect(XDPoint{20, 25}, r));
}

}  // namespace

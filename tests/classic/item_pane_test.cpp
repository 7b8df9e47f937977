// The Item pane and the colour popups of the host-9 build over tests/data/layouts/colours.json: the colour rows
// with and without "None", mixed cells, long colour names, the swatch procedure, corner radius and shape, the
// runaround walk, and every host object handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_color.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_item.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/item_commands.h"
#include "host/model/text_utf.h"
#include "palette_host.h"
#include "platform/carbon/QuickDraw.h"
#include "sdk/calls/dialogs.h"
#include "sdk/glue/xtglue.h"
#include "sdk/metalist_draw.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;

// Works the Item pane through its popups and through direct changes, then compares what the pane
// displays with what the model holds. SetUp opens the document, then the palettes, selects the box
// and clicks to the Item pane, and the tests rely on that state. Popup rows are addressed by their
// zero-based position, separators included. The swatch procedure is tested without this fixture,
// on records and rectangles of its own.
class ItemPane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("colours.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(0);
    h.selectAndUpdate("Box");
    h.click(8);
    ASSERT_EQ(h.shownPane(), "Item");
  }
  void TearDown() override {
    // A test may end with its popup still open, so it is closed before the live objects are
    // counted.
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle", "asset set", "box", "display list"}) {
      EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
    }
  }
  host::dialogs::Item& item(int32_t n) { return *h.dm().findByName("Item")->item(n); }
  std::string display(int32_t n) { return MetaListText(item(n).display.get()); }
  const host::model::Item& box(const char* name = "Box") { return *h.model().FindItem(h.item(name)); }
  // Turns the open popup into plain strings: a checked row ends in a star, a disabled one in
  // "(off)", and a separator is a dash. With no popup open the list is empty.
  std::vector<std::string> popupRows() {
    std::vector<std::string> rows;
    const auto* open = h.dm().popup();
    if (open == nullptr) return rows;
    for (const auto& r : h.dm().findList(open->list)->rows) {
      rows.push_back(r.separator ? "-" : MetaListText(r.display.get()));
      if (r.checked) rows.back() += " *";
      if (!r.enabled && !r.separator) rows.back() += " (off)";
    }
    return rows;
  }
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(*h.dm().findByName("Item"), n, &error)) << error;
  }
  void choose(int32_t row) {
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    // The host's after-event step follows the choice as it would a user's click, since tests read
    // the pane right afterwards.
    h.dm().afterUserEvent(true);
  }
  // Calls ApplyItemChange directly, outside any click. The Item pane is therefore made the current
  // dialog for the call, and the previous one is restored after it.
  void apply(int32_t n, Fixed value) {
    Str255 empty{};
    XTCall<xtxdcore::SetCurrentDialog>(h.dm().findByName("Item"));
    ApplyItemChange(n, empty, value);
    XTCall<xtxdcore::RestoreCurrentDialog>();
  }

  PaletteHost h;
};

TEST_F(ItemPane, TheBoxColourListHasNoneAndTheFrameListDoesNot) {
  EXPECT_EQ(display(itemitem::kBoxColour), "Red");
  EXPECT_EQ(display(itemitem::kFrameColour), "Teal");
  clickPane(itemitem::kBoxColourAnchor);
  const std::vector<std::string> rows = popupRows();
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
            (std::vector<std::string>{"Edit Colors...", "New Color...", "Edit 'Red'...", "-", "None", "White"}));
  EXPECT_EQ(rows[11], "Red *");
  // Three commands and a separator take rows 0 to 3, which puts "None" at row 4.
  choose(4);
  EXPECT_TRUE(box().look.background_none);
  EXPECT_EQ(display(itemitem::kBoxColour), "None");
  EXPECT_EQ(item(itemitem::kBoxShade).state, itemstate::kHidden);
  clickPane(itemitem::kFrameColourAnchor);
  const std::vector<std::string> frame = popupRows();
  EXPECT_EQ(frame[2], "Edit 'Teal'...");
  EXPECT_EQ(frame[4], "White");
  // Without a "None" row the colours move up by one: White is row 4 and Black row 5.
  choose(5);  // Black: the frame colour alone changes
  EXPECT_EQ(box().look.frame_colour, 1);
  EXPECT_FALSE(box().look.frame_none);
}

TEST_F(ItemPane, NoneAndMixedCannotBeEditedAndAColourOfALineIsItsStroke) {
  clickPane(itemitem::kBoxColourAnchor);
  choose(4);
  clickPane(itemitem::kBoxColourAnchor);
  // The disabled row stays in its place, so the rows below keep their numbers.
  EXPECT_EQ(popupRows()[2], "Edit (off)");
  EXPECT_EQ(popupRows()[4], "None *");
  h.dm().dismissPopup();
  h.selectAndUpdate("Rule");
  EXPECT_EQ(display(itemitem::kBoxColour), "Blue");
  clickPane(itemitem::kBoxColourAnchor);
  // The same row that clears a box's background has to clear the line's frame colour and leave its
  // background flag alone.
  choose(4);
  EXPECT_TRUE(box("Rule").look.frame_none);
  EXPECT_FALSE(box("Rule").look.background_none);
}

TEST_F(ItemPane, HilitedCellsOfTwoColoursShowMixedColors) {
  h.tool(1);
  h.selectAndUpdate("Grid");
  // The cell is selected in the model, not by a click, so the after-event step has to run before
  // the pane can show it.
  h.model().SelectOne(h.model().FindItem(h.item("Grid"))->table->CellAt(0, 0));
  h.dm().afterUserEvent(true);
  h.click(8);
  ASSERT_EQ(h.shownPane(), "Item");
  EXPECT_EQ(display(itemitem::kBoxColour), "Mixed Colors");
  EXPECT_EQ(host::dialogs::ItemText(item(itemitem::kBoxShade)), "") << "20 % and 100 % show mixed";
  clickPane(itemitem::kBoxColourAnchor);
  // With two colours in the selection no row may carry a check mark.
  for (const std::string& row : popupRows()) EXPECT_EQ(row.find('*'), std::string::npos) << row;
  EXPECT_EQ(popupRows()[2], "Edit (off)");
  choose(4);  // None, written as the colour id alone
  const auto* table = h.model().FindItem(h.item("Grid"))->table.get();
  // Both cells of the first row have to change, not just the one selected above.
  for (int c = 0; c < 2; ++c) EXPECT_TRUE(h.model().FindItem(table->CellAt(c, 0))->look.background_none);
  EXPECT_EQ(display(itemitem::kBoxColour), "None");
}

TEST_F(ItemPane, ALongColourNameStaysWithinTheEditRow) {
  auto& assets = h.model().FindProject(h.model().current_project())->assets;
  host::model::Colour c;
  // 255 is the longest text a Str255 holds. With the 6 characters before the name and the 4 after
  // it, the row would need 265, so it has to be cut.
  c.name = std::string(255, 'x');
  c.space = FourCC("QRGB");
  const int16_t id = assets.AddColour(c);
  apply(itemitem::kBoxColour, id);
  clickPane(itemitem::kBoxColourAnchor);
  const std::string edit = popupRows()[2];
  EXPECT_EQ(edit.size(), 255u);
  EXPECT_EQ(edit.substr(0, 6), "Edit '");
}

TEST_F(ItemPane, ACornerRadiusRoundsARectangleAndZeroSquaresIt) {
  // The shape is set in the model first, so the change seen below can come only from the radius.
  h.model().FindItem(h.item("Box"))->shape = host::model::Shape::kRectangle;
  apply(itemitem::kCorner, IntToFixed(8));
  EXPECT_EQ(box().shape, host::model::Shape::kRoundedRectangle);
  // The model keeps twice the radius: 8 is stored as 16.
  EXPECT_EQ(box().look.corner, IntToFixed(16));
  EXPECT_EQ(box().look.frame_dash, 0);
  // A radius of zero has to square a concave corner as well, not just a rounded one.
  h.model().FindItem(h.item("Box"))->shape = host::model::Shape::kConcaveRectangle;
  apply(itemitem::kCorner, 0);
  EXPECT_EQ(box().shape, host::model::Shape::kRectangle);
}

TEST_F(ItemPane, ARunaroundChangeRewrapsOnlyTheItemsInFront) {
  h.selectAndUpdate("Front");
  // Selecting may already have rewrapped items, so the record is emptied just before the change.
  host::ForgetRewrappedItems();
  apply(itemitem::kRunaround, 0);
  EXPECT_EQ(box("Front").look.runaround, 0);
  std::vector<host::model::BoxId> want;
  // The expected list follows the model's order from the item after Front to the end. The
  // comparison is exact, so an extra, missing or reordered item fails.
  for (host::model::BoxId b = h.model().NextItem(h.item("Front")); b != host::model::kNoBox; b = h.model().NextItem(b)) {
    want.push_back(b);
  }
  EXPECT_EQ(host::RewrappedItems(), want);
  EXPECT_EQ(want.front(), h.item("Rule"));
}

TEST(SwatchProc, MeasuresEachKindAndPaintsAllButNone) {
  // The second number of an entry is its kind. Kind 7 is unknown to the procedure and measures as
  // nothing, yet still counts as handled.
  const struct {
    xmlownerentry entry;
    int16_t width, height;
  } cases[] = {{{1, 0}, 14, 14}, {{1, 1}, 25, 16}, {{0, 2}, 1, 16}, {{1, 7}, 0, 0}};
  for (const auto& c : cases) {
    // The rectangle starts empty at 10, 20, so its final width and height are just what the
    // procedure added.
    Rect r{10, 20, 10, 20};
    xmldrawrec rec;
    rec.message = xmldrawmsg::kMeasure;
    rec.rect = &r;
    rec.entry = &c.entry;
    DrawSwatchProc(&rec, nullptr);
    EXPECT_EQ(rec.handled, 1);
    EXPECT_EQ(r.right - r.left, c.width) << c.entry.kind;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.entry.kind;
  }
  platform::carbon::ResetQuickDraw();
  // An unusual colour is set first, so the check at the end shows that painting put the old colour
  // back.
  const platform::carbon::RGBColor before{1, 2, 3};
  platform::carbon::RGBForeColor(&before);
  Rect r{0, 0, 14, 14};
  // The first entry is the "None" swatch, which the procedure handles itself. For the second, a
  // plain row, it has to leave the handled field at 0.
  for (const xmlownerentry e : {xmlownerentry{-3, 0}, xmlownerentry{0, 2}}) {
    xmldrawrec rec;
    rec.rect = &r;
    rec.entry = &e;
    DrawSwatchProc(&rec, nullptr);
    EXPECT_EQ(rec.handled, e.kind == 2 ? 0 : 1);
  }
  const auto ops = platform::carbon::TakeQuickDrawOperations();
  ASSERT_EQ(ops.size(), 1u) << "None is only framed, a plain row draws nothing";
  EXPECT_EQ(ops[0].kind, platform::carbon::QuickDrawOperation::Kind::Frame);
  platform::carbon::RGBColor after;
  platform::carbon::GetForeColor(&after);
  EXPECT_EQ(after.red, 1);
}

}  // namespace

namespace {

TEST_F(ItemPane, AFrameStyleIsChosenByItsRowAmongTheDashes) {
  EXPECT_EQ(display(itemitem::kFrameStyle), "Dotted");
  clickPane(itemitem::kFrameStyleAnchor);
  const std::vector<std::string> rows = popupRows();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[3], "Dotted *");
  choose(4);
  // The row number is not stored as it is: row 4 gives dash 2.
  EXPECT_EQ(box().look.frame_dash, 2);
  EXPECT_EQ(display(itemitem::kFrameStyle), "Dashed");
}

}  // namespace

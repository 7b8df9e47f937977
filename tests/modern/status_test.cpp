// The selection status: one table of selections against the code GetDocStatus computes, and its edge cases.
#include <gtest/gtest.h>

#include "modern/DocStatus.h"
#include "modern/TableHelpers.h"
#include "status_host.h"

namespace {

using statustest::BoundHost;

// One row of the table: what to select, the tool to set and the code expected. The multi flag
// counts only for a plain item name, because the cell and table forms return before it is looked
// at.
struct StatusCase {
  // Also becomes the gtest case name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* item;     // selected item; "Table:row:column" selects a cell, "@Table" the table as an item
  uint8_t tool;
  int16_t status;
  bool multi = false;   // also select "Picture"
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.name; }

class StatusTable : public ::testing::TestWithParam<StatusCase> {};

// Makes the selection a case describes. The empty string is handled first, then the "@" and ":"
// forms. A failed ASSERT here leaves only this function: the test is marked as failed, but its
// body goes on.
void SelectFor(BoundHost& h, const StatusCase& c) {
  const std::string what = c.item;
  if (what.empty()) {
    h.model().ClearSelection(h.model().current_layout());
    return;
  }
  if (what[0] == '@') {
    ASSERT_TRUE(h.model().SelectTableAsItem(h.item(what.substr(1))));
    return;
  }
  if (const auto colon = what.find(':'); colon != std::string::npos) {
    // Row and column are one digit each. In "Plain:0:1" the colon is at index 5, so the row is
    // read at index 6 and the column at index 8. A table with ten or more rows or columns would
    // need a real parser.
    const int row = what[colon + 1] - '0';
    const int column = what[colon + 3] - '0';
    const auto cell = h.cell(what.substr(0, colon), row, column);
    ASSERT_NE(cell, 0) << what;
    ASSERT_TRUE(h.model().SelectOne(cell));
    return;
  }
  if (c.multi) {
    const std::vector<host::model::BoxId> ids = {h.item(what), h.item("Picture")};
    ASSERT_TRUE(h.model().Select(h.model().current_layout(), ids));
    return;
  }
  h.select(what);
}

TEST_P(StatusTable, GetDocStatusGivesTheCode) {
  const StatusCase& c = GetParam();
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  SelectFor(h, c);
  h.tool(c.tool);
  GetDocStatus();
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), c.status);
  EXPECT_EQ(G_DOCSTATUS.tool, c.tool);
  EXPECT_EQ(G_DOCSTATUS.curBox, h.model().CurrentItem(h.model().current_layout()));
  // For codes 11 to 17 the snapshot must also name the table itself, even when the current item is
  // a cell. The table's name is cut from the case: both "@Plain" and "Plain:0:1" give "Plain".
  if (c.status >= 11 && c.status <= 17) {
    const std::string what = c.item;
    const std::string table = what[0] == '@' ? what.substr(1) : what.substr(0, what.find(':'));
    EXPECT_EQ(G_DOCSTATUS.tableBox, h.item(table));
  }
}

// Tools: 0 item, 1 text content, 16 picture content, 5 another tool.
INSTANTIATE_TEST_SUITE_P(
    Selections, StatusTable,
    ::testing::Values(StatusCase{"nothing_selected", "", 0, 1}, StatusCase{"another_tool", "Text", 5, 1},
                      StatusCase{"text_path_content_tool", "Path", 1, 2},
                      StatusCase{"text_box_content_tool", "Text", 1, 3},
                      StatusCase{"text_path_item_tool", "Path", 0, 4},
                      StatusCase{"text_path_picture_tool", "Path", 16, 4},
                      StatusCase{"text_box_item_tool", "Text", 0, 5},
                      StatusCase{"text_box_picture_tool", "Text", 16, 5},
                      StatusCase{"picture_content_tool", "Picture", 1, 6},
                      StatusCase{"picture_picture_tool", "Picture", 16, 6},
                      StatusCase{"picture_item_tool", "Picture", 0, 7}, StatusCase{"line", "Rule", 0, 8},
                      StatusCase{"line_content_tool", "Rule", 1, 8}, StatusCase{"empty_box", "Empty", 0, 9},
                      StatusCase{"group", "Group", 0, 10}, StatusCase{"several_items", "Text", 0, 10, true},
                      StatusCase{"text_cell_content_tool", "Plain:0:0", 1, 11},
                      StatusCase{"text_cell_item_tool", "Plain:0:0", 0, 5},
                      StatusCase{"picture_cell_content_tool", "Plain:0:1", 1, 12},
                      StatusCase{"picture_cell_picture_tool", "Plain:0:1", 16, 12},
                      StatusCase{"picture_cell_item_tool", "Plain:0:1", 0, 7},
                      StatusCase{"empty_cell", "Plain:1:0", 1, 13},
                      StatusCase{"selected_cells_all_text", "AllText:0:0", 1, 14},
                      StatusCase{"selected_cells_all_text_item_tool", "AllText:0:1", 0, 14},
                      StatusCase{"selected_cells_all_pictures", "AllPictures:0:0", 1, 15},
                      StatusCase{"selected_cells_mixed", "Mixed:0:0", 16, 16},
                      StatusCase{"table_as_item", "@Plain", 0, 17},
                      StatusCase{"table_with_selected_cells_as_item", "@AllText", 0, 17},
                      StatusCase{"table_content_tool", "@Plain", 1, 9},
                      StatusCase{"third_table_flag", "Flagged", 1, 18},
                      StatusCase{"third_table_flag_other_tool", "Flagged", 0, 18}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The numbers the tabs and the stored tab choice rely on, code by code.
TEST(DocStatus, EveryCodeHasItsNumber) {
  // The numbers are written out and not derived from the enum, so reordering or inserting a code
  // fails here.
  const std::pair<DocStatusCode, int16_t> codes[] = {
      {DocStatusCode::kNoDocument, 0},          {DocStatusCode::kNoItem, 1},
      {DocStatusCode::kTextLineContentTool, 2}, {DocStatusCode::kTextBoxContentTool, 3},
      {DocStatusCode::kTextLineItemTool, 4},    {DocStatusCode::kTextBoxItemTool, 5},
      {DocStatusCode::kPictureContentTool, 6},  {DocStatusCode::kPictureItemTool, 7},
      {DocStatusCode::kOtherLine, 8},           {DocStatusCode::kOtherBox, 9},
      {DocStatusCode::kSeveralItems, 10},       {DocStatusCode::kTableCellText, 11},
      {DocStatusCode::kTableCellPicture, 12},   {DocStatusCode::kTableCellOther, 13},
      {DocStatusCode::kTableCellsAllText, 14},  {DocStatusCode::kTableCellsAllPicture, 15},
      {DocStatusCode::kTableCellsMixed, 16},    {DocStatusCode::kTableAsItem, 17},
      {DocStatusCode::kTableFlag3, 18},
  };
  // Together with the loop below, this makes a newly added code fail until it has a row of its
  // own.
  ASSERT_EQ(std::size(codes), static_cast<std::size_t>(kDocStatusCodeCount));
  for (const auto& [code, number] : codes) EXPECT_EQ(StatusValue(code), number);
  // The Text tab shows its counts for the text content codes only.
  for (const auto& [code, number] : codes) {
    EXPECT_EQ(StatusShowsTextTab(code), number == 2 || number == 3 || number == 11) << number;
  }
}

TEST(DocStatus, TheSnapshotNamesDocumentProjectUnitsAndPage) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // The page and the masters flag are set before the snapshot, which copies them; a later change
  // would not show until the next GetDocStatus.
  h.model().SetCurrentPage(h.model().current_layout(), 1);
  h.model().CurrentLayout()->show_masters = true;
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docID, h.model().current_layout());
  EXPECT_EQ(G_DOCSTATUS.projectID, h.model().current_project());
  EXPECT_EQ(G_DOCSTATUS.layoutName, "Print");
  EXPECT_EQ(G_DOCSTATUS.projectName, "Status fixture");
  EXPECT_EQ(G_DOCSTATUS.hUnit, 1);  // mm
  EXPECT_EQ(G_DOCSTATUS.vUnit, 4);  // points
  EXPECT_EQ(G_DOCSTATUS.page, 1);
  EXPECT_EQ(G_DOCSTATUS.mastersShown, 1);
}

TEST(DocStatus, TheLineFlagFollowsTheShape) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  h.select("Path");
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.lineShape, 1);
  // The same host is used for both items, so the flag left at 1 by the path has to be reset by the
  // next snapshot.
  h.select("Text");
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.lineShape, 0);
}

TEST(DocStatus, WithoutADocumentTheNamesAndPageStayAndTheFlagsClear) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  h.model().CurrentLayout()->show_masters = true;
  h.select("Flagged");
  GetDocStatus();
  // The flags are first shown to be set. Without this, the zeros expected after closing would also
  // pass if nothing had ever set them.
  ASSERT_EQ(StatusValue(G_DOCSTATUS.status), 18);
  ASSERT_EQ(G_DOCSTATUS.tableFlag3, 1);
  const int16_t page = G_DOCSTATUS.page;

  ASSERT_TRUE(h.model().CloseProject(h.model().current_project()));
  // These counters rise when the host answers the call with an error. They are read after the
  // project is closed, so they measure the next snapshot alone.
  const int before3042 = h.app().callCount("xtdoc 3042 error");
  const int before3660 = h.app().callCount("xtdoc 3660 error");
  const int before3816 = h.app().callCount("xtdoc 3816 error");
  GetDocStatus();
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), 0);
  // Without a document the id is only required to be negative, while the project id must be
  // exactly -1.
  EXPECT_LT(G_DOCSTATUS.docID, 0);
  EXPECT_EQ(G_DOCSTATUS.projectID, -1);
  // Names, page and units keep the closed document's values, so code that reads them has to look
  // at the status code first.
  EXPECT_EQ(G_DOCSTATUS.layoutName, "Print");
  EXPECT_EQ(G_DOCSTATUS.projectName, "Status fixture");
  EXPECT_EQ(G_DOCSTATUS.page, page);
  EXPECT_EQ(G_DOCSTATUS.hUnit, 1);
  EXPECT_EQ(G_DOCSTATUS.mastersShown, 0);
  EXPECT_EQ(G_DOCSTATUS.tableFlag3, 0);
  EXPECT_EQ(G_DOCSTATUS.inTable, 0);
  EXPECT_EQ(G_DOCSTATUS.isTable, 0);
  EXPECT_EQ(G_DOCSTATUS.lineShape, 0);
  EXPECT_EQ(G_DOCSTATUS.curBox, 0);
  // The host is still asked for the document's value, reference and current box, and answers each with an error.
  EXPECT_EQ(h.app().callCount("xtdoc 3042 error"), before3042 + 1);
  EXPECT_EQ(h.app().callCount("xtdoc 3660 error"), before3660 + 1);
  EXPECT_EQ(h.app().callCount("xtdoc 3816 error"), before3816 + 1);
}

TEST(DocStatus, TheChangedFlagStaysSetUntilCleared) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  GetDocStatus();
  // BoundHost cleared the snapshot, so the first GetDocStatus finds a new document and raises the
  // flag. A second look at the same layout must not raise it again.
  EXPECT_EQ(G_DOCSTATUS.changed, 1);
  G_DOCSTATUS.changed = 0;
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.changed, 0);

  const auto& layouts = h.model().FindProject(h.model().current_project())->layouts;
  ASSERT_EQ(layouts.size(), 2u);
  // Another layout of the same project counts as a change of document too.
  ASSERT_TRUE(h.model().SetCurrentLayout(layouts[1]));
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.changed, 1);
  EXPECT_EQ(G_DOCSTATUS.layoutName, "Web");
  GetDocStatus();
  // GetDocStatus raises the flag but does not lower it. Whoever acts on the change clears it, as a
  // new item search does; otherwise a change could be lost between two snapshots.
  EXPECT_EQ(G_DOCSTATUS.changed, 1);
}

TEST(DocStatus, AnEmptySelectedCellsListWhileACellTestsSelectedGives14) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // Makes the host report an empty list of selected cells while a cell is in fact selected.
  h.model().TableOf(h.item("Mixed"))->report_no_hilited_cells = true;
  ASSERT_TRUE(h.model().SelectOne(h.cell("Mixed", 0, 0)));
  h.tool(1);
  GetDocStatus();
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), 14);
  // "All text" and "all pictures" both hold for an empty list, since no cell contradicts them.
  // Getting 14 and not 15 shows that the text answer takes precedence, an order to keep when the
  // status code is worked out.
  EXPECT_TRUE(AreHilitedCellAllText());
  EXPECT_TRUE(AreHilitedCellAllPict());
}

TEST(DocStatus, ATableWithoutRowsHasNoSelectedCellAndFallsThrough) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto table = h.item("AllText");
  ASSERT_TRUE(h.model().DeleteRows(table, 0, 1));
  ASSERT_EQ(h.model().TableOf(table)->rows, 0);
  // IsCellHilitedState takes no argument and works on the table named in the snapshot. No snapshot
  // has been taken yet, so the test fills in the table itself.
  G_DOCSTATUS.tableBox = table;
  EXPECT_FALSE(IsCellHilitedState());
  ASSERT_TRUE(h.model().SelectOne(table));
  h.tool(1);
  GetDocStatus();
  // With no cell to find selected, codes 14 to 16 do not apply, and the content tool on a table
  // gives the plain box code, as in the "table_content_tool" case.
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), 9);
}

TEST(DocStatus, AFailedRecordCopyGivesNoSelection) {
  host::HostProfile profile;
  // The text box is selected with the content tool, which otherwise gives 3. When its record
  // cannot be copied, the status falls back to 1, as if nothing were selected.
  profile.failingCalls.insert("xtxtbox 3008");
  BoundHost h(profile);
  ASSERT_TRUE(h.open("status.json"));
  h.select("Text");
  h.tool(1);
  GetDocStatus();
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), 1);
}

TEST(DocStatus, ManyTicksWithSelectedCellsReleaseEverything) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_TRUE(h.model().SelectOne(h.cell("Mixed", 0, 0)));
  h.tool(1);
  // The baselines are taken after the selection is made, so objects that belong to the set-up are
  // not counted as leaks.
  const int64_t handles = h.app().liveObjects("handle");
  const int64_t boxes = h.app().liveObjects("box");
  const int64_t strings = h.app().liveObjects("string");
  const int64_t shapes = h.app().liveObjects("shape");
  // A single object left behind by each call would show up as a difference of 1000. The mixed
  // selection makes every call look at the list of selected cells.
  for (int i = 0; i < 1000; ++i) GetDocStatus();
  EXPECT_EQ(StatusValue(G_DOCSTATUS.status), 16);
  EXPECT_EQ(h.app().liveObjects("handle"), handles);
  EXPECT_EQ(h.app().liveObjects("box"), boxes);
  EXPECT_EQ(h.app().liveObjects("string"), strings);
  EXPECT_EQ(h.app().liveObjects("shape"), shapes);
}

TEST(DocStatus, StatusSetsOfTheTabs) {
  // Runs a predicate over every code from 0 to kDocStatusCodeCount - 1 and returns the accepted
  // ones in ascending order, so the comparisons below also fail on a code accepted by mistake.
  auto codes = [](bool (*test)(DocStatusCode)) {
    std::vector<int16_t> out;
    for (int16_t c = 0; c < kDocStatusCodeCount; ++c) {
      if (test(static_cast<DocStatusCode>(c))) out.push_back(c);
    }
    return out;
  };
  EXPECT_EQ(codes(&StatusShowsTextTab), (std::vector<int16_t>{2, 3, 11}));
  EXPECT_EQ(codes(&StatusShowsPictureTab), (std::vector<int16_t>{6, 7, 12}));
  // Codes 2, 4 and 8 for text paths and lines are left out, and so is 10 for several items.
  EXPECT_EQ(codes(&StatusHasItemGeometry), (std::vector<int16_t>{3, 5, 6, 7, 9}));
  // Code 18 is not in the set although it comes from a table flag, so the range ends at 17.
  EXPECT_EQ(codes(&StatusIsTable), (std::vector<int16_t>{11, 12, 13, 14, 15, 16, 17}));
}

}  // namespace

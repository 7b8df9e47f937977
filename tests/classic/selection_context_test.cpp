// The classic selection context: one table of selections against the code GetDocStatus computes, and its edge
// cases, through the host-9 build in-process.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic_host.h"

namespace {

using classictest::ClassicHost;

// One row of the table: what to select, which tool to hold and the context code expected from the
// pair. The name also becomes the test's name, so it must be unique and made only of letters,
// digits and underscores.
struct ContextCase {
  const char* name;
  const char* item;  // "" nothing; "Table:row:column" a cell; "@Table" the table as an item; "+Name" with Picture
  uint8_t tool;
  int16_t code;
};

// Lets a failure print the case's name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ContextCase& c) { return os << c.name; }

// Turns the item notation into a selection. The prefixes are tested before the colon, and a plain
// name comes last. A failed ASSERT returns from this helper only, so the calling test carries on
// with whatever is selected.
void SelectFor(ClassicHost& h, const std::string& what) {
  if (what.empty()) {
    h.model().ClearSelection(h.model().current_layout());
  } else if (what[0] == '@') {
    ASSERT_TRUE(h.model().SelectTableAsItem(h.item(what.substr(1))));
  } else if (what[0] == '+') {
    const std::vector<host::model::BoxId> ids = {h.item(what.substr(1)), h.item("Picture")};
    ASSERT_TRUE(h.model().Select(h.model().current_layout(), ids));
  } else if (const auto colon = what.find(':'); colon != std::string::npos) {
    // Row and column are read as single digits at fixed distances from the colon. In "Plain:1:0"
    // the colon is at 5, so position 7 - 1 = 6 gives row 1 and position 8 gives column 0.
    const auto cell = h.cell(what.substr(0, colon), what[colon + 1] - '0', what[colon + 3] - '0');
    ASSERT_NE(cell, 0) << what;
    ASSERT_TRUE(h.model().SelectOne(cell));
  } else {
    h.select(what);
  }
}

class ContextTable : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ContextTable, GetDocStatusGivesTheCode) {
  const ContextCase& c = GetParam();
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  SelectFor(h, c.item);
  h.tool(c.tool);
  // Cleared so that no field can pass on a value left by an earlier case.
  G_DOCSTATUS = {};
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.context, c.code);
  EXPECT_EQ(G_DOCSTATUS.tool, c.tool);
  EXPECT_EQ(G_DOCSTATUS.box, static_cast<int32_t>(h.model().CurrentItem(h.model().current_layout())));
  // Codes 14 to 17 are those for hilited cells and for a table as an item, and for them the
  // snapshot must also name the table.
  if (c.code >= 14 && c.code <= 17) {
    const std::string what = c.item;
    // Strips the notation back to the table's name: "@Plain" gives "Plain", and "AllText:0:1"
    // gives "AllText".
    const std::string table = what[0] == '@' ? what.substr(1) : what.substr(0, what.find(':'));
    EXPECT_EQ(G_DOCSTATUS.tableBox, static_cast<int32_t>(h.item(table)));
  }
}

// Tools: 0 item, 1 content, 16 the mode that counts like 1 for pictures, 5 another tool.
INSTANTIATE_TEST_SUITE_P(
    Selections, ContextTable,
    ::testing::Values(ContextCase{"nothing_selected", "", 0, 1}, ContextCase{"another_tool", "Text", 5, 1},
                      ContextCase{"tool_2", "Text", 2, 1},
                      ContextCase{"text_path_content_tool", "Path", 1, 2},
                      ContextCase{"text_box_content_tool", "Text", 1, 3},
                      ContextCase{"text_path_item_tool", "Path", 0, 4},
                      ContextCase{"text_path_mode_16", "Path", 16, 4},
                      ContextCase{"text_box_item_tool", "Text", 0, 5},
                      ContextCase{"text_box_mode_16", "Text", 16, 5},
                      ContextCase{"picture_content_tool", "Picture", 1, 6},
                      ContextCase{"picture_mode_16", "Picture", 16, 6},
                      ContextCase{"picture_item_tool", "Picture", 0, 7}, ContextCase{"line", "Rule", 0, 8},
                      ContextCase{"line_content_tool", "Rule", 1, 8}, ContextCase{"empty_box", "Empty", 0, 9},
                      ContextCase{"group", "Group", 0, 10}, ContextCase{"several_items", "+Text", 0, 10},
                      ContextCase{"text_cell_content_tool", "Plain:0:0", 1, 11},
                      ContextCase{"text_cell_item_tool", "Plain:0:0", 0, 5},
                      ContextCase{"picture_cell_content_tool", "Plain:0:1", 1, 12},
                      ContextCase{"picture_cell_mode_16", "Plain:0:1", 16, 12},
                      ContextCase{"picture_cell_item_tool", "Plain:0:1", 0, 7},
                      ContextCase{"empty_cell", "Plain:1:0", 1, 13},
                      ContextCase{"hilited_cells_all_text", "AllText:0:0", 1, 14},
                      ContextCase{"hilited_cells_all_text_item_tool", "AllText:0:1", 0, 14},
                      ContextCase{"hilited_cells_all_pictures", "AllPictures:0:0", 1, 15},
                      ContextCase{"hilited_cells_mixed", "Mixed:0:0", 16, 16},
                      ContextCase{"table_as_item", "@Plain", 0, 17},
                      ContextCase{"table_with_hilited_cells_as_item", "@AllText", 0, 17},
                      ContextCase{"table_content_tool", "@Plain", 1, 9},
                      ContextCase{"third_table_flag", "Flagged", 1, 18},
                      ContextCase{"third_table_flag_item_tool", "Flagged", 0, 18}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

TEST(ClassicContext, NoDocumentGivesZeroAndAsksNothingElse) {
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  h.select("Flagged");
  GetDocStatus();
  // The snapshot is filled with a non-zero code first, so the zeros below prove that old values
  // are cleared, not merely absent.
  ASSERT_EQ(G_DOCSTATUS.context, 18);
  ASSERT_TRUE(h.model().CloseProject(h.model().current_project()));
  // Taken after the project is closed, so any rise comes from the GetDocStatus call that follows.
  const int before = h.app().callCount("xtdoc 3042 error");
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.context, 0);
  EXPECT_LT(G_DOCSTATUS.docID, 0);
  EXPECT_EQ(G_DOCSTATUS.projectID, -1);
  EXPECT_EQ(G_DOCSTATUS.tableFlag3, 0);
  EXPECT_EQ(G_DOCSTATUS.box, 0);
  EXPECT_EQ(h.app().callCount("xtdoc 3042 error"), before) << "no document reference is asked for";
}

TEST(ClassicContext, TheChangedFlagStaysSetUntilTaken) {
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  G_DOCSTATUS = {};
  // With -1 in both references, the open document differs from the remembered one and the first
  // call must report a change.
  G_DOCSTATUS.projectID = -1;
  G_DOCSTATUS.docID = -1;
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docChanged, 1);
  // GetDocStatus raises the flag but doesn't lower it; whoever acts on the change clears it, as
  // done here.
  G_DOCSTATUS.docChanged = 0;
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docChanged, 0);
  const auto& layouts = h.model().FindProject(h.model().current_project())->layouts;
  ASSERT_EQ(layouts.size(), 2u);
  // Another layout of the same project is enough to count as a change.
  ASSERT_TRUE(h.model().SetCurrentLayout(layouts[1]));
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docChanged, 1);
  // Nothing has changed since the last call, yet the flag must survive, or a change noted by one
  // update would be lost at the next.
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docChanged, 1);
}

TEST(ClassicContext, SnapshotNamesPageMastersAndLineShape) {
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  h.model().SetCurrentPage(h.model().current_layout(), 1);
  h.model().CurrentLayout()->show_masters = true;
  h.select("Path");
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.docID, h.model().current_layout());
  EXPECT_EQ(G_DOCSTATUS.projectID, h.model().current_project());
  EXPECT_EQ(G_DOCSTATUS.page, 1);
  EXPECT_EQ(G_DOCSTATUS.mastersShown, 1);
  EXPECT_EQ(G_DOCSTATUS.lineShape, 1);
  h.select("Text");
  GetDocStatus();
  // Going from a line to a text box must reset the shape rather than leave the 1 from Path.
  EXPECT_EQ(G_DOCSTATUS.lineShape, 0);
}

// The host lists no hilited cell although one tests hilited: "no cells" counts as all text.
TEST(ClassicContext, AnEmptyHilitedListGives14) {
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  // Empties the list only; the cell selected next still tests as hilited. With its list intact
  // this table gives 16.
  h.model().TableOf(h.item("Mixed"))->report_no_hilited_cells = true;
  ASSERT_TRUE(h.model().SelectOne(h.cell("Mixed", 0, 0)));
  h.tool(1);
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.context, 14);
  // With no cells to contradict it, the test for empty cells holds too, so 14 also shows that the
  // all-text answer takes precedence.
  EXPECT_EQ(AreHilitedCellAllNoneContent(), 1);
}

TEST(ClassicContext, CellContentTests) {
  struct Case {
    const char* table;
    uint8_t text, pict, none;
  };
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  for (const Case& c : {Case{"AllText", 1, 0, 0}, Case{"AllPictures", 0, 1, 0}, Case{"Mixed", 0, 0, 0}}) {
    SCOPED_TRACE(c.table);
    // The three tests find their table through this field, so it's set by hand and GetDocStatus
    // isn't needed. Mixed must fail all three.
    G_DOCSTATUS.tableBox = static_cast<int32_t>(h.item(c.table));
    EXPECT_EQ(AreHilitedCellAllText(), c.text);
    EXPECT_EQ(AreHilitedCellAllPict(), c.pict);
    EXPECT_EQ(AreHilitedCellAllNoneContent(), c.none);
  }
}

TEST(ClassicContext, AFailedRecordCopyGivesCodeOne) {
  // In the table above the same text box with the content tool gives 3; here the code must fall
  // back to 1.
  ClassicHost h(classictest::Host9({"xtxtbox 3008"}));
  ASSERT_TRUE(h.open("status.json"));
  h.select("Text");
  h.tool(1);
  GetDocStatus();
  EXPECT_EQ(G_DOCSTATUS.context, 1);
}

TEST(ClassicContext, RepeatedUpdatesReleaseEverything) {
  ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_TRUE(h.model().SelectOne(h.cell("Mixed", 0, 0)));
  h.tool(1);
  // The counts are taken before the first update, so a single object kept per call would show as a
  // surplus of 200.
  const int64_t handles = h.app().liveObjects("handle");
  const int64_t boxes = h.app().liveObjects("box");
  for (int i = 0; i < 200; ++i) GetDocStatus();
  // Confirms that the updates really went through the hilited cells.
  EXPECT_EQ(G_DOCSTATUS.context, 16);
  EXPECT_EQ(h.app().liveObjects("handle"), handles);
  EXPECT_EQ(h.app().liveObjects("box"), boxes);
}

}  // namespace

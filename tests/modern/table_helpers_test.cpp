// The table helpers over the Table XTension's group, and the drop-shadow and reflow questions.
#include <gtest/gtest.h>

#include "host/groups/doc_refs.h"
#include "host/xtensions/table_xtension.h"
#include "modern/DocStatus.h"
#include "modern/ShadowAndReflow.h"
#include "modern/TableHelpers.h"
#include "status_host.h"

namespace {

using statustest::BoundHost;

enum class Op { kInsertRows, kInsertColumns, kDeleteRows, kDeleteColumns };

struct ResizeCase {
  const char* name;
  Op op;
  int lines;  // rows or columns before
  int16_t n;
  std::vector<std::string> entries;  // "NUMBER(ARGS)", the table left out; "REF" stands for entry 7's or 8's answer
  int after;
};

// Without this operator gtest would print a failing case as raw bytes. It has to stay in the
// namespace of ResizeCase to be found.
std::ostream& operator<<(std::ostream& os, const ResizeCase& c) { return os << c.name; }

class TableResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(TableResize, CallsTheTableEntriesAndResizesTheTable) {
  const ResizeCase& c = GetParam();
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto table = h.item("Plain");
  auto& m = h.model();
  const bool rows = c.op == Op::kInsertRows || c.op == Op::kDeleteRows;
  // Bring the table to the starting size.
  if (rows) {
    // The insert below reaches c.lines only if this leaves no rows, which is also the start that
    // the 0-row case needs. Columns are cut to one instead, so their insert adds c.lines - 1.
    ASSERT_TRUE(m.DeleteRows(table, 0, 1));
    if (c.lines > 0) {
      ASSERT_TRUE(m.InsertRows(table, 0, host::model::TableSide::kAfter, c.lines));
    }
  } else {
    ASSERT_TRUE(m.DeleteColumns(table, 1, 1));
    if (c.lines > 1) {
      ASSERT_TRUE(m.InsertColumns(table, 0, host::model::TableSide::kAfter, c.lines - 1));
    }
  }
  const host::model::Table& t = *m.TableOf(table);
  ASSERT_EQ(rows ? t.rows : t.columns, c.lines);
  // Copied before the call under test, which changes these vectors. back() needs a non-empty
  // vector, hence the 0 for a table without lines.
  const Fixed lastSize = c.lines > 0 ? (rows ? t.row_heights.back() : t.column_widths.back()) : 0;

  // The helpers take no table argument, so the table has to be set here first. Starting the log
  // after the setup keeps the resizing above out of the comparison.
  G_DOCSTATUS.tableBox = table;
  host::StartTableCallLog();
  switch (c.op) {
    case Op::kInsertRows:
      InsertRows(c.n);
      break;
    case Op::kInsertColumns:
      InsertColumns(c.n);
      break;
    case Op::kDeleteRows:
      DeleteRows(c.n);
      break;
    case Op::kDeleteColumns:
      DeleteColumns(c.n);
      break;
  }
  std::vector<std::string> expected;
  // The reference carries the zero-based index of the last line in its low bits: two rows give
  // 0x52000001, which is put into the expected entry in decimal as 1375731713.
  const std::string ref = std::to_string((rows ? 0x52000000 : 0x43000000) | (c.lines - 1));
  for (std::string e : c.entries) {
    if (auto at = e.find("REF"); at != std::string::npos) e.replace(at, 3, ref);
    expected.push_back(e);
  }
  EXPECT_EQ(host::TakeTableCallLog(), expected);
  const host::model::Table& now = *m.TableOf(table);
  EXPECT_EQ(rows ? now.rows : now.columns, c.after);
  EXPECT_EQ(rows ? GetTableRows() : GetTableColumns(), c.after);
  // New lines take the size of the last old one: growing from 2 to 5 rows checks indexes 2, 3 and
  // 4 against the old height at index 1.
  if (c.after > c.lines && c.lines > 0) {
    const auto& sizes = rows ? now.row_heights : now.column_widths;
    for (int i = c.lines; i < c.after; ++i) EXPECT_EQ(sizes[static_cast<std::size_t>(i)], lastSize);
  }
}

// An insert passes the difference as its count, so 2 to 5 rows gives 3, placed by the last index
// 1. A delete names the first and last index to go, so 5 to 2 rows gives 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableResize,
    ::testing::Values(ResizeCase{"insert_rows_into_none", Op::kInsertRows, 0, 3, {}, 0},
                      ResizeCase{"insert_rows", Op::kInsertRows, 2, 5, {"7(1)", "1(1, 1, 3, REF, 1)"}, 5},
                      ResizeCase{"insert_rows_already_enough", Op::kInsertRows, 5, 5, {}, 5},
                      ResizeCase{"insert_columns", Op::kInsertColumns, 2, 4, {"8(1)", "2(1, 1, 2, REF, 1)"}, 4},
                      ResizeCase{"delete_rows", Op::kDeleteRows, 5, 2, {"20(0)", "19(2, 4, 1)", "3()"}, 2},
                      ResizeCase{"delete_rows_none_beyond", Op::kDeleteRows, 2, 2, {}, 2},
                      ResizeCase{"delete_rows_negative", Op::kDeleteRows, 2, -1, {}, 2},
                      ResizeCase{"delete_columns", Op::kDeleteColumns, 3, 1, {"20(0)", "18(1, 2, 1)", "3()"}, 1}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(TableHelpers, ACellSelectedAnywhereIsFound) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto table = h.item("Plain");
  G_DOCSTATUS.tableBox = table;
  EXPECT_FALSE(IsCellHilitedState());
  ASSERT_TRUE(h.model().SetCellHilited(h.cell("Plain", 1, 1), true));
  EXPECT_TRUE(IsCellHilitedState());
}

TEST(TableHelpers, CellContentTestsOverTheSelectedCells) {
  struct Case {
    const char* table;
    bool allText;
    bool allPictures;
  };
  // Plain opens with no cell selected, as the test above shows, so both questions are answered
  // true for an empty selection.
  for (const Case& c : {Case{"AllText", true, false}, Case{"AllPictures", false, true}, Case{"Mixed", false, false},
                        Case{"Plain", true, true}}) {
    BoundHost h;
    ASSERT_TRUE(h.open("status.json"));
    G_DOCSTATUS.tableBox = h.item(c.table);
    EXPECT_EQ(AreHilitedCellAllText(), c.allText) << c.table;
    EXPECT_EQ(AreHilitedCellAllPict(), c.allPictures) << c.table;
    // The helpers must give back the handles and boxes they take while walking the cells.
    EXPECT_EQ(h.app().liveObjects("handle"), 0) << c.table;
    EXPECT_EQ(h.app().liveObjects("box"), 0) << c.table;
  }
}

TEST(ShadowAndReflow, TheOtherXTensionsAnswer) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto caster = h.item("Shadowed");
  const auto shadow = h.model().FindItem(caster)->shadow;
  ASSERT_NE(shadow, 0);
  // The shadow is a box with its own id, and the question is true for that box, not for the item
  // that casts it.
  EXPECT_TRUE(BoxIsShadowBox(shadow));
  EXPECT_FALSE(BoxIsShadowBox(caster));
  EXPECT_FALSE(BoxIsShadowBox(987654));

  const auto& layouts = h.model().FindProject(h.model().current_project())->layouts;
  EXPECT_FALSE(DocumentIsReflow(host::DocValueOfLayout(layouts[0])));
  EXPECT_TRUE(DocumentIsReflow(host::DocValueOfLayout(layouts[1])));
  EXPECT_FALSE(DocumentIsReflow(layouts[1]));  // a layout id is not a document value
}

}  // namespace

/*
 * Checks that a table's grid, its cell items and the layout's walk stay in step through inserting,
 * deleting, hiliting, moving and resizing. Tests start from TableLayout, change the table through
 * the model, then usually call ExpectTiled for geometry and ExpectWalkRowByRow for item order.
 * Rows and columns count from 0, ranges include both ends, and CellAt takes the column before the
 * row.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace host::model {
namespace {

using testing::OnSpread;
using testing::Pt;
using testing::SmallLayout;

constexpr SpreadRef kSpread1{1, false};

struct TableLayout : SmallLayout {
  BoxId table;
  // 3 rows × 2 columns over 90 × 101 pt: the width does not divide evenly.
  TableLayout() { table = model.AddTable(layout, kSpread1, OnSpread(0, 0, 90, 101), 3, 2, Content::kText, "T")->id; }
  // Looks the table up anew on each call, so a test reads current rows, columns and cells after an
  // edit.
  const Table& t() const { return *model.TableOf(table); }
  fixedrect Cell(int column, int row) const { return model.FindItem(model.CellAt(table, column, row))->bounds; }

  // Cells meet edge to edge and fill the table's bounds; their places match their position in the grid.
  void ExpectTiled() const {
    const Table& tb = t();
    const fixedrect b = model.FindItem(table)->bounds;
    // A failed ASSERT here returns from this helper only; it guards the loops below from indexing
    // a list of the wrong size.
    ASSERT_EQ(tb.cells.size(), static_cast<std::size_t>(tb.rows * tb.columns));
    for (int r = 0; r < tb.rows; ++r) {
      for (int c = 0; c < tb.columns; ++c) {
        const Item& cell = *model.FindItem(tb.CellAt(c, r));
        EXPECT_EQ(cell.row, r);
        EXPECT_EQ(cell.column, c);
        EXPECT_EQ(cell.table_link, table);
        // Edges are compared exactly, with no tolerance, so a rounding difference between
        // neighbouring cells shows up as a gap or an overlap.
        EXPECT_EQ(cell.bounds.top, r == 0 ? b.top : Cell(c, r - 1).bottom);
        EXPECT_EQ(cell.bounds.left, c == 0 ? b.left : Cell(c - 1, r).right);
        // The last row and the last column must end on the table's own edge, so whatever is left
        // over from an uneven division has to be absorbed inside the grid.
        if (r == tb.rows - 1) {
          EXPECT_EQ(cell.bounds.bottom, b.bottom);
        }
        if (c == tb.columns - 1) {
          EXPECT_EQ(cell.bounds.right, b.right);
        }
      }
    }
  }
  // The table's walk: the table, then its cells row by row.
  void ExpectWalkRowByRow() const {
    // This holds only for a table without a shadow that is the last item on its spread, since a
    // shadow comes before the cells and the walk must end in kNoBox.
    BoxId id = model.NextItem(table);
    for (BoxId cell : t().cells) {
      EXPECT_EQ(id, cell);
      id = model.NextItem(id);
    }
    EXPECT_EQ(id, kNoBox);
  }
};

TEST(Tables, CellsTileTheTable) {
  TableLayout f;
  f.ExpectTiled();
  f.ExpectWalkRowByRow();
  EXPECT_EQ(f.model.FindItem(f.table)->bounds, OnSpread(0, 0, 90, 101));
  // A cell answers its table and a table answers itself, so callers can pass either.
  EXPECT_EQ(f.model.TableOfItem(f.model.CellAt(f.table, 1, 2)), f.table);
  EXPECT_EQ(f.model.TableOfItem(f.table), f.table);
  // Valid columns are 0 and 1; column 2 gives kNoBox.
  EXPECT_EQ(f.model.CellAt(f.table, 2, 0), kNoBox);
  EXPECT_NE(f.model.StoryOf(f.model.CellAt(f.table, 0, 0)), nullptr);
}

TEST(Tables, InsertedRowsCopyTheReferenceRowAndGrowTheTable) {
  TableLayout f;
  // Rows of unequal height (91 pt over 3 rows), so a row inserted in the wrong place shows.
  ASSERT_TRUE(f.model.SetBounds(f.table, OnSpread(0, 0, 91, 101)));
  std::vector<fixedrect> before;
  for (BoxId cell : f.t().cells) before.push_back(f.model.FindItem(cell)->bounds);
  // Copied by value, because the insertion below changes row_heights.
  const Fixed reference = f.t().row_heights[2];
  ASSERT_NE(reference, f.t().row_heights[0]);
  const BoxId old_last = f.model.CellAt(f.table, 1, 2);
  // Makes the reference row mixed, text in column 0 and a picture in column 1, so the checks on
  // row 4 prove that content is copied column by column.
  ASSERT_TRUE(f.model.SetContent(f.model.CellAt(f.table, 1, 2), Content::kPicture));
  ASSERT_TRUE(f.model.InsertRows(f.table, 2, TableSide::kAfter, 2));
  EXPECT_EQ(f.t().rows, 5);
  EXPECT_EQ(f.model.CellAt(f.table, 1, 2), old_last);
  EXPECT_EQ(f.model.FindItem(f.model.CellAt(f.table, 1, 4))->content, Content::kPicture);
  EXPECT_EQ(f.model.FindItem(f.model.CellAt(f.table, 0, 4))->content, Content::kText);
  // Cells are stored row by row, so rows added at the end leave the six old cells at the same
  // indexes, and their bounds must not move.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.model.FindItem(f.t().cells[i])->bounds, before[i]) << i;
  EXPECT_EQ(f.t().row_heights[3], reference);
  EXPECT_EQ(f.t().row_heights[4], reference);
  // The table grows by the height of the new rows; the existing rows are not squeezed to make
  // room.
  EXPECT_EQ(f.model.FindItem(f.table)->bounds.bottom, OnSpread(0, 0, 91, 0).bottom + 2 * reference);
  f.ExpectTiled();
  f.ExpectWalkRowByRow();
}

TEST(Tables, RowsAndColumnsInsertBeforeAnIndex) {
  TableLayout f;
  const BoxId first = f.model.CellAt(f.table, 0, 0);
  ASSERT_TRUE(f.model.InsertRows(f.table, 0, TableSide::kBefore, 1));
  ASSERT_TRUE(f.model.InsertColumns(f.table, 1, TableSide::kBefore, 3));
  EXPECT_EQ(f.t().rows, 4);
  EXPECT_EQ(f.t().columns, 5);
  // The row added before row 0 pushes the old first cell from row 0 to row 1, while the columns
  // added before column 1 leave it in column 0.
  EXPECT_EQ(f.model.CellAt(f.table, 0, 1), first);
  f.ExpectTiled();
  f.ExpectWalkRowByRow();
}

TEST(Tables, DeletedRowsAndColumnsTakeTheirCells) {
  TableLayout f;
  const BoxId gone = f.model.CellAt(f.table, 0, 1);
  const BoxId kept = f.model.CellAt(f.table, 1, 2);
  ASSERT_TRUE(f.model.DeleteRows(f.table, 1, 1));
  EXPECT_FALSE(f.model.IsValid(gone));
  // The cell at column 1, row 2 keeps its id and moves up to row 1, and the table shrinks from 90
  // to 60 pt.
  EXPECT_EQ(f.model.CellAt(f.table, 1, 1), kept);
  EXPECT_EQ(f.model.FindItem(f.table)->bounds.bottom, OnSpread(0, 0, 60, 0).bottom);
  ASSERT_TRUE(f.model.DeleteColumns(f.table, 0, 0));
  EXPECT_EQ(f.t().columns, 1);
  EXPECT_EQ(f.model.CellAt(f.table, 0, 1), kept);
  f.ExpectTiled();
  f.ExpectWalkRowByRow();
  // What remains is the table and two cells, one column by two rows, so the spread's own count
  // must drop to 3.
  EXPECT_EQ(f.model.FindLayout(f.layout)->spreads[0].item_count, 3u);
}

struct BadRange {
  int first, last;
};
class TableRangeRefused : public ::testing::TestWithParam<BadRange> {};

TEST_P(TableRangeRefused, LeavesTheTableAlone) {
  TableLayout f;
  const auto [first, last] = GetParam();
  const uint64_t changes = f.model.FindLayout(f.layout)->changes;
  EXPECT_FALSE(f.model.DeleteRows(f.table, first, last));
  EXPECT_FALSE(f.model.SelectRows(f.table, first, last));
  // Using last - 1 fits the ranges to two columns: 0 to 3 becomes 0 to 2, one past the last
  // column.
  EXPECT_FALSE(f.model.DeleteColumns(f.table, first, last - 1));
  // For the ranges ending at 1 and 0 the index is a real row, so there the count of 0 alone must
  // cause the refusal.
  EXPECT_FALSE(f.model.InsertRows(f.table, last, TableSide::kAfter, 0));
  EXPECT_EQ(f.t().rows, 3);
  EXPECT_EQ(f.t().columns, 2);
  EXPECT_FALSE(f.model.AnyCellHilited(f.table));
  // A refused call must not move the counter either, or observers would see a change where there
  // was none.
  EXPECT_EQ(f.model.FindLayout(f.layout)->changes, changes);
}

// In order: reversed ends, a negative start, an end one past the last row (2), and a range wholly
// outside the table.
INSTANTIATE_TEST_SUITE_P(Ranges, TableRangeRefused,
                         ::testing::Values(BadRange{2, 1}, BadRange{-1, 0}, BadRange{0, 3}, BadRange{3, 3}));

TEST(Tables, SelectedRowsOrColumnsAreWhatGetsDeleted) {
  TableLayout f;
  ASSERT_TRUE(f.model.SelectRows(f.table, 1, 2));
  EXPECT_EQ(f.model.HilitedCells(f.table),
            (std::vector<BoxId>{f.model.CellAt(f.table, 0, 1), f.model.CellAt(f.table, 1, 1),
                                f.model.CellAt(f.table, 0, 2), f.model.CellAt(f.table, 1, 2)}));
  const BoxId top = f.model.CellAt(f.table, 0, 0);
  ASSERT_TRUE(f.model.DeleteSelectedRowsOrColumns(f.table));
  EXPECT_EQ(f.t().rows, 1);
  EXPECT_EQ(f.model.CellAt(f.table, 0, 0), top);

  // Two columns become four, at 0 to 3. Deleting the selected columns 0 and 1 then brings the cell
  // from column 3 to column 1.
  ASSERT_TRUE(f.model.InsertColumns(f.table, 1, TableSide::kAfter, 2));
  ASSERT_TRUE(f.model.SelectColumns(f.table, 0, 1));
  const BoxId right = f.model.CellAt(f.table, 3, 0);
  ASSERT_TRUE(f.model.DeleteSelectedRowsOrColumns(f.table));
  EXPECT_EQ(f.t().columns, 2);
  EXPECT_EQ(f.model.CellAt(f.table, 1, 0), right);
  EXPECT_FALSE(f.model.DeleteSelectedRowsOrColumns(f.table));  // nothing selected any more
  f.ExpectTiled();
  f.ExpectWalkRowByRow();
}

TEST(Tables, ATableWithoutRowsHasNoHilitedCellAndGrowsFromDefaults) {
  TableLayout f;
  ASSERT_TRUE(f.model.SelectRows(f.table, 0, 2));
  ASSERT_TRUE(f.model.DeleteSelectedRowsOrColumns(f.table));
  // Deleting every row keeps the table itself, with no cells for the walk to visit.
  EXPECT_EQ(f.t().rows, 0);
  EXPECT_FALSE(f.model.AnyCellHilited(f.table));
  EXPECT_TRUE(f.model.HilitedCells(f.table).empty());
  EXPECT_EQ(f.model.NextItem(f.table), kNoBox);
  // Index 0 is accepted although there is no row 0, and with no row to copy from the new one takes
  // kDefaultRowHeight.
  ASSERT_TRUE(f.model.InsertRows(f.table, 0, TableSide::kAfter, 1));
  EXPECT_EQ(f.t().row_heights, std::vector<Fixed>{kDefaultRowHeight});
  f.ExpectTiled();
}

TEST(Tables, TheHookEmptiesTheHilitedListOnly) {
  TableLayout f;
  ASSERT_TRUE(f.model.SetCellHilited(f.model.CellAt(f.table, 1, 1), true));
  // The flag changes only what HilitedCells lists; the hilite on the cell stays and AnyCellHilited
  // still sees it.
  f.model.TableOf(f.table)->report_no_hilited_cells = true;
  EXPECT_TRUE(f.model.AnyCellHilited(f.table));
  EXPECT_TRUE(f.model.HilitedCells(f.table).empty());
  EXPECT_FALSE(f.model.SetCellHilited(f.table, true));  // not a cell
}

TEST(Tables, DeletingTheCurrentCellsRowLeavesNoCurrentItem) {
  TableLayout f;
  ASSERT_TRUE(f.model.SelectOne(f.model.CellAt(f.table, 0, 2)));
  ASSERT_TRUE(f.model.DeleteRows(f.table, 2, 2));
  EXPECT_EQ(f.model.CurrentItem(f.layout), kNoBox);
  EXPECT_FALSE(f.model.DeleteItem(f.model.CellAt(f.table, 0, 0)));  // cells go with rows or columns only
}

TEST(Tables, MovingOrResizingTheTableCarriesTheCells) {
  TableLayout f;
  // From the origin this gives left 10 and top 20, so MoveItem takes the horizontal value first,
  // whereas OnSpread takes top first.
  ASSERT_TRUE(f.model.MoveItem(f.table, Pt(10), Pt(20)));
  EXPECT_EQ(f.Cell(0, 0).top, OnSpread(20, 10, 0, 0).top);
  EXPECT_EQ(f.Cell(0, 0).left, OnSpread(20, 10, 0, 0).left);
  f.ExpectTiled();
  ASSERT_TRUE(f.model.SetBounds(f.table, OnSpread(0, 0, 180, 50)));
  // The height doubles from 90 to 180 pt and is shared among the three rows, which go from 30 to
  // 60 pt each.
  EXPECT_EQ(f.t().row_heights, (std::vector<Fixed>{Pt(60), Pt(60), Pt(60)}));
  f.ExpectTiled();
  // A cell's bounds follow from the table's grid, so setting them directly is refused.
  EXPECT_FALSE(f.model.SetBounds(f.model.CellAt(f.table, 0, 0), OnSpread(0, 0, 5, 5)));
}

}  // namespace
}  // namespace host::model

/*
 * Answers questions about a table and changes its size through the Table XTension's calls. Every
 * function starts from SizeOf, which turns a failed size call into 0 by 0, so the cell scan then
 * finds nothing and the grow and shrink functions return without touching the table. Growing
 * copies from a reference to the last row or column, while shrinking goes through the table's cell
 * selection and so replaces what was selected.
 */
#include "common/TableCells.h"

#include <cstdint>

#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/xtglue.h"

namespace {
// The classic hosts name items with 32-bit ids in the Table XTension's entries.
#if TALLISK_HOST_VERSION < 10
namespace tables = tablext32;
using TableItem = int32_t;
#else
namespace tables = tablext;
using TableItem = boxid;
#endif

struct TableSize {
  int16_t columns = 0;
  int16_t rows = 0;
};

TableSize SizeOf(TableItem table) {
  TableSize size;
  // A fresh zero size is returned on failure, so a count the call may have written before failing
  // is not passed on.
  if (XTCall<tables::GetTableSize>(table, &size.columns, &size.rows) != 0) return {};
  return size;
}
}  // namespace

bool IsCellHilitedState(boxid box) {
  const auto table = static_cast<TableItem>(box);
  const TableSize size = SizeOf(table);
  for (int16_t row = 0; row < size.rows; ++row) {
    for (int16_t column = 0; column < size.columns; ++column) {
      TableItem cell = 0;
      // A cell that cannot be fetched is skipped rather than ending the scan, so a hilited cell
      // further on is still found.
      if (XTCall<tables::GetCell>(table, column, row, &cell) != 0) continue;
      uint8_t hilited = 0;
      if (XTCall<tables::IsCellHilited>(cell, &hilited) == 0 && hilited != 0) return true;
    }
  }
  return false;
}

// Host 10's group has no row and column entries.
#if TALLISK_HOST_VERSION != 10
// Host 6's Table XTension takes the row or column after the one it inserts beside.
constexpr int16_t kInsertPositionShift = TALLISK_HOST_VERSION == 6 ? 1 : 0;

int16_t GetTableRows(boxid table) { return SizeOf(static_cast<TableItem>(table)).rows; }

int16_t GetTableColumns(boxid table) { return SizeOf(static_cast<TableItem>(table)).columns; }

void InsertRows(boxid box, int16_t n) {
  const auto table = static_cast<TableItem>(box);
  const TableSize size = SizeOf(table);
  // The new rows need an existing one as reference, so a table with none cannot grow here.
  if (size.rows <= 0 || n <= size.rows) return;
  const auto last = static_cast<int16_t>(size.rows - 1);
  int32_t reference = 0;
  if (XTCall<tables::GetRowReference>(table, last, &reference) != 0) return;
  // With 3 rows and n = 5, last is 2 and 2 rows are added at position 2, or 3 on host 6.
  XTCall<tables::InsertRows>(table, int16_t{1}, static_cast<int16_t>(last + kInsertPositionShift),
                             static_cast<int16_t>(n - size.rows), reference, int16_t{1});
}

void InsertColumns(boxid box, int16_t n) {
  const auto table = static_cast<TableItem>(box);
  const TableSize size = SizeOf(table);
  if (size.columns <= 0 || n <= size.columns) return;
  const auto last = static_cast<int16_t>(size.columns - 1);
  int32_t reference = 0;
  if (XTCall<tables::GetColumnReference>(table, last, &reference) != 0) return;
  XTCall<tables::InsertColumns>(table, int16_t{1}, static_cast<int16_t>(last + kInsertPositionShift),
                                static_cast<int16_t>(n - size.columns), reference, int16_t{1});
}

void DeleteRows(boxid box, int16_t n) {
  const auto table = static_cast<TableItem>(box);
  const TableSize size = SizeOf(table);
  if (n < 0 || n >= size.rows) return;
  // DeleteSelection works on whatever is selected, so an earlier selection must go first or its
  // cells could be deleted too.
  XTCall<tables::ClearCellSelection>(table, int16_t{0});
  // Row indexes start at 0 and both ends are included: 5 rows cut to n = 3 selects rows 3 to 4.
  XTCall<tables::SelectRows>(table, n, static_cast<int16_t>(size.rows - 1), int16_t{1});
  XTCall<tables::DeleteSelection>(table);
}

void DeleteColumns(boxid box, int16_t n) {
  const auto table = static_cast<TableItem>(box);
  const TableSize size = SizeOf(table);
  if (n < 0 || n >= size.columns) return;
  XTCall<tables::ClearCellSelection>(table, int16_t{0});
  XTCall<tables::SelectColumns>(table, n, static_cast<int16_t>(size.columns - 1), int16_t{1});
  XTCall<tables::DeleteSelection>(table);
}
#endif

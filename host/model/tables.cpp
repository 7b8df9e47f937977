// Tables: a table item whose cells are items of their own, tiling its bounds row by row.
#include <algorithm>

#include "host/model/model.h"

namespace host::model {

namespace {

bool IsCellContent(Content c) { return c == Content::kNone || c == Content::kText || c == Content::kPicture; }

// n sizes that add up to exactly `total`.
std::vector<Fixed> Divide(int64_t total, int n) {
  std::vector<Fixed> sizes;
  sizes.reserve(static_cast<std::size_t>(n));
  // Each size is the distance between two rounded edges, so rounding never adds up: 100 in 3 parts
  // has edges 33, 66 and 100 and gives 33, 33, 34.
  for (int i = 0; i < n; ++i) sizes.push_back(static_cast<Fixed>(total * (i + 1) / n - total * i / n));
  return sizes;
}

// Sizes scaled so that they add up to exactly `total`; equal parts when they added up to 0.
std::vector<Fixed> Scale(const std::vector<Fixed>& sizes, int64_t total) {
  int64_t old_total = 0;
  for (Fixed s : sizes) old_total += s;
  if (sizes.empty()) return {};
  if (old_total == 0) return Divide(total, static_cast<int>(sizes.size()));
  std::vector<Fixed> out;
  out.reserve(sizes.size());
  int64_t cumulative = 0;
  int64_t placed = 0;
  for (Fixed s : sizes) {
    cumulative += s;
    // The running sum is scaled, not the single size, so the last edge is exactly `total`. Sizes
    // 10, 20, 30 scaled to 100 have edges 16, 50, 100 and become 16, 34, 50.
    const int64_t edge = cumulative * total / old_total;
    out.push_back(static_cast<Fixed>(edge - placed));
    placed = edge;
  }
  return out;
}

int64_t Sum(const std::vector<Fixed>& sizes) {
  int64_t total = 0;
  for (Fixed s : sizes) total += s;
  return total;
}

}  // namespace

// Makes a cell that belongs to the table but has no place in it yet. The caller puts its id into
// the table's cells and then runs SettleCells, which gives it a row, a column, a link in the walk
// and bounds.
Item* Model::NewCell(Item& table_item, Content content) {
  Layout& layout = *FindLayout(table_item.layout);
  Item& cell = MakeItem(layout, table_item.spread, ItemKind::kCell);
  cell.parent = table_item.id;
  cell.table_link = table_item.id;
  cell.content = content;
  cell.layer = table_item.layer;
  if (content == Content::kText) GiveStory(cell);
  return &cell;
}

// Renumbers the cells, links the new ones into the walk after their row-major predecessor, and retiles.
void Model::SettleCells(Item& table_item, const std::vector<bool>& is_new) {
  Table& table = *table_item.table;
  Spread& spread = *FindLayout(table_item.layout)->FindSpread(table_item.spread);
  // The first cell follows the table's shadow in the walk when there is one, else the table
  // itself.
  const BoxId anchor = table_item.shadow != kNoBox ? table_item.shadow : table_item.id;
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    Item& cell = *FindItem(table.cells[i]);
    // Cells are stored row by row, so with 3 columns index 7 is row 2, column 1. A table without
    // columns must hold no cells, or this would divide by zero.
    cell.row = static_cast<int>(i / static_cast<std::size_t>(table.columns));
    cell.column = static_cast<int>(i % static_cast<std::size_t>(table.columns));
    // Going up in index order means that the predecessor is already linked, even when it is new as
    // well. `is_new` must run parallel to the cells.
    if (is_new[i]) Link(spread, i == 0 ? anchor : table.cells[i - 1], cell.id);
  }
  RetileTable(table_item);
}

// The row heights and column widths decide the table's size here: the top left corner stays, the
// bottom and right edges follow from the sums, and the cells are laid out from that corner. Change
// the sizes first, then call this.
void Model::RetileTable(Item& table_item) {
  Table& table = *table_item.table;
  const int64_t top = table_item.bounds.top;
  const int64_t left = table_item.bounds.left;
  table_item.bounds.bottom = fixed::Pin(top + Sum(table.row_heights));
  table_item.bounds.right = fixed::Pin(left + Sum(table.column_widths));
  int64_t y = top;
  for (int r = 0; r < table.rows; ++r) {
    const int64_t h = table.row_heights[static_cast<std::size_t>(r)];
    int64_t x = left;
    for (int c = 0; c < table.columns; ++c) {
      const int64_t w = table.column_widths[static_cast<std::size_t>(c)];
      Item& cell = *FindItem(table.CellAt(c, r));
      cell.bounds = fixedrect{fixed::Pin(y), fixed::Pin(x), fixed::Pin(y + h), fixed::Pin(x + w)};
      x += w;
    }
    y += h;
  }
  // The shadow is an item with bounds of its own, so it has to be moved along whenever the table's
  // bounds change.
  if (table_item.shadow != kNoBox) {
    const fixedrect& b = table_item.bounds;
    FindItem(table_item.shadow)->bounds =
        fixedrect{FixAdd(b.top, kShadowOffset), FixAdd(b.left, kShadowOffset), FixAdd(b.bottom, kShadowOffset),
                  FixAdd(b.right, kShadowOffset)};
  }
}

// Fits the table to new bounds by scaling its lines. The scaled sizes add up to the new height and
// width, so retiling arrives at the requested edges; a table without rows or columns keeps no
// extent in that direction.
void Model::ScaleTable(Item& table_item, const fixedrect& bounds) {
  Table& table = *table_item.table;
  table.row_heights = Scale(table.row_heights, int64_t{bounds.bottom} - bounds.top);
  table.column_widths = Scale(table.column_widths, int64_t{bounds.right} - bounds.left);
  // The offsets need the old bounds, so they are taken before those are overwritten below.
  const Fixed dh = static_cast<Fixed>(int64_t{bounds.left} - table_item.bounds.left);
  const Fixed dv = static_cast<Fixed>(int64_t{bounds.top} - table_item.bounds.top);
  for (fixedpoint& p : table_item.path) p = fixedpoint{FixAdd(p.v, dv), FixAdd(p.h, dh)};
  table_item.bounds = bounds;
  RetileTable(table_item);
}

Item* Model::AddTable(DocValue value, SpreadRef spread, fixedrect bounds, int rows, int columns,
                      Content cell_content, std::string name, BoxId group) {
  Layout* layout = FindLayout(value);
  if (!layout || !CanAttach(*layout, spread, group)) return nullptr;
  // The product is formed in 64 bits, and the checks come before MakeItem, so a refused call
  // leaves no item behind.
  if (rows < 1 || columns < 1 || rows > kMaxTableLines || columns > kMaxTableLines ||
      int64_t{rows} * columns > kMaxTableCells || !IsCellContent(cell_content)) {
    return nullptr;
  }
  // Bounds of zero height or width pass; their lines then get size 0.
  if (bounds.top > bounds.bottom || bounds.left > bounds.right) return nullptr;
  Item& item = MakeItem(*layout, spread, ItemKind::kTable);
  item.name = std::move(name);
  item.content = Content::kTable;
  item.bounds = bounds;
  item.table = std::make_unique<Table>();
  Table& table = *item.table;
  table.rows = rows;
  table.columns = columns;
  table.row_heights = Divide(int64_t{bounds.bottom} - bounds.top, rows);
  table.column_widths = Divide(int64_t{bounds.right} - bounds.left, columns);
  // The table joins the spread before its cells do, because SettleCells links the first cell
  // behind it.
  Attach(*layout, item, group);
  table.cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int i = 0; i < rows * columns; ++i) table.cells.push_back(NewCell(item, cell_content)->id);
  SettleCells(item, std::vector<bool>(table.cells.size(), true));
  UpdateParentBounds(item);
  Bump(value);
  return &item;
}

Table* Model::TableOf(BoxId id) {
  Item* item = FindItem(id);
  return item && item->kind == ItemKind::kTable ? item->table.get() : nullptr;
}

const Table* Model::TableOf(BoxId id) const {
  const Item* item = FindItem(id);
  return item && item->kind == ItemKind::kTable ? item->table.get() : nullptr;
}

// A table answers with its own id and a cell with its table's; other kinds, a table's drop shadow
// among them, give kNoBox.
BoxId Model::TableOfItem(BoxId id) const {
  const Item* item = FindItem(id);
  if (!item) return kNoBox;
  if (item->kind == ItemKind::kTable) return id;
  if (item->kind == ItemKind::kCell) return item->table_link;
  return kNoBox;
}

BoxId Model::CellAt(BoxId table_item, int column, int row) const {
  const Table* table = TableOf(table_item);
  return table ? table->CellAt(column, row) : kNoBox;
}

// `at` names an existing row, and `side` says on which side of it the new ones go. They copy its
// height and, column by column, its kind of content, and the table grows by their heights. A table
// without rows ignores `at` and `side` and takes text cells of the default height.
bool Model::InsertRows(BoxId id, int at, TableSide side, int count) {
  Item* item = FindItem(id);
  Table* table = TableOf(id);
  if (!table || count < 1 || table->rows + int64_t{count} > kMaxTableLines ||
      (int64_t{table->rows} + count) * table->columns > kMaxTableCells) {
    return false;
  }
  const bool empty = table->rows == 0;
  if (!empty && (at < 0 || at >= table->rows)) return false;
  // Two rows after row 1 start at position 2, and before row 1 at position 1.
  const int position = empty ? 0 : (side == TableSide::kAfter ? at + 1 : at);
  const Fixed height = empty ? kDefaultRowHeight : table->row_heights[static_cast<std::size_t>(at)];
  const auto columns = static_cast<std::size_t>(table->columns);
  std::vector<BoxId> cells;
  std::vector<bool> is_new;
  cells.reserve(table->cells.size() + static_cast<std::size_t>(count) * columns);
  // Runs one step past the last row, so that rows inserted after it are reached too.
  for (int r = 0; r <= table->rows; ++r) {
    if (r == position) {
      for (int n = 0; n < count; ++n) {
        for (int c = 0; c < table->columns; ++c) {
          const Content content = empty ? Content::kText : FindItem(table->CellAt(c, at))->content;
          cells.push_back(NewCell(*item, content)->id);
          is_new.push_back(true);
        }
      }
    }
    if (r == table->rows) break;
    for (int c = 0; c < table->columns; ++c) {
      cells.push_back(table->CellAt(c, r));
      is_new.push_back(false);
    }
  }
  table->row_heights.insert(table->row_heights.begin() + position, static_cast<std::size_t>(count), height);
  // The row count and the cells change only now, since the loop above still walks the table in its
  // old shape.
  table->rows += count;
  table->cells = std::move(cells);
  SettleCells(*item, is_new);
  Bump(item->layout);
  return true;
}

// Works like InsertRows, but the new cells fall between old ones in every row: one column after
// column 0 turns a b / c d into a x b / c y d. The new columns copy the width of column `at`, and
// their cells take the content kind of that column's cell in the same row.
bool Model::InsertColumns(BoxId id, int at, TableSide side, int count) {
  Item* item = FindItem(id);
  Table* table = TableOf(id);
  if (!table || count < 1 || table->columns + int64_t{count} > kMaxTableLines ||
      (int64_t{table->columns} + count) * table->rows > kMaxTableCells) {
    return false;
  }
  const bool empty = table->columns == 0;
  if (!empty && (at < 0 || at >= table->columns)) return false;
  const int position = empty ? 0 : (side == TableSide::kAfter ? at + 1 : at);
  const Fixed width = empty ? kDefaultColumnWidth : table->column_widths[static_cast<std::size_t>(at)];
  std::vector<BoxId> cells;
  std::vector<bool> is_new;
  for (int r = 0; r < table->rows; ++r) {
    for (int c = 0; c <= table->columns; ++c) {
      if (c == position) {
        const Content content = empty ? Content::kText : FindItem(table->CellAt(at, r))->content;
        for (int n = 0; n < count; ++n) {
          cells.push_back(NewCell(*item, content)->id);
          is_new.push_back(true);
        }
      }
      if (c == table->columns) break;
      cells.push_back(table->CellAt(c, r));
      is_new.push_back(false);
    }
  }
  table->column_widths.insert(table->column_widths.begin() + position, static_cast<std::size_t>(count), width);
  table->columns += count;
  table->cells = std::move(cells);
  SettleCells(*item, is_new);
  Bump(item->layout);
  return true;
}

// `doomed` runs parallel to the cells as they still are, while the caller has already reduced the
// line counts and sizes, which SettleCells uses for the cells that remain.
void Model::RemoveCells(Item& table_item, const std::vector<bool>& doomed) {
  Table& table = *table_item.table;
  Layout& layout = *FindLayout(table_item.layout);
  Spread& spread = *layout.FindSpread(table_item.spread);
  std::vector<BoxId> kept;
  std::vector<BoxId> gone;
  for (std::size_t i = 0; i < table.cells.size(); ++i) (doomed[i] ? gone : kept).push_back(table.cells[i]);
  // The selection lets go of the cells first, and each cell leaves the walk before it is
  // destroyed, so neither keeps an id that no longer exists.
  DropFromSelection(layout, gone);
  for (BoxId id : gone) {
    Item& cell = *FindItem(id);
    Unlink(spread, cell);
    DestroyItem(cell);
  }
  table.cells = std::move(kept);
  // No cell is new, so this renumbers and retiles without linking anything.
  SettleCells(table_item, std::vector<bool>(table.cells.size(), false));
}

// Rows `first` to `last` go, both included. Deleting them all is allowed: the table item stays
// with its columns, and InsertRows can fill it again.
bool Model::DeleteRows(BoxId id, int first, int last) {
  Item* item = FindItem(id);
  Table* table = TableOf(id);
  if (!table || first < 0 || first > last || last >= table->rows) return false;
  std::vector<bool> doomed(table->cells.size(), false);
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    const int r = static_cast<int>(i / static_cast<std::size_t>(table->columns));
    // With 3 columns, deleting row 1 marks the indexes 3, 4 and 5.
    doomed[i] = r >= first && r <= last;
  }
  table->row_heights.erase(table->row_heights.begin() + first, table->row_heights.begin() + last + 1);
  table->rows -= last - first + 1;
  RemoveCells(*item, doomed);
  Bump(item->layout);
  return true;
}

bool Model::DeleteColumns(BoxId id, int first, int last) {
  Item* item = FindItem(id);
  Table* table = TableOf(id);
  if (!table || first < 0 || first > last || last >= table->columns) return false;
  // The marks have to be worked out with the old column count: of 3 columns, column 1 is at the
  // indexes 1, 4, 7 and so on. The reduced count would mark the wrong cells.
  const int old_columns = table->columns;
  std::vector<bool> doomed(table->cells.size(), false);
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    const int c = static_cast<int>(i % static_cast<std::size_t>(old_columns));
    doomed[i] = c >= first && c <= last;
  }
  table->column_widths.erase(table->column_widths.begin() + first, table->column_widths.begin() + last + 1);
  table->columns -= last - first + 1;
  if (table->columns == 0) {
    // No columns leaves no cells; the rows go with them so that rows × columns stays the number of cells.
    table->rows = 0;
    table->row_heights.clear();
  }
  RemoveCells(*item, doomed);
  Bump(item->layout);
  return true;
}

// Replaces the table's whole cell selection, since cells outside the range lose their highlight.
// The axis kept in last_selected later tells DeleteSelectedRowsOrColumns what to delete.
bool Model::SelectRows(BoxId id, int first, int last) {
  Table* table = TableOf(id);
  if (!table || first < 0 || first > last || last >= table->rows) return false;
  for (BoxId cell : table->cells) {
    Item& c = *FindItem(cell);
    c.hilited = c.row >= first && c.row <= last;
  }
  table->last_selected = TableAxis::kRows;
  Bump(FindItem(id)->layout);
  return true;
}

bool Model::SelectColumns(BoxId id, int first, int last) {
  Table* table = TableOf(id);
  if (!table || first < 0 || first > last || last >= table->columns) return false;
  for (BoxId cell : table->cells) {
    Item& c = *FindItem(cell);
    c.hilited = c.column >= first && c.column <= last;
  }
  table->last_selected = TableAxis::kColumns;
  Bump(FindItem(id)->layout);
  return true;
}

bool Model::ClearCellSelection(BoxId id) {
  Table* table = TableOf(id);
  if (!table) return false;
  for (BoxId cell : table->cells) FindItem(cell)->hilited = false;
  table->last_selected = TableAxis::kNone;
  Bump(FindItem(id)->layout);
  return true;
}

// Leaves last_selected alone, so highlighting single cells does not change the axis. Setting the
// state a cell already has succeeds without a bump.
bool Model::SetCellHilited(BoxId id, bool hilited) {
  Item* cell = FindItem(id);
  if (!cell || cell->kind != ItemKind::kCell) return false;
  if (cell->hilited == hilited) return true;
  cell->hilited = hilited;
  Bump(cell->layout);
  return true;
}

// Deletes the lines whose cells are all highlighted, along the axis selected last; without such an
// axis it takes rows. Returns false when no line was fully highlighted.
bool Model::DeleteSelectedRowsOrColumns(BoxId id) {
  Table* table = TableOf(id);
  if (!table) return false;
  const bool by_columns = table->last_selected == TableAxis::kColumns;
  const int lines = by_columns ? table->columns : table->rows;
  // Lines count as full until a cell without highlight is found in them.
  std::vector<bool> full(static_cast<std::size_t>(lines), true);
  for (BoxId cell_id : table->cells) {
    const Item& cell = *FindItem(cell_id);
    if (!cell.hilited) full[static_cast<std::size_t>(by_columns ? cell.column : cell.row)] = false;
  }
  bool any = false;
  // From the end, so the indexes of the lines still to delete stay put.
  for (int line = lines - 1; line >= 0;) {
    if (!full[static_cast<std::size_t>(line)]) {
      --line;
      continue;
    }
    int first = line;
    while (first > 0 && full[static_cast<std::size_t>(first - 1)]) --first;
    if (by_columns) {
      DeleteColumns(id, first, line);
    } else {
      DeleteRows(id, first, line);
    }
    any = true;
    line = first - 1;
  }
  // The axis is forgotten even when nothing was deleted.
  if (Table* still = TableOf(id)) still->last_selected = TableAxis::kNone;
  return any;
}

std::vector<BoxId> Model::HilitedCells(BoxId id) const {
  const Table* table = TableOf(id);
  std::vector<BoxId> out;
  // With report_no_hilited_cells set the list stays empty although cells may be highlighted;
  // AnyCellHilited does not look at that flag.
  if (!table || table->report_no_hilited_cells) return out;
  for (BoxId cell : table->cells) {
    if (FindItem(cell)->hilited) out.push_back(cell);
  }
  return out;
}

bool Model::AnyCellHilited(BoxId id) const {
  const Table* table = TableOf(id);
  if (!table) return false;
  return std::any_of(table->cells.begin(), table->cells.end(), [this](BoxId c) { return FindItem(c)->hilited; });
}

}  // namespace host::model

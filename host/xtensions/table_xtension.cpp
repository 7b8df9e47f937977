/*
 * Implements the Table group's entries as thin functions that check their arguments, ask the
 * current host's model, and answer 0 on success or -50 on refusal. Results go out through
 * pointers, which are written only on success. Entries with 32-bit ids wrap the wide ones, apart
 * from the one that fills a block with ids. A process-wide call log, switched on and emptied by
 * the two log functions, records the entries that call Note. Since the entries use the current
 * host without a check, one must exist whenever they run.
 */
#include "host/xtensions/table_xtension.h"

#include <limits>
#include <utility>

#include "host/app/host_app.h"
#include "host/groups/host_handles.h"
#include "sdk/byte_record.h"
#include "sdk/calls/other_xtensions.h"

namespace host {

namespace {

// The tag fills the high byte and the index the low 24 bits: row 5 is 0x52000005 and column 5 is
// 0x43000005, so a reference to one can't pass for the other.
constexpr int32_t kRowTag = 0x52000000;
constexpr int32_t kColumnTag = 0x43000000;
constexpr int32_t kIndexMask = 0x00FFFFFF;

// Entries are kept in call order and are added only while on is set.
struct CallLog {
  bool on = false;
  std::vector<std::string> entries;
};

// The static inside the function gives all entries and both log functions the same log, built on
// first use.
CallLog& Log() {
  static CallLog log;
  return log;
}

// Builds the text by folding over the arguments, with first suppressing the leading comma:
// Note(18, 0, 2, 1) records "18(0, 2, 1)" and Note(3) records "3()". Entries that don't call it,
// such as GetTableSize, leave no trace in the log.
template <class... Args>
void Note(int entry, Args... args) {
  CallLog& log = Log();
  if (!log.on) return;
  std::string s = std::to_string(entry) + "(";
  bool first = true;
  ((s += (first ? "" : ", ") + std::to_string(args), first = false), ...);
  log.entries.push_back(s + ")");
}

model::Model& M() { return HostApp::Current()->model(); }

const model::Item* ItemOf(boxid box) { return M().FindItem(box); }

// The reference is only validated; the place of insertion comes from row and side. Noting comes
// before the checks, so refused calls are logged as well. The last argument is logged and
// otherwise unused.
XTResult InsertRows(boxid table, int16_t side, int16_t row, int16_t count, int32_t reference, int16_t one) {
  Note(1, side, row, count, reference, one);
  const model::Table* t = M().TableOf(table);
  // Clearing the index bits must leave exactly the row tag, and the index must lie in the table.
  // With 4 rows, 0x52000000 to 0x52000003 pass, while 0x52000004 and any column reference are
  // refused.
  if (t == nullptr || (reference & ~kIndexMask) != kRowTag || (reference & kIndexMask) >= t->rows) return -50;
  return M().InsertRows(table, row, side != 0 ? model::TableSide::kAfter : model::TableSide::kBefore, count) ? 0 : -50;
}

XTResult InsertColumns(boxid table, int16_t side, int16_t column, int16_t count, int32_t reference, int16_t one) {
  Note(2, side, column, count, reference, one);
  const model::Table* t = M().TableOf(table);
  // Same test as for rows, against the column tag and the column count.
  if (t == nullptr || (reference & ~kIndexMask) != kColumnTag || (reference & kIndexMask) >= t->columns) return -50;
  return M().InsertColumns(table, column, side != 0 ? model::TableSide::kAfter : model::TableSide::kBefore, count)
             ? 0
             : -50;
}

// Answers 0 for any existing table, whatever the model finds selected in it.
XTResult DeleteSelection(boxid table) {
  Note(3);
  if (M().TableOf(table) == nullptr) return -50;
  M().DeleteSelectedRowsOrColumns(table);
  return 0;
}

XTResult GetRowReference(boxid table, int16_t row, int32_t* reference) {
  Note(7, row);
  const model::Table* t = M().TableOf(table);
  // The range check also protects the tag: a negative row would set the high bits when combined
  // with it, whereas an int16_t index from 0 up always fits in the low 24 bits.
  if (t == nullptr || reference == nullptr || row < 0 || row >= t->rows) return -50;
  *reference = kRowTag | row;
  return 0;
}

XTResult GetColumnReference(boxid table, int16_t column, int32_t* reference) {
  Note(8, column);
  const model::Table* t = M().TableOf(table);
  if (t == nullptr || reference == nullptr || column < 0 || column >= t->columns) return -50;
  *reference = kColumnTag | column;
  return 0;
}

XTResult GetTableSize(boxid table, int16_t* columns, int16_t* rows) {
  const model::Table* t = M().TableOf(table);
  if (t == nullptr || columns == nullptr || rows == nullptr) return -50;
  *columns = static_cast<int16_t>(t->columns);
  *rows = static_cast<int16_t>(t->rows);
  return 0;
}

// An item of another kind is a valid question answered with flag 0; only a missing item or a null
// flag gives -50.
XTResult KindFlag(boxid box, uint8_t* flag, model::ItemKind kind) {
  const model::Item* item = ItemOf(box);
  if (item == nullptr || flag == nullptr) return -50;
  *flag = item->kind == kind ? 1 : 0;
  return 0;
}

XTResult IsTableItem(boxid box, uint8_t* flag) { return KindFlag(box, flag, model::ItemKind::kTable); }
XTResult IsInTable(boxid box, uint8_t* flag) { return KindFlag(box, flag, model::ItemKind::kCell); }

// Column comes before row here, the same order in which CellAt is called; swapping them would
// compile without complaint.
XTResult GetCell(boxid table, int16_t column, int16_t row, boxid* cell) {
  if (cell == nullptr) return -50;
  const model::BoxId id = M().CellAt(table, column, row);
  if (id == model::kNoBox) return -50;
  *cell = id;
  return 0;
}

XTResult GetTableOfItem(boxid box, boxid* table) {
  if (table == nullptr) return -50;
  const model::BoxId id = M().TableOfItem(box);
  // An item for which the model names no table is refused, and the caller's variable keeps its old
  // value.
  if (id == model::kNoBox) return -50;
  *table = id;
  return 0;
}

XTResult IsCellHilited(boxid cell, uint8_t* flag) {
  const model::Item* item = ItemOf(cell);
  // Unlike the kind queries, this refuses an item that is not a cell instead of answering 0.
  if (item == nullptr || item->kind != model::ItemKind::kCell || flag == nullptr) return -50;
  *flag = item->hilited ? 1 : 0;
  return 0;
}

XTResult GetCurrentCell(boxid box, int16_t* column, int16_t* row) {
  Note(15);
  const model::Item* item = ItemOf(box);
  if (item == nullptr || item->kind != model::ItemKind::kCell || column == nullptr || row == nullptr) return -50;
  *column = static_cast<int16_t>(item->column);
  *row = static_cast<int16_t>(item->row);
  return 0;
}

XTResult GetTableOption(boxid table, uint8_t* flag) {
  Note(57);
  const model::Table* t = M().TableOf(table);
  if (t == nullptr || flag == nullptr) return -50;
  *flag = t->option ? 1 : 0;
  return 0;
}

// The bounds are not checked here: the model judges first and last, and its false becomes -50.
XTResult SelectColumns(boxid table, int16_t first, int16_t last, int16_t one) {
  Note(18, first, last, one);
  return M().SelectColumns(table, first, last) ? 0 : -50;
}

XTResult SelectRows(boxid table, int16_t first, int16_t last, int16_t one) {
  Note(19, first, last, one);
  return M().SelectRows(table, first, last) ? 0 : -50;
}

XTResult ClearCellSelection(boxid table, int16_t zero) {
  Note(20, zero);
  return M().ClearCellSelection(table) ? 0 : -50;
}

// Replaces the contents of the caller's block with packed 64-bit ids and sets the count to match:
// 3 hilited cells make 24 bytes. With none hilited, the block is emptied, the count is 0 and the
// call still succeeds.
XTResult GetHilitedCells(boxid table, int16_t* count, XTHandle cells) {
  if (count == nullptr || !IsMemoryBlock(cells) || M().TableOf(table) == nullptr) return -50;
  std::vector<model::BoxId> ids = M().HilitedCells(table);
  // The count is returned as int16_t, so the list is cut at 32767 before the block is sized; count
  // and block then always agree.
  if (ids.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) {
    ids.resize(std::numeric_limits<int16_t>::max());
  }
  cells->bytes.assign(ids.size() * sizeof(int64_t), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) byterec::Store<int64_t>(cells->bytes.data(), i * sizeof(int64_t), ids[i]);
  *count = static_cast<int16_t>(ids.size());
  return 0;
}

XTResult GetThirdFlag(boxid box, uint8_t* flag) {
  const model::Item* item = ItemOf(box);
  if (item == nullptr || flag == nullptr) return -50;
  *flag = item->table_test_flag ? 1 : 0;
  return 0;
}

// The classic hosts give the same entries 32-bit item ids.
XTResult GetTableSize32(int32_t t, int16_t* c, int16_t* r) { return GetTableSize(t, c, r); }
XTResult IsTableItem32(int32_t b, uint8_t* f) { return IsTableItem(b, f); }
XTResult IsInTable32(int32_t b, uint8_t* f) { return IsInTable(b, f); }
XTResult GetCell32(int32_t t, int16_t column, int16_t row, int32_t* cell) {
  boxid id = 0;
  // A null cell is passed on as null so that GetCell does the refusing. The result is therefore 0
  // only when cell can be written, and the id is narrowed from a local of full width.
  const XTResult r = GetCell(t, column, row, cell != nullptr ? &id : nullptr);
  if (r == 0) *cell = static_cast<int32_t>(id);
  return r;
}
XTResult GetTableOfItem32(int32_t b, int32_t* table) {
  boxid id = 0;
  // Works as in GetCell32: null is passed through, and the caller's variable is written only after
  // success.
  const XTResult r = GetTableOfItem(b, table != nullptr ? &id : nullptr);
  if (r == 0) *table = static_cast<int32_t>(id);
  return r;
}
XTResult IsCellHilited32(int32_t c, uint8_t* f) { return IsCellHilited(c, f); }
// Repeats the wide version instead of calling it because the block's layout differs: ids take 4
// bytes each, so 3 cells make 12 bytes. A change to the checks or the cap belongs in both.
XTResult GetHilitedCells32(int32_t table, int16_t* count, XTHandle cells) {
  if (count == nullptr || !IsMemoryBlock(cells) || M().TableOf(table) == nullptr) return -50;
  std::vector<model::BoxId> ids = M().HilitedCells(table);
  if (ids.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) {
    ids.resize(std::numeric_limits<int16_t>::max());
  }
  cells->bytes.assign(ids.size() * sizeof(int32_t), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    byterec::Store<int32_t>(cells->bytes.data(), i * sizeof(int32_t), static_cast<int32_t>(ids[i]));
  }
  *count = static_cast<int16_t>(ids.size());
  return 0;
}
XTResult GetThirdFlag32(int32_t b, uint8_t* f) { return GetThirdFlag(b, f); }
// Host 6's Table XTension is handed the row or column after the one it inserts beside.
int16_t InsertPosition(int16_t given) {
  // A given 3 becomes 2 on host 6 and stays 3 on other hosts.
  return HostApp::Current()->profile().version == HostVersion::k6 ? static_cast<int16_t>(given - 1) : given;
}
// Only the position is shifted; the reference goes through unchanged. As InsertRows does the
// noting, the log shows the shifted row.
XTResult InsertRows32(int32_t t, int16_t side, int16_t row, int16_t n, int32_t ref, int16_t one) {
  return InsertRows(t, side, InsertPosition(row), n, ref, one);
}
XTResult InsertColumns32(int32_t t, int16_t side, int16_t column, int16_t n, int32_t ref, int16_t one) {
  return InsertColumns(t, side, InsertPosition(column), n, ref, one);
}
// This and the following wrappers only widen the id, so their checks, results and log entries are
// those of the wide functions.
XTResult DeleteSelection32(int32_t t) { return DeleteSelection(t); }
XTResult GetRowReference32(int32_t t, int16_t row, int32_t* ref) { return GetRowReference(t, row, ref); }
XTResult GetColumnReference32(int32_t t, int16_t column, int32_t* ref) { return GetColumnReference(t, column, ref); }
XTResult GetCurrentCell32(int32_t b, int16_t* column, int16_t* row) { return GetCurrentCell(b, column, row); }
XTResult SelectColumns32(int32_t t, int16_t first, int16_t last, int16_t one) { return SelectColumns(t, first, last, one); }
XTResult SelectRows32(int32_t t, int16_t first, int16_t last, int16_t one) { return SelectRows(t, first, last, one); }
XTResult ClearCellSelection32(int32_t t, int16_t zero) { return ClearCellSelection(t, zero); }
XTResult GetTableOption32(int32_t t, uint8_t* f) { return GetTableOption(t, f); }

}  // namespace

void StartTableCallLog() {
  Log().entries.clear();
  Log().on = true;
}

// Stops the recording and moves the entries out, leaving the log empty: a second call without a
// new start returns an empty list.
std::vector<std::string> TakeTableCallLog() {
  CallLog& log = Log();
  log.on = false;
  return std::exchange(log.entries, {});
}

// The wide entries are registered on any host, and the 32-bit ones are added under the same group
// id on classic hosts only. A new entry for classic hosts needs a line in both halves.
void RegisterTableXTension(GroupRegistry& groups, uint32_t id) {
  groups.implementIn<tablext::InsertRows>(id, &InsertRows);
  groups.implementIn<tablext::InsertColumns>(id, &InsertColumns);
  groups.implementIn<tablext::DeleteSelection>(id, &DeleteSelection);
  groups.implementIn<tablext::GetRowReference>(id, &GetRowReference);
  groups.implementIn<tablext::GetColumnReference>(id, &GetColumnReference);
  groups.implementIn<tablext::GetTableSize>(id, &GetTableSize);
  groups.implementIn<tablext::IsTableItem>(id, &IsTableItem);
  groups.implementIn<tablext::IsInTable>(id, &IsInTable);
  groups.implementIn<tablext::GetCell>(id, &GetCell);
  groups.implementIn<tablext::GetTableOfItem>(id, &GetTableOfItem);
  groups.implementIn<tablext::IsCellHilited>(id, &IsCellHilited);
  groups.implementIn<tablext::SelectColumns>(id, &SelectColumns);
  groups.implementIn<tablext::SelectRows>(id, &SelectRows);
  groups.implementIn<tablext::ClearCellSelection>(id, &ClearCellSelection);
  groups.implementIn<tablext::GetHilitedCells>(id, &GetHilitedCells);
  groups.implementIn<tablext::GetThirdFlag>(id, &GetThirdFlag);
  groups.implementIn<tablext::GetCurrentCell>(id, &GetCurrentCell);
  groups.implementIn<tablext::GetTableOption>(id, &GetTableOption);
  const HostApp* app = HostApp::Current();
  // Without a current host the version can't be told, so registration stops at the wide entries; a
  // classic host must already be current when this runs.
  if (app == nullptr || app->profile().info().modern) return;
  groups.implementIn<tablext32::GetTableSize>(id, &GetTableSize32);
  groups.implementIn<tablext32::IsTableItem>(id, &IsTableItem32);
  groups.implementIn<tablext32::IsInTable>(id, &IsInTable32);
  groups.implementIn<tablext32::GetCell>(id, &GetCell32);
  groups.implementIn<tablext32::GetTableOfItem>(id, &GetTableOfItem32);
  groups.implementIn<tablext32::IsCellHilited>(id, &IsCellHilited32);
  groups.implementIn<tablext32::GetHilitedCells>(id, &GetHilitedCells32);
  groups.implementIn<tablext32::GetThirdFlag>(id, &GetThirdFlag32);
  groups.implementIn<tablext32::InsertRows>(id, &InsertRows32);
  groups.implementIn<tablext32::InsertColumns>(id, &InsertColumns32);
  groups.implementIn<tablext32::DeleteSelection>(id, &DeleteSelection32);
  groups.implementIn<tablext32::GetRowReference>(id, &GetRowReference32);
  groups.implementIn<tablext32::GetColumnReference>(id, &GetColumnReference32);
  groups.implementIn<tablext32::GetCurrentCell>(id, &GetCurrentCell32);
  groups.implementIn<tablext32::SelectColumns>(id, &SelectColumns32);
  groups.implementIn<tablext32::SelectRows>(id, &SelectRows32);
  groups.implementIn<tablext32::ClearCellSelection>(id, &ClearCellSelection32);
  groups.implementIn<tablext32::GetTableOption>(id, &GetTableOption32);
}

}  // namespace host

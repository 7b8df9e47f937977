#include "modern/TableHelpers.h"

#include <algorithm>

#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

#if TALLISK_HOST_VERSION != 10
struct TableSize {
  int16_t columns = 0;
  int16_t rows = 0;
};

TableSize SizeOf(boxid table) {
  TableSize size;
  if (XTCall<tablext::GetTableSize>(table, &size.columns, &size.rows) != 0) return {};
  return size;
}
#endif

// Every selected cell has the content; true when none is listed.
bool HilitedCellsAre(uint8_t content) {
  XTHandle cells = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (cells == nullptr) return true;
  int16_t count = 0;
  bool all = true;
  if (XTCall<tablext::GetHilitedCells>(G_DOCSTATUS.tableBox, &count, cells) == 0) {
    // The count is trusted only as far as the block holds box ids.
    const int32_t held = XTCall<xtmemory::GetHandleSize>(cells) / static_cast<int32_t>(sizeof(int64_t));
    const int32_t n = std::min<int32_t>(std::max<int16_t>(count, 0), held);
    const uint8_t* ids = XTCall<xtmemory::HandleData>(cells);
    for (int32_t i = 0; i < n && all && ids != nullptr; ++i) {
      const boxid cell = byterec::Load<int64_t>(ids, static_cast<std::size_t>(i) * sizeof(int64_t));
      BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, cell, int32_t{0});
      if (rec == nullptr) {
        all = false;
        break;
      }
      all = BoxView(*rec, kBoxLayout).content() == content;
      disposextbox(rec, 1);
    }
  }
  XTCall<xtmemory::DisposeHandle>(cells);
  return all;
}

}  // namespace

bool IsCellHilitedState() { return IsCellHilitedState(G_DOCSTATUS.tableBox); }

bool AreHilitedCellAllText() { return HilitedCellsAre(boxcontent::kText); }

bool AreHilitedCellAllPict() { return HilitedCellsAre(boxcontent::kPicture); }

#if TALLISK_HOST_VERSION != 10
int16_t GetTableRows() { return SizeOf(G_DOCSTATUS.tableBox).rows; }

int16_t GetTableColumns() { return SizeOf(G_DOCSTATUS.tableBox).columns; }

void InsertRows(int16_t n) {
  const boxid table = G_DOCSTATUS.tableBox;
  const TableSize size = SizeOf(table);
  if (size.rows <= 0 || n <= size.rows) return;
  const int16_t last = static_cast<int16_t>(size.rows - 1);
  int32_t reference = 0;
  if (XTCall<tablext::GetRowReference>(table, last, &reference) != 0) return;
  XTCall<tablext::InsertRows>(table, int16_t{1}, last, static_cast<int16_t>(n - size.rows), reference, int16_t{1});
}

void InsertColumns(int16_t n) {
  const boxid table = G_DOCSTATUS.tableBox;
  const TableSize size = SizeOf(table);
  if (size.columns <= 0 || n <= size.columns) return;
  const int16_t last = static_cast<int16_t>(size.columns - 1);
  int32_t reference = 0;
  if (XTCall<tablext::GetColumnReference>(table, last, &reference) != 0) return;
  XTCall<tablext::InsertColumns>(table, int16_t{1}, last, static_cast<int16_t>(n - size.columns), reference,
                                 int16_t{1});
}

void DeleteRows(int16_t n) {
  const boxid table = G_DOCSTATUS.tableBox;
  const TableSize size = SizeOf(table);
  if (n < 0 || n >= size.rows) return;
  XTCall<tablext::ClearCellSelection>(table, int16_t{0});
  XTCall<tablext::SelectRows>(table, n, static_cast<int16_t>(size.rows - 1), int16_t{1});
  XTCall<tablext::DeleteSelection>(table);
}

void DeleteColumns(int16_t n) {
  const boxid table = G_DOCSTATUS.tableBox;
  const TableSize size = SizeOf(table);
  if (n < 0 || n >= size.columns) return;
  XTCall<tablext::ClearCellSelection>(table, int16_t{0});
  XTCall<tablext::SelectColumns>(table, n, static_cast<int16_t>(size.columns - 1), int16_t{1});
  XTCall<tablext::DeleteSelection>(table);
}
#endif

/*
 * Answers questions about the selected table cells and forwards row and column work to the
 * overloads that take a box, passing G_DOCSTATUS.tableBox. The status must therefore be current
 * before a call. The content test lists the selected cells in a temporary handle and copies each
 * cell's box record until one differs.
 */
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


// Every selected cell has the content; true when none is listed.
bool HilitedCellsAre(uint8_t content) {
  XTHandle cells = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (cells == nullptr) return true;
  int16_t count = 0;
  bool all = true;
  if (XTCall<tablext::GetHilitedCells>(G_DOCSTATUS.tableBox, &count, cells) == 0) {
    // The count is trusted only as far as the block holds box ids.
    const int32_t held = XTCall<xtmemory::GetHandleSize>(cells) / static_cast<int32_t>(sizeof(int64_t));
    // A negative count becomes 0, and a count of 5 with only 24 bytes in the handle is cut to 3
    // ids.
    const int32_t n = std::min<int32_t>(std::max<int16_t>(count, 0), held);
    const uint8_t* ids = XTCall<xtmemory::HandleData>(cells);
    for (int32_t i = 0; i < n && all && ids != nullptr; ++i) {
      const boxid cell = byterec::Load<int64_t>(ids, static_cast<std::size_t>(i) * sizeof(int64_t));
      BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, cell, int32_t{0});
      // A cell whose record cannot be copied counts as a mismatch.
      if (rec == nullptr) {
        all = false;
        break;
      }
      all = BoxView(*rec, kBoxLayout).content() == content;
      // The copy is disposed on each round, after its content has been read.
      disposextbox(rec, 1);
    }
  }
  XTCall<xtmemory::DisposeHandle>(cells);
  return all;
}

}  // namespace

// Calls the overload that takes a box, not itself.
bool IsCellHilitedState() { return IsCellHilitedState(G_DOCSTATUS.tableBox); }

bool AreHilitedCellAllText() { return HilitedCellsAre(boxcontent::kText); }

bool AreHilitedCellAllPict() { return HilitedCellsAre(boxcontent::kPicture); }

#if TALLISK_HOST_VERSION != 10
int16_t GetTableRows() { return GetTableRows(G_DOCSTATUS.tableBox); }
int16_t GetTableColumns() { return GetTableColumns(G_DOCSTATUS.tableBox); }
void InsertRows(int16_t n) { InsertRows(G_DOCSTATUS.tableBox, n); }
void InsertColumns(int16_t n) { InsertColumns(G_DOCSTATUS.tableBox, n); }
void DeleteRows(int16_t n) { DeleteRows(G_DOCSTATUS.tableBox, n); }
void DeleteColumns(int16_t n) { DeleteColumns(G_DOCSTATUS.tableBox, n); }
#endif

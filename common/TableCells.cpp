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
}  // namespace

bool IsCellHilitedState(boxid box) {
  const auto table = static_cast<TableItem>(box);
  int16_t columns = 0;
  int16_t rows = 0;
  if (XTCall<tables::GetTableSize>(table, &columns, &rows) != 0) return false;
  for (int16_t row = 0; row < rows; ++row) {
    for (int16_t column = 0; column < columns; ++column) {
      TableItem cell = 0;
      if (XTCall<tables::GetCell>(table, column, row, &cell) != 0) continue;
      uint8_t hilited = 0;
      if (XTCall<tables::IsCellHilited>(cell, &hilited) == 0 && hilited != 0) return true;
    }
  }
  return false;
}

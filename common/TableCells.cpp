#include "common/TableCells.h"

#include <cstdint>

#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/xtglue.h"

bool IsCellHilitedState(boxid table) {
  int16_t columns = 0;
  int16_t rows = 0;
  if (XTCall<tablext::GetTableSize>(table, &columns, &rows) != 0) return false;
  for (int16_t row = 0; row < rows; ++row) {
    for (int16_t column = 0; column < columns; ++column) {
      boxid cell = 0;
      if (XTCall<tablext::GetCell>(table, column, row, &cell) != 0) continue;
      uint8_t hilited = 0;
      if (XTCall<tablext::IsCellHilited>(cell, &hilited) == 0 && hilited != 0) return true;
    }
  }
  return false;
}

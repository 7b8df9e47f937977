// Table helpers both lineages compile, over the Table XTension's group: the hilited-cell test and the row and
// column counts of a table. The table box is the caller's.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

// Some cell of the table is selected (hilited); false for a table without rows or columns.
bool IsCellHilitedState(boxid table);

// The table's row and column counts; 0 when the host gives no size.
int16_t GetTableRows(boxid table);
int16_t GetTableColumns(boxid table);
// Grow the table to n rows (columns) after its last one, like the last one; nothing when it has none or already
// has n or more.
void InsertRows(boxid table, int16_t n);
void InsertColumns(boxid table, int16_t n);
// Shrink the table to n rows (columns), deleting from row n to the last; nothing when n is negative or the table
// has no more than n. n = 0 deletes every row: callers that take n from a person keep it within their range.
void DeleteRows(boxid table, int16_t n);
void DeleteColumns(boxid table, int16_t n);

// The table helpers of the selection status and the item tab, over the Table XTension's group. They work on the
// table box of G_DOCSTATUS.
#pragma once

#include <cstdint>

#include "common/TableCells.h"

// Some cell of the table box is selected; false for a table without rows or columns.
bool IsCellHilitedState();
// Every selected cell holds text (pictures); also true when the host lists no selected cell.
bool AreHilitedCellAllText();
bool AreHilitedCellAllPict();

#if TALLISK_HOST_VERSION != 10
// The table box's row and column counts, and the row and column changes of common/TableCells.h on it.
int16_t GetTableRows();
int16_t GetTableColumns();
void InsertRows(int16_t n);
void InsertColumns(int16_t n);
void DeleteRows(int16_t n);
void DeleteColumns(int16_t n);
#endif

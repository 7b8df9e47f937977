// Entries of the other XTensions' groups, by position counted from 0: the Table XTension ('XPTA'), DropShadow
// ('QFAU'), the digital-publishing reflow group ('QDPC', its group id + 3) and the Web forms group ('QRkP' + 1).
//
// Tables: "table" is a table item; rows and columns count from 0; out values are left alone on failure.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace tablext {
// Inserts `count` rows beside `row` (side 1 after, 0 before), like the row whose reference (entry 7) is passed.
XT_HOSTCALL(gTableFuncHndl, 1, InsertRows, XTResult, (boxid, int16_t, int16_t, int16_t, int32_t, int16_t))
// The same for columns (reference from entry 8).
XT_HOSTCALL(gTableFuncHndl, 2, InsertColumns, XTResult, (boxid, int16_t, int16_t, int16_t, int32_t, int16_t))
// Deletes the selected rows or columns (after entry 20 and entry 19 or 18).
XT_HOSTCALL(gTableFuncHndl, 3, DeleteSelection, XTResult, (boxid))
// A 32-bit reference of a row, for the insert entries.
XT_HOSTCALL(gTableFuncHndl, 7, GetRowReference, XTResult, (boxid, int16_t, int32_t*))
// A 32-bit reference of a column.
XT_HOSTCALL(gTableFuncHndl, 8, GetColumnReference, XTResult, (boxid, int16_t, int32_t*))
// The table's size: (table, &columns, &rows).
XT_HOSTCALL(gTableFuncHndl, 9, GetTableSize, XTResult, (boxid, int16_t*, int16_t*))
// The item is a table item ("table-item flag").
XT_HOSTCALL(gTableFuncHndl, 10, IsTableItem, XTResult, (boxid, uint8_t*))
// The item is a cell of a table ("in-table flag").
XT_HOSTCALL(gTableFuncHndl, 11, IsInTable, XTResult, (boxid, uint8_t*))
// The cell at (table, column, row).
XT_HOSTCALL(gTableFuncHndl, 12, GetCell, XTResult, (boxid, int16_t, int16_t, boxid*))
// The table an item belongs to (a cell's table, a table item itself).
XT_HOSTCALL(gTableFuncHndl, 13, GetTableOfItem, XTResult, (boxid, boxid*))
// The current cell's place: (current box, &column, &row); refused when the box is no cell.
XT_HOSTCALL(gTableFuncHndl, 15, GetCurrentCell, XTResult, (boxid, int16_t*, int16_t*))
// The cell is selected (hilited).
XT_HOSTCALL(gTableFuncHndl, 16, IsCellHilited, XTResult, (boxid, uint8_t*))
// Selects columns first to last (table, first, last, 1).
XT_HOSTCALL(gTableFuncHndl, 18, SelectColumns, XTResult, (boxid, int16_t, int16_t, int16_t))
// Selects rows first to last (table, first, last, 1).
XT_HOSTCALL(gTableFuncHndl, 19, SelectRows, XTResult, (boxid, int16_t, int16_t, int16_t))
// Clears the table's cell selection (table, 0).
XT_HOSTCALL(gTableFuncHndl, 20, ClearCellSelection, XTResult, (boxid, int16_t))
// The hilited cells row by row: their count, and their 8-byte box ids into the caller's block, resized to fit.
XT_HOSTCALL(gTableFuncHndl, 39, GetHilitedCells, XTResult, (boxid, int16_t*, XTHandle))
// The Table XTension's third flag of an item.
XT_HOSTCALL(gTableFuncHndl, 46, GetThirdFlag, XTResult, (boxid, uint8_t*))
// The state of the table option that the host's Table menu item 17 switches, per table.
XT_HOSTCALL(gTableFuncHndl, 57, GetTableOption, XTResult, (boxid, uint8_t*))
}  // namespace tablext

// The same entries as the classic hosts (9, 8, 7, 6) give them: box ids are 32-bit, and entry 39 fills the block
// with 4-byte cell ids.
namespace tablext32 {
XT_HOSTCALL(gTableFuncHndl, 1, InsertRows, XTResult, (int32_t, int16_t, int16_t, int16_t, int32_t, int16_t))
XT_HOSTCALL(gTableFuncHndl, 2, InsertColumns, XTResult, (int32_t, int16_t, int16_t, int16_t, int32_t, int16_t))
XT_HOSTCALL(gTableFuncHndl, 3, DeleteSelection, XTResult, (int32_t))
XT_HOSTCALL(gTableFuncHndl, 7, GetRowReference, XTResult, (int32_t, int16_t, int32_t*))
XT_HOSTCALL(gTableFuncHndl, 8, GetColumnReference, XTResult, (int32_t, int16_t, int32_t*))
XT_HOSTCALL(gTableFuncHndl, 9, GetTableSize, XTResult, (int32_t, int16_t*, int16_t*))
XT_HOSTCALL(gTableFuncHndl, 10, IsTableItem, XTResult, (int32_t, uint8_t*))
XT_HOSTCALL(gTableFuncHndl, 11, IsInTable, XTResult, (int32_t, uint8_t*))
XT_HOSTCALL(gTableFuncHndl, 12, GetCell, XTResult, (int32_t, int16_t, int16_t, int32_t*))
XT_HOSTCALL(gTableFuncHndl, 13, GetTableOfItem, XTResult, (int32_t, int32_t*))
XT_HOSTCALL(gTableFuncHndl, 15, GetCurrentCell, XTResult, (int32_t, int16_t*, int16_t*))
XT_HOSTCALL(gTableFuncHndl, 16, IsCellHilited, XTResult, (int32_t, uint8_t*))
XT_HOSTCALL(gTableFuncHndl, 18, SelectColumns, XTResult, (int32_t, int16_t, int16_t, int16_t))
XT_HOSTCALL(gTableFuncHndl, 19, SelectRows, XTResult, (int32_t, int16_t, int16_t, int16_t))
XT_HOSTCALL(gTableFuncHndl, 20, ClearCellSelection, XTResult, (int32_t, int16_t))
XT_HOSTCALL(gTableFuncHndl, 39, GetHilitedCells, XTResult, (int32_t, int16_t*, XTHandle))
XT_HOSTCALL(gTableFuncHndl, 46, GetThirdFlag, XTResult, (int32_t, uint8_t*))
XT_HOSTCALL(gTableFuncHndl, 57, GetTableOption, XTResult, (int32_t, uint8_t*))
}  // namespace tablext32

namespace webformsxt {
// The web-form kind of an item (1-9; 9 is a picture form), 0 when it is no form.
XT_HOSTCALL(gWebFormsFuncGroupH, 3, GetWebFormKind, int16_t, (int32_t))
}  // namespace webformsxt

namespace dropshadowxt32 {
// (box, &flag starting 0, &linked box starting -1): the flag is set when the box casts a drop shadow, the linked
// box is its shadow item (32-bit ids, classic hosts).
XT_HOSTCALL(gDropShadowFunc1Hndl, 2, GetShadowLink, XTResult, (int32_t, uint8_t*, int32_t*))
}  // namespace dropshadowxt32

namespace dropshadowxt {
// The item is a drop shadow cast by another item.
XT_HOSTCALL(gDropShadowFunc1Hndl, 5, IsShadowBox, XTResult, (boxid, uint8_t*))
}  // namespace dropshadowxt

namespace dpreflowxt {
// The layout (document value) is a digital-publishing reflow layout.
XT_HOSTCALL(gDPReFlowViewFuncH, 23, IsReflowLayout, XTResult, (int32_t, uint8_t*))
}  // namespace dpreflowxt

// The Table pane: the row and column counts of the selected table, rows and columns inserted and deleted at the
// current cell, parts of the table selected through the host's Table menu, the cells' content, combine or split,
// and one table option.
#pragma once

#include <cstdint>

#include "platform/carbon/Menus.h"
#include "sdk/dialog_records.h"
#include "sdk/fixed.h"

// The pane's three popups' host lists (-1 until declared).
extern XDListID g_itemid_tableselectlist;
extern XDListID g_itemid_tableinsertlist;
extern XDListID g_itemid_tabledeletelist;
// The host's Table menu (the root menu's item 8) and its id; null and 0 when the host has none.
extern platform::carbon::MenuRef G_TABLEMENU;
extern int16_t G_TABLEMENUID;

int32_t Wap_Table(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTableTab();
// Item 1 sets the row count, item 2 the column count, to the value rounded to a whole number from 1 to 50.
void ApplyTableChange(int32_t item, const Str255& text, Fixed value);
void HandleTableSelectPopUpAction(int32_t row);
void HandleTableInsertPopUpAction(int32_t row);
void HandleTableDeletePopUpAction(int32_t row);
// At least two cells of the table are hilited.
bool AreMultipleCellsSelected();

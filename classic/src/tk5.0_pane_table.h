// The Table pane: the rows and columns of the selected table.
#pragma once

#include <cstdint>

int32_t Wap_Table(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTableTab();

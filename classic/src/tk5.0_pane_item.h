// The Item pane: the selected item's geometry, colours and frame.
#pragma once

#include <cstdint>

int32_t Wap_Item(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateItemTab();

// The Item+ pane: geometry by reference point and the nudge step.
#pragma once

#include <cstdint>

int32_t Wap_Itemplus(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateItemPlusTab();

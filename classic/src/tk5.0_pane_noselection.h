// The View pane (no selection): document facts, view scale, units and guides.
#pragma once

#include <cstdint>

int32_t Wap_Noselection(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateNoselectionTab();

// The Find pane: the search for items by attribute.
#pragma once

#include <cstdint>

int32_t Wap_Find(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateFindTab();

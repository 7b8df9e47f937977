// The Text+ pane: box insets, text commands and counts.
#pragma once

#include <cstdint>

int32_t Wap_Textplus(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTextplusTab();

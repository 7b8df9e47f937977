// The Align pane: the alignment of several items.
#pragma once

#include <cstdint>

int32_t Wap_Align(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateAlignTab();

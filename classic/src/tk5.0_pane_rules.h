// The Rules pane: the paragraph rules above and below.
#pragma once

#include <cstdint>

int32_t Wap_Rules(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateRulesTab();

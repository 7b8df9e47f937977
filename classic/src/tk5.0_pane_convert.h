// The Convert pane: the unit converter.
#pragma once

#include <cstdint>

int32_t Wap_Convert(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateConvertTab();

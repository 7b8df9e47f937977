// The Text pane: the character attributes of the selected text.
#pragma once

#include <cstdint>

int32_t Wap_Text(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTextTab();

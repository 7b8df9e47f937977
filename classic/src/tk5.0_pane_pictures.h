// The Picture pane: the facts of the selected picture and its actions.
#pragma once

#include <cstdint>

int32_t Wap_Picture(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdatePictureTab();

// The Convert pane: the unit converter.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

int32_t Wap_Convert(void* record, void* context);
// Shows the text's length in the eight result units; the buffer holds the last result on return.
void Convert(Str255& text);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateConvertTab();

// The Rules pane: the paragraph rules above and below.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

int32_t Wap_Rules(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateRulesTab();
// Applies a value to the paragraph rules of the selection, then refreshes; the text is not used.
void ApplyRulesChange(int32_t item, const Str255& text, Fixed value);

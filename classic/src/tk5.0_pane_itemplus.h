// The Item+ pane: geometry by reference point and the nudge step.
#pragma once

#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

int32_t Wap_Itemplus(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateItemPlusTab();
void UpdateProxyFields(BOX& record);
void SetNewProxyPoint(int16_t point);
// The chosen reference point of the record in spread coordinates ((0, 0) when the record has no bounds).
fixedpoint GetSpreadCoordsOfCurrentProxyPoint(BOX& record);
// Applies one field's value or one move button to the current box.
void ApplyItemPlusChange(int32_t item, const Str255& text, Fixed value);
// The arrow-key hook: the pane's nudge step replaces the host's distance while an arrow key is held.
int32_t preboxmove_callback(void* record, void* context);

// The host-6 build's own shell pieces: the preferences as a page of the host's Preferences dialog, the separate tabs
// palette, the one-row options list and the edit fields narrowed under the nudge-arrow option.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"

// Host callback 386: the host builds its Preferences dialog; the record's third word is its tab control.
int32_t AddMyPreferencesTab(void* record, void* context);
// The tabs palette (dialog 26700): registered, opened by nothing.
int32_t Wap_Tabs(void* record, void* context);
// Places the tabs palette; nothing to do while nothing opens it.
void PositionTabsWindow();
// Narrows the pane's edit fields by 3 pixels when the nudge-arrow option is on; panes call it right after filling
// their field table.
void ContractTextEditFields(int16_t pane);
// The options list's single row runs the preferences dialog modally.
void HandleTabsOptionsPopUpSelection(XDListID list, int32_t row);

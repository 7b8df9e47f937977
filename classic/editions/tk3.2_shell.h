// The host-6 build's own shell pieces: the preferences as a page of the host's Preferences dialog, the separate tabs
// palette and the edit fields narrowed under the nudge-arrow option. Its one-row options list is in
// classic/src/tk5.0_tabs.cpp, its host words (GetQuarkString, from the host's string lists) are declared in
// tk4.01_shell.h.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"

// Host callback 386: the host builds its Preferences dialog; the record's third word is its tab control.
int32_t AddMyPreferencesTab(void* record, void* context);
// The tabs palette (dialog 26700): the master palette's tab bar on its own; registered, opened by nothing. Its
// window is kept in G_CURSTATE.tabsWindow while it is open.
int32_t Wap_Tabs(void* record, void* context);
// Places the tabs palette; nothing to do while nothing opens it.
void PositionTabsWindow();
// Narrows the pane's edit fields by 3 pixels when the nudge-arrow option is on; panes call it right after filling
// their field table.
void ContractTextEditFields(int16_t pane);

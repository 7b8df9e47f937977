// The Text+ pane's special-characters list of the older builds.
#pragma once

#include "sdk/dialog_records.h"

// Refills the list: host 7 from MENU 26401 of the current resource file; host 6 with one row per Mac OS Roman
// character 128 to 254, row r standing for character 128 + r.
void LoadSpecialCharsPopUp(XDListID list);

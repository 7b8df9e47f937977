// The dash-and-stripe popup of the Rules and Item panes.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"

// Fills the list: "Edit Dashes & Stripes...", a separator, then the current project's dashes and stripes by index,
// each row whose name is the current index's checked.
void LoadDashStyleListToPopUp(XDListID list, int16_t current);

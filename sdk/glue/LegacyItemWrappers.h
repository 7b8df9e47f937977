// The host's legacy group wrappers under their host names: the items of a group or of the current multiple
// selection, and a group's bounds recomputed.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

// The members of the group (or the selected items of the current multiple selection) as a handle of 32-bit item
// ids that the caller disposes of, with their count; null and a count of 0 for any other item.
XTHandle boxesingroup(boxid box, int32_t* count);
// Recomputes the group's bounds from its members (flag 1).
void recalcgpbox(boxid box, int32_t flag);

// The chosen button of a radio group (xtxdctlbtn; the group is declared with 1566, sdk/calls/dialog_controls.h)
// and frames titled by another item (xtxdctlfrm).
#pragma once

#include <cstdint>

#include "sdk/calls/dialog_controls.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxdctlbtn {
// The radio group's choice (its first item, out value): 1 + the place of the button that is on, 0 when none is.
XT_HOSTCALL(xtxdctlbtn, 1567, GetRadioGroupValue, XTResult, (int32_t, int16_t*))
}  // namespace xtxdctlbtn

namespace xtxdctlfrm {
// Declares a frame around other items, titled by an item of the dialog (item, title item, flags).
XT_HOSTCALL(xtxdctlfrm, 1592, DeclareFrame, XTResult, (int32_t, int32_t, int32_t))
}  // namespace xtxdctlfrm

// The chosen button of a radio group (xtxdctlbtn) and frames titled by another item (xtxdctlfrm).
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxdctlbtn {
// Declares items first to last as one radio group, the first on (first, last, flags). TEMP-1566: the button
// calls declare it too; this copy goes when both meet.
XT_HOSTCALL(xtxdctlbtn, 1566, DeclareRadioGroup, XTResult, (int32_t, int32_t, int32_t))
// The radio group's choice (its first item, out value): 1 + the place of the button that is on, 0 when none is.
XT_HOSTCALL(xtxdctlbtn, 1567, GetRadioGroupValue, XTResult, (int32_t, int16_t*))
}  // namespace xtxdctlbtn

namespace xtxdctlfrm {
// Declares a frame around other items, titled by an item of the dialog (item, title item, flags).
XT_HOSTCALL(xtxdctlfrm, 1592, DeclareFrame, XTResult, (int32_t, int32_t, int32_t))
}  // namespace xtxdctlfrm

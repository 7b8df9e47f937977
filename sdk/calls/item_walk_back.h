// Walking a spread's items backward (xtbox 195, 197) from a spread's handle (xtpage 864), and the number of the
// layout's last spread (xtspread 1309).
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The host's handle of a spread; owned by the host.
struct XTSpreadRec;
using XTSpreadHandle = XTSpreadRec*;

namespace xtpage {
// The handle of a spread of the document (value); non-zero and null for a spread it does not have.
XT_HOSTCALL(xtpage, 864, GetSpreadHandle, XTResult, (int32_t, int16_t, XTSpreadHandle*))
}  // namespace xtpage

namespace xtbox {
// The last item of the spread in the host's item order (handle, spread); 0 for none.
XT_HOSTCALL(xtbox, 195, LastBoxOfSpread, boxid, (XTSpreadHandle, int16_t))
// The item before the box in its spread; 0 before the first.
XT_HOSTCALL(xtbox, 197, PrevBoxInSpread, boxid, (boxid))
}  // namespace xtbox

namespace xtspread {
// The number of the document's (value) last spread (document value, 0, &number).
XT_HOSTCALL(xtspread, 1309, GetLastSpread, XTResult, (int32_t, int32_t, int16_t*))
}  // namespace xtspread

// xtsystem: the host state byte that the picture navigation sets and the arrow-key hooks read.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"

namespace xtsystem {
// Sets the host state value.
XT_HOSTCALL(xtsystem, 1341, SetHostState, void, (int32_t))
// The host state value; non-zero: the arrow-key hooks leave a move alone.
XT_HOSTCALL(xtsystem, 1346, GetHostState, int32_t, ())
}  // namespace xtsystem

namespace xtcursor {
// The host's cursor, set at every step of a held nudge arrow.
XT_HOSTCALL(xtcursor, 399, SetHostCursor, void, (int32_t))
}  // namespace xtcursor

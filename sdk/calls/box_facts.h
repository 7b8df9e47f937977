// xtxtbox facts of one box: its page record and the host's text naming it.
#pragma once

#include <cstdint>

#include "sdk/calls/documents.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxtbox {
// The box's page record (box, 0, &record): +0 spread, +2 place, +4 the spread's first page, +6 the page (2001 or
// more on the pasteboard).
XT_HOSTCALL(xtxtbox, 1799, GetBoxPage, XTResult, (boxid, int32_t, pagenumdata*))
// A new host string naming the box (the caller releases it).
XT_HOSTCALL(xtxtbox, 3006, GetBoxString, XTResult, (boxid, QXStringRef*))
}  // namespace xtxtbox

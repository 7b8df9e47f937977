// xtfilter calls of the text export: the host's text filters, their four-character codes, and the export of the
// current selection of a box's story through a filter to a URI.
#pragma once

#include <cstdint>

#include "sdk/calls/uris.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// A host text filter. Owned by the host.
struct XTTextFilterRec;
using XTTextFilter = XTTextFilterRec*;

// The filter kind the text export passes.
inline constexpr int32_t kTextFilterExportKind = 0x1000003;

namespace xtfilter {
// The first filter (0, &filter) and the one after the out value's (0, &filter); null when there is none.
XT_HOSTCALL(xtfilter, 4067, FirstTextFilter, XTResult, (int32_t, XTTextFilter*))
XT_HOSTCALL(xtfilter, 4068, NextTextFilter, XTResult, (int32_t, XTTextFilter*))
// A filter's information: its four code bytes in memory order into the buffer, then a kind and flags.
XT_HOSTCALL(xtfilter, 4069, GetTextFilterInfo, XTResult, (XTTextFilter, uint8_t*, int32_t*, int32_t*, int32_t, int32_t))
// Writes the current selection of the box's story through the filter to the URI (URI, kind, 0, box, filter).
XT_HOSTCALL(xtfilter, 5266, ExportText, XTResult, (XTURI, int32_t, int32_t, boxid, XTTextFilter))
}  // namespace xtfilter

// xturi: host URIs of file paths.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

struct XTURIRec;
using XTURI = XTURIRec*;

namespace xturi {
// A new URI of a path host string; the caller releases it (5891).
XT_HOSTCALL(xturi, 5890, MakeURI, XTResult, (QXStringRef, XTURI*))
XT_HOSTCALL(xturi, 5891, ReleaseURI, XTResult, (XTURI))
}  // namespace xturi

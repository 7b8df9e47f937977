// Host strings made from and into the platform's strings (UTF-8): string accessor functions 17 and 18.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace qxstring {
// A new host string from a platform string (UTF-8), the caller's to release.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 17, FromPlatformString, XTResult, (const std::string&, QXStringRef*))
// The platform string (UTF-8) of a host string; the host string stays the caller's to release.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 18, ToPlatformString, XTResult, (QXStringRef, std::string*))
}  // namespace qxstring

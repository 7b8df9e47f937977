// Host strings made into the platform's strings (UTF-8): string accessor function 18.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace qxstring {
// The platform string (UTF-8) of a host string; the host string stays the caller's to release.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 18, ToPlatformString, XTResult, (QXStringRef, std::string*))
}  // namespace qxstring

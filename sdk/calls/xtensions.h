// xtxtension: facts about the running XTension.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxtension {
// The calling XTension's own resource file (&file).
XT_HOSTCALL(xtxtension, 1836, GetResourceFile, XTResult, (int16_t*))
// The host's answer for the XTension with that 32-bit id: 0 or -1 when it is not running.
XT_HOSTCALL(xtxtension, 2998, GetXTensionState, int32_t, (uint32_t))
}  // namespace xtxtension

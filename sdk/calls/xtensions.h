// xtxtension: facts about the running XTension.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxtension {
// The calling XTension's own resource file (&file).
XT_HOSTCALL(xtxtension, 1836, GetResourceFile, XTResult, (int16_t*))
}  // namespace xtxtension

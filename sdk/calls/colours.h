// xtcolor: the colours of the current document, by name and id. The first argument 0 is the current document's
// colour list.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtcolor {
// The id of the colour with that name (list, name, flags); -1 when there is none.
XT_HOSTCALL(xtcolor, 4867, FindColorByName, int16_t, (int32_t, QXStringRef, int32_t))
// The colour's name (list, id, flags, 0, &name): a new host string of at most 255 characters.
XT_HOSTCALL(xtcolor, 4869, GetColorName, XTResult, (int32_t, int16_t, int32_t, int32_t, QXStringRef*))
}  // namespace xtcolor

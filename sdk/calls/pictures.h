// Picture calls of the wrappers.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtpicture {
// Re-imports the picture of a picture box (box, flag: 1 in an update of all pictures, 0 for one); non-zero when
// the box has no picture.
XT_HOSTCALL(xtpicture, 888, ReimportPicture, XTResult, (boxid, uint8_t))
}  // namespace xtpicture

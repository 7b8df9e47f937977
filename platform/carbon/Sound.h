// The system beep of the classic lineage, recorded instead of heard.
#pragma once

#include "platform/Api.h"

#include <cstdint>

namespace platform::carbon {

// Records one beep (the duration is not used).
PLATFORM_API void SysBeep(int16_t duration);

}  // namespace platform::carbon

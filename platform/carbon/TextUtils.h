// The Text Utilities' conversion of a length-prefixed decimal text to a number.
#pragma once

#include "platform/Api.h"

#include <cstdint>

namespace platform::carbon {

// The number a length-prefixed text gives: leading blanks, an optional sign, then decimal digits up to the first
// other character; no digits give 0, and a number beyond the 32-bit range is pinned to it.
PLATFORM_API void StringToNum(const unsigned char* text, int32_t* number);

}  // namespace platform::carbon

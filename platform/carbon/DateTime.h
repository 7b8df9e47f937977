// Dates as the Date and Time utilities give them: seconds since 1 January 1904 (GMT) as the short, long or abbreviated
// date and the time with or without seconds, in the process's locale and time zone, through ICU.
#pragma once

#include <cstdint>

#include "platform/Api.h"

namespace platform::carbon {

enum DateForm : int8_t { shortDate = 0, longDate = 1, abbrevDate = 2 };

// Writes a length-prefixed Mac OS Roman string (characters without a byte there become '?') into `out`, which must
// hold 256 bytes.
PLATFORM_API void DateString(uint32_t secondsSince1904, DateForm form, unsigned char* out);
PLATFORM_API void TimeString(uint32_t secondsSince1904, bool wantSeconds, unsigned char* out);

}  // namespace platform::carbon

// Window Manager calls the classic XTensions make on the host's windows: the front document window, a window's
// title and the invalidation of part of a window. The stand-in counts invalidations per window so tests can read
// them.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>

namespace platform::carbon {

struct Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

// The front document window; the stand-in keeps one for the host's document windows.
PLATFORM_API WindowRef FrontNonFloatingWindow();
// Titles the window with a length-prefixed Mac OS Roman string.
PLATFORM_API void SetWTitle(WindowRef window, const unsigned char* title);
// Marks a part of the window to be redrawn.
PLATFORM_API OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
// What the stand-in counted: invalidations of the window so far, and the last rectangle invalidated.
PLATFORM_API int InvalidationCount(WindowRef window);
PLATFORM_API Rect LastInvalidRect(WindowRef window);

}  // namespace platform::carbon

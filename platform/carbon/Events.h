// The keyboard map, the mouse, ports and ticks as the classic XTensions read them: the keys held and the mouse are
// set by the host (the shell's `hold` / `release`, tests), time comes from the platform clock.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>

namespace platform::carbon {

// Bit (key mod 8) of byte (key / 8) is set while the key with that virtual code is down.
using KeyMap = uint32_t[4];

PLATFORM_API void GetKeys(KeyMap keys);

// The mouse in the current port's coordinates (global when no port is current).
PLATFORM_API void GetMouse(Point* where);
PLATFORM_API void LocalToGlobal(Point* where);
PLATFORM_API void GlobalToLocal(Point* where);
// Whether the mouse button is down now.
PLATFORM_API bool Button();
PLATFORM_API bool StillDown();

PLATFORM_API void GetPort(CGrafPtr* port);
PLATFORM_API void SetPort(CGrafPtr port);
PLATFORM_API void SetPortWindowPort(WindowRef window);

// Ticks (1/60 s) of the platform clock.
PLATFORM_API uint32_t TickCount();
// Blocks on the platform clock (a manual clock advances, no timer fires meanwhile); the tick count after the wait
// comes back.
PLATFORM_API void Delay(uint32_t ticks, uint32_t* finalTicks);

// What the host sets.
class PLATFORM_API Input {
public:
    static void pressKey(uint16_t virtualKey);
    static void releaseKey(uint16_t virtualKey);
    static void releaseAllKeys();
    static bool isKeyDown(uint16_t virtualKey);
    // The mouse position, global, and the button.
    static void setMouse(Point global);
    static Point mouse();
    static void setButton(bool down);
    // The button is down until the tick count has advanced by `ticks` (a person holding it).
    static void holdButtonFor(uint32_t ticks);
    // Forgets keys, mouse and the current port.
    static void reset();
};

}  // namespace platform::carbon

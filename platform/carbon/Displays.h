// The graphics devices (displays) and the desktop region, as the classic XTensions count monitors and test whether
// a window position is on a screen. The host sets how many displays there are (the shell's `monitors`); each is
// 1920 x 1080, side by side from the origin.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>

namespace platform::carbon {

struct GDevice;
using GDHandle = GDevice*;
struct Region;
using RgnHandle = Region*;

inline constexpr int16_t screenDevice = 13;
inline constexpr int16_t screenActive = 15;

PLATFORM_API GDHandle GetDeviceList();
PLATFORM_API GDHandle GetNextDevice(GDHandle device);
PLATFORM_API bool TestDeviceAttribute(GDHandle device, int16_t attribute);
// The union of the displays.
PLATFORM_API RgnHandle GetGrayRgn();
PLATFORM_API bool PtInRgn(Point point, RgnHandle region);

class PLATFORM_API Displays {
public:
    // 1 to 8 displays; others are pinned to that range.
    static void setCount(int count);
    static int count();
};

}  // namespace platform::carbon

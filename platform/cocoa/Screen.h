// The main screen: its frame and the visible frame below the menu bar, which windows are centred in. Tests may set
// another size; Reset puts back 1440 x 900 with a 25-point menu bar.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Geometry.h"

namespace platform::cocoa {

class PLATFORM_API Screen {
public:
    static Rect mainFrame();
    static Rect visibleFrame();
    static void setMainFrame(Rect frame, double menuBarHeight);
    static void reset();
};

}  // namespace platform::cocoa

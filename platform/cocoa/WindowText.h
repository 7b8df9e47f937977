// A window as stable text: a line for the window (number, title, frame, state), then one line, indented by two
// spaces, for each visible view that has an outlet name, in tree order, with its kind and value. Hidden views, with
// everything inside them, and the unselected items of tab views are left out. An attached sheet follows.
//
//   window 1 "Tallisk" frame (570, 250, 300, 500) visible key
//     tabControl: tabs "Item" (item 2 of 5)
//     xField: field "1 in"
//     setNudgeInQuarkButton: checkbox "Use in QuarkXPress" off
#pragma once

#include "platform/Api.h"

#include <string>

namespace platform::cocoa {

class Window;

class PLATFORM_API WindowText {
public:
    static std::string describe(const Window& window);
    // The first line alone.
    static std::string headline(const Window& window);
};

}  // namespace platform::cocoa

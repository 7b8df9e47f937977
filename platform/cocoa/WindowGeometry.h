// Where a window's parts lie in a picture of it: the title bar, the content area and each shown view, in pixels from
// the window's top left (one pixel a point). The content view always fills the content area and a tab view's items
// fill its content rect, whatever their own frames say, as on screen.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Geometry.h"

#include <vector>

namespace platform::cocoa {

class TabView;
class View;
class Window;

class PLATFORM_API WindowGeometry {
public:
    // 0 for a window without a title bar; a utility window's is lower.
    static double titleBarHeight(const Window& window);
    // The window's frame less its title bar.
    static Size contentSize(const Window& window);
    // The height of a tab view's row of tabs, and the rect its items fill, in the tab view's own coordinates (origin
    // at its bottom left).
    static constexpr double kTabRowHeight = 22;
    static Rect tabContentRect(const TabView& tabView);

    // A view's rect in the picture (y down from the window's top), or nothing when it is not in the window's tree.
    static Rect rectInWindow(const View& view);

    // The views a person sees, in tree order (parents before their children): not hidden, no hidden ancestor, in the
    // selected item of any tab view; the content view and the tab items' views (which draw nothing) left out.
    static std::vector<const View*> shownViews(const Window& window);
    // Whether a rect of the picture holds another, and whether two overlap by more than touching edges.
    static bool contains(const Rect& outer, const Rect& inner);
    static bool overlap(const Rect& a, const Rect& b);
};

}  // namespace platform::cocoa

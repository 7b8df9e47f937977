// Window geometry for pictures: title bar, content area, views in window pixels.
#include "platform/cocoa/WindowGeometry.h"

#include "platform/cocoa/TabView.h"
#include "platform/cocoa/Window.h"

#include <algorithm>

namespace platform::cocoa {

namespace {

// Places the views of a window in a picture by turning nested frames that count upwards into rects
// that count downwards from the window's top. The content view and a tab item's view get the room
// their holder gives them instead of their own frame, and the same two predicates pick them out
// both for placing and for leaving them off the shown list. Placing climbs the superviews to the
// root and converts on the way back; listing walks down from the content view.
bool isTabItemView(const View& view)
{
    const auto* tabs = dynamic_cast<const TabView*>(view.superview());
    if (!tabs)
        return false;
    for (const auto& item : tabs->items()) {
        if (item->view().get() == &view)
            return true;
    }
    return false;
}

bool isContentView(const View& view)
{
    const Window* window = view.window();
    return !view.superview() && window && window->contentView().get() == &view;
}

void collect(const View& view, std::vector<const View*>& out)
{
    if (view.isHidden())
        return;
    // Being left out of the list does not stop the walk: the children below are still visited. A
    // hidden view, by contrast, has returned already, so its whole subtree goes.
    if (!isContentView(view) && !isTabItemView(view))
        out.push_back(&view);
    for (View* child : view.childViews()) {
        if (view.showsChild(child))
            collect(*child, out);
    }
}

}  // namespace

double WindowGeometry::titleBarHeight(const Window& window)
{
    if (!(window.styleMask() & WindowStyle::Titled))
        return 0;
    return (window.styleMask() & WindowStyle::UtilityWindow) ? 16 : 22;
}

Size WindowGeometry::contentSize(const Window& window)
{
    Size size = window.frame().size;
    // A frame lower than its title bar gives a height of 0, not a negative one.
    size.height = std::max(0.0, size.height - titleBarHeight(window));
    return size;
}

Rect WindowGeometry::tabContentRect(const TabView& tabView)
{
    Size size = tabView.frame().size;
    constexpr double inset = 4;
    double width = std::max(0.0, size.width - 2 * inset);
    double height = std::max(0.0, size.height - kTabRowHeight - 2 * inset);
    return makeRect(inset, inset, width, height);
}

Rect WindowGeometry::rectInWindow(const View& view)
{
    const Window* window = view.window();
    if (isContentView(view)) {
        Size content = window ? contentSize(*window) : Size{};
        return makeRect(0, window ? titleBarHeight(*window) : 0, content.width, content.height);
    }
    const View* parent = view.superview();
    if (!parent)
        return makeRect(0, 0, view.frame().size.width, view.frame().size.height);
    Rect outer = rectInWindow(*parent);
    Rect frame = view.frame();
    // The cast holds because isTabItemView has just found this parent to be a TabView. In one 200
    // by 100 the item gets (4, 4, 192, 70), so its top lies 100 - 4 - 70 = 26 below the tab view's
    // top: the 22 of the tab row and the inset of 4.
    if (isTabItemView(view))
        frame = tabContentRect(static_cast<const TabView&>(*parent));
    // Frames count upwards from the parent's bottom; the picture counts downwards from the top.
    return makeRect(outer.origin.x + frame.origin.x, outer.origin.y + outer.size.height - frame.origin.y - frame.size.height,
                    frame.size.width, frame.size.height);
}

std::vector<const View*> WindowGeometry::shownViews(const Window& window)
{
    std::vector<const View*> views;
    if (window.contentView())
        collect(*window.contentView(), views);
    return views;
}

bool WindowGeometry::contains(const Rect& outer, const Rect& inner)
{
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY()
        && inner.maxY() <= outer.maxY();
}

bool WindowGeometry::overlap(const Rect& a, const Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace platform::cocoa

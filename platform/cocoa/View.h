// A view in a window's tree (NSView). Every view the product names has an outlet name by which the shell and tests
// find it; views are shown and hidden; the tree prints as text (WindowText) in order.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::cocoa {

class Window;

class PLATFORM_API View : public std::enable_shared_from_this<View> {
public:
    explicit View(std::string outletName = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& outletName() const { return outletName_; }
    void setOutletName(std::string name) { outletName_ = std::move(name); }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Shown on screen: not hidden, no hidden ancestor, in the selected item of any tab view above it, and in a
    // visible window.
    bool isEffectivelyVisible() const;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame) { frame_ = frame; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string text) { toolTip_ = std::move(text); }

    // Adds a view at the end of the subviews; it leaves its former superview first.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    Window* window() const { return window_; }

    // The first view in tree order (this one, then the subviews, depth first, tab items included) with the outlet.
    View* findView(const std::string& outletName);
    template <class T>
    T* find(const std::string& outletName)
    {
        return dynamic_cast<T*>(findView(outletName));
    }

    // The views below this one in tree order: the subviews, and for a tab view every item's view.
    virtual std::vector<View*> childViews() const;
    // Whether a child is shown by this view (a tab view shows only its selected item).
    virtual bool showsChild(const View* child) const;

    // The kind and the value as the text form prints them: `view`, `field "12 pt"`, `checkbox "Shift" on`.
    virtual std::string describe() const;

protected:
    // Gives every view of the subtree its window.
    void attachToWindow(Window* window);
    void adopt(View& child);
    void disown(View& child);

private:
    friend class Window;

    std::string outletName_;
    bool hidden_ = false;
    Rect frame_{};
    int tag_ = 0;
    std::string toolTip_;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
};

}  // namespace platform::cocoa

// The view tree: subviews, search by outlet, visibility.
#include "platform/cocoa/View.h"

#include "platform/cocoa/Window.h"

#include <algorithm>

namespace platform::cocoa {

View::View(std::string outletName)
    : outletName_(std::move(outletName))
{
}

View::~View()
{
    // Children may outlive this view through other owners, so their plain pointers to the parent
    // and the window are cleared here.
    for (const auto& child : subviews_) {
        child->superview_ = nullptr;
        child->attachToWindow(nullptr);
    }
}

bool View::isEffectivelyVisible() const
{
    const View* view = this;
    while (view) {
        if (view->hidden_)
            return false;
        const View* parent = view->superview_;
        if (parent && !parent->showsChild(view))
            return false;
        view = parent;
    }
    return window_ && window_->isVisible();
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    auto keep = view;
    view->removeFromSuperview();
    subviews_.push_back(view);
    adopt(*view);
}

void View::removeFromSuperview()
{
    View* parent = superview_;
    if (!parent)
        return;
    // The erase may drop the last other reference, and disown still needs the view afterwards.
    // shared_from_this requires that a shared_ptr owns the view.
    auto self = shared_from_this();
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent->disown(*this);
}

void View::adopt(View& child)
{
    child.superview_ = this;
    child.attachToWindow(window_);
}

void View::disown(View& child)
{
    // A child that belongs to another parent by now keeps its links.
    if (child.superview_ != this)
        return;
    child.superview_ = nullptr;
    child.attachToWindow(nullptr);
}

void View::attachToWindow(Window* window)
{
    window_ = window;
    // Goes through the virtual childViews, not subviews_, so that the views of unselected tab
    // items get their window too.
    for (View* child : childViews())
        child->attachToWindow(window);
}

std::vector<View*> View::childViews() const
{
    std::vector<View*> children;
    children.reserve(subviews_.size());
    for (const auto& child : subviews_)
        children.push_back(child.get());
    return children;
}

bool View::showsChild(const View*) const
{
    return true;
}

View* View::findView(const std::string& outletName)
{
    // Views are unnamed by default, so an empty name would otherwise match the first unnamed view.
    if (outletName.empty())
        return nullptr;
    if (outletName_ == outletName)
        return this;
    for (View* child : childViews()) {
        if (View* found = child->findView(outletName))
            return found;
    }
    return nullptr;
}

std::string View::describe() const
{
    return "view";
}

}  // namespace platform::cocoa

// Tab views: items, selection and the delegate.
#include "platform/cocoa/TabView.h"

#include "platform/Quoting.h"

namespace platform::cocoa {

// Keeps a row of tabs and the index of the selected one. Items are only appended, so an index
// stays valid once given, and selected_ is -1 just while there are no items. The views of all
// items are children of the tab view, and showsChild() tells which one is on show.
TabView::TabView(std::string outletName)
    : View(std::move(outletName))
{
}

TabView::~TabView()
{
    // Items are shared and may outlive the tab view, so their views are released from it here.
    for (const auto& item : items_)
        disown(*item->view_);
}

void TabView::addItem(std::shared_ptr<TabViewItem> item)
{
    if (!item)
        return;
    // The view may still sit in another parent, so it leaves that one before it is adopted.
    item->view_->removeFromSuperview();
    items_.push_back(item);
    adopt(*item->view_);
    if (selected_ < 0)
        selected_ = 0;
}

int TabView::indexOfItemWithIdentifier(const std::string& identifier) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        if (items_[static_cast<std::size_t>(i)]->identifier() == identifier)
            return i;
    }
    return -1;
}

int TabView::indexOfItem(const TabViewItem& item) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        // Compares addresses, so two items with equal identifiers stay distinct.
        if (items_[static_cast<std::size_t>(i)].get() == &item)
            return i;
    }
    return -1;
}

TabViewItem* TabView::selectedItem() const
{
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].get() : nullptr;
}

bool TabView::selectItem(int index)
{
    if (index < 0 || index >= numberOfItems() || index == selected_)
        return false;
    // This copy shares ownership and keeps the item alive while the callbacks run.
    auto item = items_[static_cast<std::size_t>(index)];
    if (delegate_.shouldSelect && !delegate_.shouldSelect(*this, *item))
        return false;
    // Set before didSelect, so the delegate already sees the new selection.
    selected_ = index;
    if (delegate_.didSelect) {
        // Calling a copy lets the callback replace the delegate without destroying the function
        // that is running.
        auto didSelect = delegate_.didSelect;
        didSelect(*this, *item);
    }
    return true;
}

bool TabView::selectItemWithIdentifier(const std::string& identifier)
{
    // An unknown identifier gives -1, which selectItem() turns down.
    return selectItem(indexOfItemWithIdentifier(identifier));
}

std::vector<View*> TabView::childViews() const
{
    std::vector<View*> children = View::childViews();
    for (const auto& item : items_)
        children.push_back(item->view_.get());
    return children;
}

bool TabView::showsChild(const View* child) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        if (items_[static_cast<std::size_t>(i)]->view_.get() == child)
            return i == selected_;
    }
    // A child that belongs to no item is not governed by the selection.
    return true;
}

std::string TabView::describe() const
{
    TabViewItem* item = selectedItem();
    return "tabs " + quoted(item ? item->label() : std::string()) + " (item " + std::to_string(selected_) + " of "
        + std::to_string(items_.size()) + ")";
}

}  // namespace platform::cocoa

// Menus and menu items: the tree, the choice of an item and the text form.
#include "platform/cocoa/Menu.h"

#include "platform/Quoting.h"

#include <algorithm>

namespace platform::cocoa {

MenuItem::MenuItem(std::string title, Action action, std::string keyEquivalent)
    : title_(std::move(title))
    , keyEquivalent_(std::move(keyEquivalent))
    , action_(std::move(action))
{
}

std::shared_ptr<MenuItem> MenuItem::create(std::string title, Action action, std::string keyEquivalent)
{
    return std::shared_ptr<MenuItem>(new MenuItem(std::move(title), std::move(action), std::move(keyEquivalent)));
}

// Others may share the submenu and keep it alive after this item, so its raw back pointer must be
// cleared here or it would dangle.
MenuItem::~MenuItem()
{
    if (submenu_)
        submenu_->supermenuItem_ = nullptr;
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu)
{
    // The old submenu is detached before the new one is attached. Setting the same submenu again
    // also works: the parameter holds a reference, and the pointer cleared here is set again
    // below.
    if (submenu_)
        submenu_->supermenuItem_ = nullptr;
    submenu_ = std::move(submenu);
    if (submenu_)
        submenu_->supermenuItem_ = this;
}

bool MenuItem::perform()
{
    if (!enabled_ || !action_)
        return false;
    // A copy: the action may take its own item out of the menu.
    auto self = shared_from_this();
    // The function is copied as well, because the action may call setAction on its own item, which
    // would otherwise destroy the function while it runs.
    Action action = action_;
    action(*self);
    return true;
}

Menu::Menu(std::string title)
    : title_(std::move(title))
{
}

Menu::~Menu()
{
    // Items are shared and may outlive the menu, so their raw pointers to it are reset.
    for (const auto& item : items_)
        item->menu_ = nullptr;
}

std::shared_ptr<Menu> Menu::create(std::string title)
{
    return std::shared_ptr<Menu>(new Menu(std::move(title)));
}

// Keeps an item in at most one menu: it leaves its present menu, which may be this one, before the
// pointer is set. The caller must then put it into items_, as addItem and insertItem do.
void Menu::take(const std::shared_ptr<MenuItem>& item)
{
    if (item->menu_ != nullptr)
        item->menu_->removeItem(*item);
    item->menu_ = this;
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item)
{
    if (!item)
        return;
    // The reference may point into the items_ of a menu that take() erases from, so a separate
    // copy keeps the item alive and the reference usable.
    auto keep = item;
    take(keep);
    items_.push_back(keep);
}

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, int index)
{
    if (!item)
        return;
    auto keep = item;
    take(keep);
    // The index is clamped after take(), so it counts without the item itself when that was
    // already here. With A, B, C, inserting A at 2 first leaves B, C and then gives B, C, A. A
    // negative index inserts at the front.
    const auto at = index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), keep);
}

void Menu::removeItem(const MenuItem& item)
{
    // An item that is not here gives -1, which the range check in removeItemAtIndex turns into no
    // action.
    removeItemAtIndex(indexOfItem(item));
}

void Menu::removeItemAtIndex(int index)
{
    if (index < 0 || index >= numberOfItems())
        return;
    // This copy delays a possible destruction of the item until the vector has finished erasing.
    auto item = items_[static_cast<std::size_t>(index)];
    item->menu_ = nullptr;
    items_.erase(items_.begin() + index);
}

void Menu::removeAllItems()
{
    for (const auto& item : items_)
        item->menu_ = nullptr;
    items_.clear();
}

int Menu::indexOfItem(const MenuItem& item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == &item)
            return static_cast<int>(i);
    }
    return -1;
}

MenuItem* Menu::itemWithTag(int tag) const
{
    for (const auto& item : items_) {
        if (item->tag() == tag)
            return item.get();
    }
    return nullptr;
}

MenuItem* Menu::itemWithTitle(const std::string& title) const
{
    for (const auto& item : items_) {
        if (item->title() == title)
            return item.get();
    }
    return nullptr;
}

MenuItem* Menu::findItem(const std::string& title) const
{
    // An item's own title is tested first, then its whole submenu, and only then the next item, so
    // a deep match under an earlier item beats a later one at this level.
    for (const auto& item : items_) {
        if (item->title() == title)
            return item.get();
        if (item->submenu()) {
            if (MenuItem* found = item->submenu()->findItem(title))
                return found;
        }
    }
    return nullptr;
}

void Menu::describeInto(std::string& out, int depth) const
{
    for (const auto& item : items_) {
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += quoted(item->title()) + " tag " + std::to_string(item->tag());
        if (!item->isEnabled())
            out += " disabled";
        out += "\n";
        if (item->submenu())
            item->submenu()->describeInto(out, depth + 1);
    }
}

std::string Menu::describe() const
{
    std::string out;
    describeInto(out, 0);
    return out;
}

}  // namespace platform::cocoa

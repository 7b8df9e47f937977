// Menus (NSMenu, NSMenuItem): the tree the host's main menu is made of and that XTensions add items to. An item has a
// title, a tag, an enabled state, an optional submenu and an action, a std::function standing for the target and
// selector; the target is kept only as an identity. Menus print as indented text.
#pragma once

#include "platform/Api.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::cocoa {

class Menu;

class PLATFORM_API MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    using Action = std::function<void(MenuItem& sender)>;

    static std::shared_ptr<MenuItem> create(std::string title, Action action = nullptr, std::string keyEquivalent = {});
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }

    const void* target() const { return target_; }
    void setTarget(const void* target) { target_ = target; }
    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }

    // The submenu; the item becomes its supermenu's item.
    const std::shared_ptr<Menu>& submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);

    // The menu holding the item, or null.
    Menu* menu() const { return menu_; }

    // A person's choice: nothing for a disabled item or one without an action (false); else the action runs.
    bool perform();

private:
    friend class Menu;
    MenuItem(std::string title, Action action, std::string keyEquivalent);

    std::string title_;
    int tag_ = 0;
    bool enabled_ = true;
    std::string keyEquivalent_;
    const void* target_ = nullptr;
    Action action_;
    std::shared_ptr<Menu> submenu_;
    Menu* menu_ = nullptr;
};

struct MenuDelegate {
    std::function<void(Menu&)> menuNeedsUpdate;  // menuNeedsUpdate:
};

class PLATFORM_API Menu : public std::enable_shared_from_this<Menu> {
public:
    static std::shared_ptr<Menu> create(std::string title);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    bool autoenablesItems() const { return autoenables_; }
    void setAutoenablesItems(bool on) { autoenables_ = on; }

    const MenuDelegate& delegate() const { return delegate_; }
    void setDelegate(MenuDelegate delegate) { delegate_ = std::move(delegate); }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }

    // Adds an item at the end; an item held by another menu leaves it first.
    void addItem(const std::shared_ptr<MenuItem>& item);
    // Inserts an item at an index from 0; an index beyond the end appends.
    void insertItem(const std::shared_ptr<MenuItem>& item, int index);
    void removeItem(const MenuItem& item);
    void removeItemAtIndex(int index);
    void removeAllItems();

    // The index of the item, -1 when it is not in this menu.
    int indexOfItem(const MenuItem& item) const;
    // The first item of this menu (not its submenus) with the tag or title, or null.
    MenuItem* itemWithTag(int tag) const;
    MenuItem* itemWithTitle(const std::string& title) const;
    // The first item with the title in this menu or any submenu, depth first.
    MenuItem* findItem(const std::string& title) const;

    // The item in the supermenu whose submenu this is, or null.
    MenuItem* supermenuItem() const { return supermenuItem_; }

    // The tree as text, one line per item, indented by two spaces per level:
    //   "Window" tag 9
    //     "Hide Tallisk Palette" tag 1000
    //     "Zoom" tag 3 disabled
    std::string describe() const;

private:
    friend class MenuItem;
    explicit Menu(std::string title);
    void take(const std::shared_ptr<MenuItem>& item);
    void describeInto(std::string& out, int depth) const;

    std::string title_;
    bool autoenables_ = true;
    MenuDelegate delegate_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    MenuItem* supermenuItem_ = nullptr;
};

}  // namespace platform::cocoa

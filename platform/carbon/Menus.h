// The application's root menu as the classic XTensions walk it (the host's Table menu is the submenu of item 8).
// The host builds the tree; items count from 1.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct XTMenuRec;

namespace platform::carbon {

class PLATFORM_API Menu {
public:
    Menu(int16_t id, std::string title) : id_(id), title_(std::move(title)) {}
    int16_t id() const { return id_; }
    const std::string& title() const { return title_; }
    // Appends an item, with a submenu or none; the submenu lives as long as this menu.
    Menu* addItem(std::string text, std::unique_ptr<Menu> submenu = nullptr);
    int count() const { return static_cast<int>(items_.size()); }
    Menu* submenuAt(int index) const;  // 1-based; null when none
    const std::string& itemText(int index) const;  // 1-based; empty when none
    // The host decides which items are enabled when they are asked about (by its selection); all are without it.
    void setEnabledTest(std::function<bool(int index)> test) { enabledTest_ = std::move(test); }
    bool itemEnabled(int index) const;
    int acquired() const { return acquired_; }
    void acquire() { ++acquired_; }
    void release() { --acquired_; }

private:
    struct Item {
        std::string text;
        std::unique_ptr<Menu> submenu;
    };
    int16_t id_;
    std::string title_;
    std::vector<Item> items_;
    std::function<bool(int)> enabledTest_;
    int acquired_ = 0;
};

using MenuRef = Menu*;

// The root menu, acquired (release it with ReleaseMenu); null when the host set none.
PLATFORM_API MenuRef AcquireRootMenu();
PLATFORM_API void ReleaseMenu(MenuRef menu);
PLATFORM_API OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, uint16_t item, MenuRef* outSubmenu);
PLATFORM_API int16_t GetMenuID(MenuRef menu);
PLATFORM_API uint16_t CountMenuItems(MenuRef menu);
// False for a disabled item, an item out of range and a null menu.
PLATFORM_API bool IsMenuItemEnabled(MenuRef menu, uint16_t item);
// The menu with that id in the root menu's tree; null when there is none.
PLATFORM_API MenuRef GetMenuHandle(int16_t menuId);
// An item's text as a length-prefixed Mac OS Roman string of `text`'s 256 bytes; empty beyond the last item.
PLATFORM_API void GetMenuItemLabel(MenuRef menu, uint16_t item, unsigned char* text);
// The submenu of an item; null when it has none.
PLATFORM_API MenuRef GetSubMenuHandle(MenuRef menu, uint16_t item);
// An item's mark: for an item with a submenu, the submenu's id; 0 otherwise.
PLATFORM_API void GetItemMark(MenuRef menu, uint16_t item, int16_t* mark);

// The text of an item (from 1) of a classic host menu handle (xtmenu 2657), as the host answers it: empty beyond
// the last item or for a menu the host does not know.
PLATFORM_API void GetMenuItemText(XTMenuRec* menu, uint16_t item, unsigned char* text);
// What the host sets: how an item text of its menu handles is read (UTF-8; converted to Mac OS Roman).
PLATFORM_API void SetMenuHandleItemReader(std::function<std::string(XTMenuRec*, int)> reader);

// What the host sets: the root menu (null for none).
PLATFORM_API void SetRootMenu(std::unique_ptr<Menu> root);
PLATFORM_API MenuRef RootMenu();

}  // namespace platform::carbon

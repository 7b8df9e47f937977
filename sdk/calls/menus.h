// xtmenu: the host's menus; xtxmenu: the menu items of an XTension. Also the record of the modern add-menu-items
// callback (6), which hands the XTension the host's main menu.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace platform::cocoa {
class Menu;
}

// Callback 6 in the modern hosts: the host's main menu, whose items the XTension may add to for as long as it is
// active. The host keeps the menu; the XTension takes its items out again when it is released.
struct xtmainmenurec {
  platform::cocoa::Menu* mainMenu = nullptr;
};

namespace xtmenu {
// Marks the host's menus and palettes for a refresh (1); the host updates them once the current callback returned.
XT_HOSTCALL(xtmenu, 832, RefreshMenus, XTResult, (int32_t))
// The same refresh as the modern document tab asks it (1).
XT_HOSTCALL(xtmenu, 5463, RefreshMenusAndPalettes, XTResult, (int32_t))
}  // namespace xtmenu

namespace xtxmenu {
// A new host menu-item (command) id, unique while the host runs (&id).
XT_HOSTCALL(xtxmenu, 2644, NewMenuItemID, XTResult, (int16_t*))
// Registers the item with that host id as belonging to the XTension (XTension id, the XTension's own id, 0, host id).
// An id the host did not hand out answers -50.
XT_HOSTCALL(xtxmenu, 5631, RegisterMenuItem, XTResult, (uint32_t, int32_t, int32_t, int16_t))
}  // namespace xtxmenu

// xtmenu: the host's menus; xtxmenu: the menu items of an XTension. Also the record of the modern add-menu-items
// callback (6), which hands the XTension the host's main menu.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace platform::cocoa {
class Menu;
}

// A classic host menu (xtmenu 2657) or a menu loaded from the XTension's nib (xtxrm 3615).
struct XTMenuRec;
using XTMenuH = XTMenuRec*;

// Callback 6 in the modern hosts: the host's main menu, whose items the XTension may add to for as long as it is
// active. The host keeps the menu; the XTension takes its items out again when it is released.
struct xtmainmenurec {
  platform::cocoa::Menu* mainMenu = nullptr;
};

// Callback 6 in the classic hosts: the host's menu ids (i32), for xtmenu 2657. Other fields are the host's.
struct xtaddmenuitemsrec {
  int32_t reserved0 = 0;
  int32_t reserved4 = 0;
  int32_t utilitiesMenu = 0;     // +0x08
  int32_t reserved0C = 0;
  int32_t viewMenu = 0;          // +0x10
  int32_t reserved14 = 0;
  int32_t preferencesMenu = 0;   // +0x18
  int32_t textStyleMenu = 0;     // +0x1C
  int32_t reserved20[3] = {};
  int32_t itemMenu = 0;          // +0x2C
  int32_t pictureStyleMenu = 0;  // +0x30
  int32_t reserved34[2] = {};
  int32_t editMenu = 0;          // +0x3C
  int32_t reserved40[3] = {};
  int32_t windowMenu = 0;        // +0x4C
};
static_assert(offsetof(xtaddmenuitemsrec, utilitiesMenu) == 0x08 && offsetof(xtaddmenuitemsrec, viewMenu) == 0x10 &&
              offsetof(xtaddmenuitemsrec, preferencesMenu) == 0x18 &&
              offsetof(xtaddmenuitemsrec, textStyleMenu) == 0x1C && offsetof(xtaddmenuitemsrec, itemMenu) == 0x2C &&
              offsetof(xtaddmenuitemsrec, pictureStyleMenu) == 0x30 && offsetof(xtaddmenuitemsrec, editMenu) == 0x3C &&
              offsetof(xtaddmenuitemsrec, windowMenu) == 0x4C);

// Callback 618: a menu command chosen; the XTension that owns the command sets `handled` to 1.
struct xthandlecommandrec {
  int32_t reserved0 = 0;
  int32_t reserved4 = 0;
  int16_t command = 0;   // +0x08: the command id (xtxmenu 2644)
  int16_t reserved0A = 0;
  uint8_t handled = 0;   // +0x0C
};
static_assert(offsetof(xthandlecommandrec, command) == 0x08 && offsetof(xthandlecommandrec, handled) == 0x0C);

namespace xtmenu {
// Marks the host's menus and palettes for a refresh (1); the host updates them once the current callback returned.
XT_HOSTCALL(xtmenu, 832, RefreshMenus, XTResult, (int32_t))
// The classic host menu with that id, or null.
XT_HOSTCALL(xtmenu, 2657, GetMenuHandle, XTMenuH, (int32_t))
// The same refresh as the modern document tab asks it (1).
XT_HOSTCALL(xtmenu, 5463, RefreshMenusAndPalettes, XTResult, (int32_t))
}  // namespace xtmenu

namespace xtxmenu {
// A new host menu-item (command) id, unique while the host runs (&id).
XT_HOSTCALL(xtxmenu, 2644, NewMenuItemID, XTResult, (int16_t*))
// Enables the item with that command id (menu, command id).
XT_HOSTCALL(xtxmenu, 2651, EnableMenuItem, XTResult, (XTMenuH, int16_t))
// Appends an item with that text and command id (menu, command id, text); the caller releases the string.
XT_HOSTCALL(xtxmenu, 3793, AppendMenuItem, XTResult, (XTMenuH, int16_t, QXStringRef))
// Sets the text of the item with that command id (menu, command id, text).
XT_HOSTCALL(xtxmenu, 3795, SetMenuItemText, XTResult, (XTMenuH, int16_t, QXStringRef))
// The text of the menu's item at a place from 1 (menu, place, &text): a new host string the caller releases;
// non-zero and no string for a place the menu lacks.
XT_HOSTCALL(xtxmenu, 3796, GetMenuItemText, XTResult, (XTMenuH, int16_t, QXStringRef*))
// Registers the item with that host id as belonging to the XTension (XTension id, the XTension's own id, 0, host id).
// An id the host did not hand out answers -50.
XT_HOSTCALL(xtxmenu, 5631, RegisterMenuItem, XTResult, (uint32_t, int32_t, int32_t, int16_t))
}  // namespace xtxmenu

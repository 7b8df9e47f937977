// The classic hosts' Table menu (item 8 of the root menu the Carbon code walks): its items, which of them the
// selection enables, the titles the command record prints and the one command the host carries out itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/carbon/Menus.h"

namespace host {

class HostApp;

namespace tablemenu {
inline constexpr int kInsert = 1;         // submenu: rows, columns
inline constexpr int kSelect = 2;         // submenu: the select popup's rows
inline constexpr int kCombineSplit = 5;
inline constexpr int kOption = 17;        // a per-table option (Table XTension entry 57)
inline constexpr int kItems = 17;
}  // namespace tablemenu

// The Table menu with its two submenus, enabled by the app's selection as they are asked about.
std::unique_ptr<platform::carbon::Menu> MakeTableMenu(HostApp& app, int16_t id, int16_t insertId, int16_t selectId);

// The title of item `item` of the root menu's menu (or submenu) with that id; empty when there is none.
std::string RootMenuItemTitle(int16_t menuId, int16_t item);

// Table menu item 17 (host_command_table.cpp): flips the option of the current item's table; false without one.
bool FlipTableOption(HostApp& app);

}  // namespace host

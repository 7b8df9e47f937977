// xtmenu (the host's menus) and xtxmenu (the XTensions' menu items).
#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/menus.h"

namespace host {

namespace {

// The calls here need a running app; the pointer is not checked.
HostApp& App() { return *HostApp::Current(); }

// Only asks for a refresh. The same function also serves RefreshMenusAndPalettes.
XTResult RefreshMenus(int32_t) {
  MenusOf(App()).requestRefresh();
  return 0;
}

// Ids handed out here are what AppendMenuItem later checks for with issued(), so an XTension asks
// for its id before it appends the item.
XTResult NewMenuItemID(int16_t* out) {
  if (out == nullptr) return -50;
  *out = MenusOf(App()).newCommandId();
  return 0;
}

// The third argument is ignored, and a registration the menus turn down comes back as -50.
XTResult RegisterMenuItem(uint32_t xtId, int32_t ownId, int32_t, int16_t hostId) {
  return MenusOf(App()).registerItem(xtId, ownId, hostId) ? 0 : -50;
}

XTMenuH GetMenuHandle(int32_t id) { return MenusOf(App()).classicMenu(id); }

// Menus that come from a nib are turned away, as is a record with no menu behind it, so the calls
// below can use menu->menu without a further check.
bool IsClassicMenu(XTMenuH menu) { return menu != nullptr && !menu->fromNib && menu->menu != nullptr; }

XTResult EnableMenuItem(XTMenuH menu, int16_t command) {
  if (!IsClassicMenu(menu)) return -50;
  // The item is looked up by command within this menu, and a command it does not hold gives -50.
  auto* item = MenusOf(App()).classicItem(*menu, command);
  if (item == nullptr) return -50;
  item->setEnabled(true);
  return 0;
}

XTResult AppendMenuItem(XTMenuH menu, int16_t command, QXStringRef text) {
  // An id that was never issued is refused before anything is added to the menu.
  if (!IsClassicMenu(menu) || text == nullptr || !MenusOf(App()).issued(command)) return -50;
  MenusOf(App()).appendClassicItem(*menu, command, Utf16ToUtf8(text->text));
  return 0;
}

XTResult SetMenuItemText(XTMenuH menu, int16_t command, QXStringRef text) {
  if (!IsClassicMenu(menu) || text == nullptr) return -50;
  auto* item = MenusOf(App()).classicItem(*menu, command);
  if (item == nullptr) return -50;
  item->setTitle(Utf16ToUtf8(text->text));
  return 0;
}

XTResult GetMenuItemText(XTMenuH menu, int16_t place, QXStringRef* text) {
  // Cleared before the checks, so a refused call leaves null and not an old string.
  if (text != nullptr) *text = nullptr;
  // Places count from 1: place 1 reads items()[0], and the last valid place equals the item count.
  if (!IsClassicMenu(menu) || text == nullptr || place < 1 || place > menu->menu->numberOfItems()) return -50;
  *text = MakeHostString(Utf8ToUtf16(menu->menu->items()[static_cast<std::size_t>(place - 1)]->title()));
  return 0;
}

}  // namespace

void RegisterMenuCalls(GroupRegistry& groups) {
  groups.implement<xtmenu::GetMenuHandle>(&GetMenuHandle);
  groups.implement<xtxmenu::EnableMenuItem>(&EnableMenuItem);
  groups.implement<xtxmenu::AppendMenuItem>(&AppendMenuItem);
  groups.implement<xtxmenu::SetMenuItemText>(&SetMenuItemText);
  groups.implement<xtxmenu::GetMenuItemText>(&GetMenuItemText);
  groups.implement<xtmenu::RefreshMenus>(&RefreshMenus);
  groups.implement<xtmenu::RefreshMenusAndPalettes>(&RefreshMenus);
  groups.implement<xtxmenu::NewMenuItemID>(&NewMenuItemID);
  groups.implement<xtxmenu::RegisterMenuItem>(&RegisterMenuItem);
}

}  // namespace host

// xtmenu (the host's menus) and xtxmenu (the XTensions' menu items).
#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/menus.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult RefreshMenus(int32_t) {
  MenusOf(App()).requestRefresh();
  return 0;
}

XTResult NewMenuItemID(int16_t* out) {
  if (out == nullptr) return -50;
  *out = MenusOf(App()).newCommandId();
  return 0;
}

XTResult RegisterMenuItem(uint32_t xtId, int32_t ownId, int32_t, int16_t hostId) {
  return MenusOf(App()).registerItem(xtId, ownId, hostId) ? 0 : -50;
}

}  // namespace

void RegisterMenuCalls(GroupRegistry& groups) {
  groups.implement<xtmenu::RefreshMenus>(&RefreshMenus);
  groups.implement<xtmenu::RefreshMenusAndPalettes>(&RefreshMenus);
  groups.implement<xtxmenu::NewMenuItemID>(&NewMenuItemID);
  groups.implement<xtxmenu::RegisterMenuItem>(&RegisterMenuItem);
}

}  // namespace host

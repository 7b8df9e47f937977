#include "host/xtensions/dropshadow_xtension.h"

#include "host/app/host_app.h"
#include "sdk/calls/other_xtensions.h"

namespace host {

namespace {

XTResult IsShadowBox(boxid box, uint8_t* shadow) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  if (item == nullptr || shadow == nullptr) return -50;
  *shadow = item->kind == model::ItemKind::kDropShadow ? 1 : 0;
  return 0;
}

// Classic hosts (32-bit ids): whether the box is a drop shadow, and the item it shadows.
XTResult GetShadowLink32(int32_t box, uint8_t* flag, int32_t* linked) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  if (item == nullptr || flag == nullptr || linked == nullptr) return -50;
  // Asked of the box that casts a shadow, it names the shadow item; so a walk that looks for a link naming an item
  // finds exactly the shadow items.
  const bool casts = item->shadow != model::kNoBox;
  *flag = casts ? 1 : 0;
  *linked = casts ? static_cast<int32_t>(item->shadow) : -1;
  return 0;
}

}  // namespace

void RegisterDropShadowXTension(GroupRegistry& groups, uint32_t id) {
  groups.implementIn<dropshadowxt::IsShadowBox>(id, &IsShadowBox);
  const HostApp* app = HostApp::Current();
  if (app != nullptr && !app->profile().info().modern) {
    groups.implementIn<dropshadowxt32::GetShadowLink>(id, &GetShadowLink32);
  }
}

}  // namespace host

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

}  // namespace

void RegisterDropShadowXTension(GroupRegistry& groups, uint32_t id) {
  groups.implementIn<dropshadowxt::IsShadowBox>(id, &IsShadowBox);
}

}  // namespace host

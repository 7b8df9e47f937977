// The entries of the other XTensions the host carries, registered in their groups.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/xtensions/dropshadow_xtension.h"
#include "host/xtensions/reflow_xtension.h"
#include "host/xtensions/table_xtension.h"
#include "sdk/calls/other_xtensions.h"

namespace host {

namespace {

// The digital-publishing XTension's groups: base, (id + 1), metadata, reflow view.
constexpr uint32_t kReflowGroupOffset = 3;
// The Web XTension's forms group: its base group id + 1.
constexpr uint32_t kWebFormsGroupOffset = 1;

int16_t GetWebFormKind(int32_t box) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  return item == nullptr ? 0 : item->web_form_kind;
}

}  // namespace

void RegisterOtherXTensionEntries(GroupRegistry& groups) {
  const HostApp* app = HostApp::Current();
  if (app == nullptr) return;
  const OtherXTensions& others = app->otherXTensions();
  if (const OtherXTension* x = others.find("XPTA")) RegisterTableXTension(groups, x->baseGroupId);
  if (const OtherXTension* x = others.find("QFAU")) RegisterDropShadowXTension(groups, x->baseGroupId);
  if (const OtherXTension* x = others.find("QDPC")) RegisterReflowXTension(groups, x->baseGroupId + kReflowGroupOffset);
  if (const OtherXTension* x = others.find("QRkP")) {
    groups.implementIn<webformsxt::GetWebFormKind>(x->baseGroupId + kWebFormsGroupOffset, &GetWebFormKind);
  }
}

}  // namespace host

// The entries of the other XTensions the host carries, registered in their groups.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/xtensions/dropshadow_xtension.h"
#include "host/xtensions/reflow_xtension.h"
#include "host/xtensions/table_xtension.h"

namespace host {

namespace {

// The digital-publishing XTension's groups: base, (id + 1), metadata, reflow view.
constexpr uint32_t kReflowGroupOffset = 3;

}  // namespace

void RegisterOtherXTensionEntries(GroupRegistry& groups) {
  const HostApp* app = HostApp::Current();
  if (app == nullptr) return;
  const OtherXTensions& others = app->otherXTensions();
  if (const OtherXTension* x = others.find("XPTA")) RegisterTableXTension(groups, x->baseGroupId);
  if (const OtherXTension* x = others.find("QFAU")) RegisterDropShadowXTension(groups, x->baseGroupId);
  if (const OtherXTension* x = others.find("QDPC")) RegisterReflowXTension(groups, x->baseGroupId + kReflowGroupOffset);
}

}  // namespace host

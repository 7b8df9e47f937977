// xtxtension: facts about the calling XTension.
#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/xtensions.h"

namespace host {

namespace {

// Where the host opened no resource file for the XTension (it registers a resource set), it is told this number.
constexpr int16_t kXTensionResourceFile = 2;

XTResult GetResourceFile(int16_t* out) {
  if (out == nullptr) return -50;
  HostApp& app = *HostApp::Current();
  if (app.profile().fails("xtxtension 1836")) return -1;
  const int16_t own = app.resourceFileOf(app.callbacks().callingOwner());
  *out = own != 0 ? own : kXTensionResourceFile;
  return 0;
}

// 1 for an active XTension with that id (the id its identity check gave) or another XTension the host carries,
// 0 for any other.
int32_t GetXTensionState(uint32_t id) {
  HostApp& app = *HostApp::Current();
  for (const auto& x : app.xtensions()) {
    if (x.state == XTensionState::kActive && x.xtId == id) return 1;
  }
  const FourCC code = XTIdCode(id);
  if (app.otherXTensions().find(code.Text()) != nullptr) return 1;
  // The maker's sibling XTension lies outside the system; the shell declares it (`utilities-item`).
  if (code == FourCC("KTQS") && MenusOf(app).siblingLoaded()) return 1;
  return 0;
}

}  // namespace

void RegisterXTensionCalls(GroupRegistry& groups) {
  groups.implement<xtxtension::GetResourceFile>(&GetResourceFile);
  groups.implement<xtxtension::GetXTensionState>(&GetXTensionState);
}

}  // namespace host

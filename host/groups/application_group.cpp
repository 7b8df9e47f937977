// xtapplication (application state), xterror (the error reporter) and xtxrm (resource sets).
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/application.h"
#include "sdk/calls/system.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

int16_t GetLanguage() { return 0; }

uint8_t GetToolMode() { return static_cast<uint8_t>(App().model().tool()); }

void ReportResult(int16_t result) { App().reportError(result); }

XTResult OpenResourceSet(QXStringRef bundleId, int32_t, XTHandle* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (bundleId == nullptr || App().profile().fails("xtxrm 3373")) return -192;
  App().countObject("resource set", +1);
  *out = new XTHandleRec{"resource set", bundleId->text};
  return 0;
}

XTResult CloseResourceSet(XTHandle set) {
  App().noteCall("xtxrm 3374");
  if (set == nullptr) return -50;
  App().countObject("resource set", -1);
  delete set;
  return 0;
}

XTResult AddResource(XTHandle set, QXStringRef name, int32_t) {
  return (set == nullptr || name == nullptr) ? -50 : 0;
}

void SetHostState(int32_t v) { App().setHostState(v); }
int32_t GetHostState() { return App().hostState(); }

}  // namespace

void RegisterApplicationCalls(GroupRegistry& groups) {
  groups.implement<xtapplication::GetLanguage>(&GetLanguage);
  groups.implement<xtapplication::GetToolMode>(&GetToolMode);
  groups.implement<xterror::ReportResult>(&ReportResult);
  groups.implement<xtxrm::OpenResourceSet>(&OpenResourceSet);
  groups.implement<xtxrm::CloseResourceSet>(&CloseResourceSet);
  groups.implement<xtxrm::AddResource>(&AddResource);
  groups.implement<xtsystem::SetHostState>(&SetHostState);
  groups.implement<xtsystem::GetHostState>(&GetHostState);
}

}  // namespace host

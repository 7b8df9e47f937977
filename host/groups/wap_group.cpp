// xtwap: the host's window requests. Window updates are counted and otherwise have no effect.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

XTResult UpdateWindows() {
  HostApp::Current()->noteCall("xtwap 1464");
  return 0;
}

XTResult UpdateWindowsClassic() {
  HostApp::Current()->noteCall("xtwap 1469");
  return 0;
}

XTResult RedrawDocumentWindow(int16_t) {
  HostApp::Current()->noteCall("xtwap 1482");
  return 0;
}

}  // namespace

void RegisterWapCalls(GroupRegistry& groups) {
  groups.implement<xtwap::UpdateWindows>(&UpdateWindows);
  groups.implement<xtwap::UpdateWindowsClassic>(&UpdateWindowsClassic);
  groups.implement<xtwap::RedrawDocumentWindow>(&RedrawDocumentWindow);
}

}  // namespace host

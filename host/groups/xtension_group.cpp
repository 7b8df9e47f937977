// xtxtension: facts about the calling XTension.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/xtensions.h"

namespace host {

namespace {

// The simulated host keeps no resource files; every XTension is told the same file number.
constexpr int16_t kXTensionResourceFile = 2;

XTResult GetResourceFile(int16_t* out) {
  if (out == nullptr) return -50;
  if (HostApp::Current()->profile().fails("xtxtension 1836")) return -1;
  *out = kXTensionResourceFile;
  return 0;
}

}  // namespace

void RegisterXTensionCalls(GroupRegistry& groups) { groups.implement<xtxtension::GetResourceFile>(&GetResourceFile); }

}  // namespace host

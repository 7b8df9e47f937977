// xtutility: the result pass-through the wrappers hand their last result to. The host answers the result unchanged.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/documents.h"

namespace host {

namespace {

int16_t PassDocResult(int16_t result) {
  HostApp::Current()->noteCall("xtutility 3184");
  return result;
}

int16_t PassItemResult(int16_t result) {
  HostApp::Current()->noteCall("xtutility 3186");
  return result;
}

}  // namespace

void RegisterUtilityCalls(GroupRegistry& groups) {
  groups.implement<xtutility::PassDocResult>(&PassDocResult);
  groups.implement<xtutility::PassItemResult>(&PassItemResult);
}

}  // namespace host

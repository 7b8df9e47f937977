// The host menu commands the XTensions ran (xtapplication 2966), with the resource file current at each.
#pragma once

#include <cstdint>
#include <vector>

#include "host/groups/group_registry.h"

namespace host {

struct HostCommand {
  int32_t command = 0;  // menu id × 65536 + item
  int16_t resourceFile = 0;
};

const std::vector<HostCommand>& HostCommandsRun();
void ForgetHostCommands();
void RegisterHostCommandCalls(GroupRegistry& groups);

}  // namespace host

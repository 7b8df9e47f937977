// The host menu commands the XTensions ran (xtapplication 2966), with the resource file current at each and whether
// the host carried it out (host_command_table.h) or only recorded it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/groups/group_registry.h"

namespace host {

struct HostCommand {
  int32_t command = 0;  // menu id × 65536 + item
  int16_t resourceFile = 0;
  bool carriedOut = false;
};

const std::vector<HostCommand>& HostCommandsRun();
// The commands run since the last take, forgotten by the host.
std::vector<HostCommand> TakeHostCommandsRun();
void ForgetHostCommands();
void RegisterHostCommandCalls(GroupRegistry& groups);

}  // namespace host

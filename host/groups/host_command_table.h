// The host menu commands the simulated host carries out when an XTension runs one (xtapplication 2966), keyed by
// (menu id, item). A command not in the table is only recorded.
#pragma once

#include <cstdint>

#include "sdk/func_groups.h"

namespace host {

class HostApp;

struct CarriedOutCommand {
  int16_t menu = 0;
  int16_t item = 0;
  // Carries the command out on the current layout; false when it could not (no layout, a host version whose menus
  // number it otherwise), and the command then stays recorded only.
  bool (*run)(HostApp& app) = nullptr;
  // The hosts (groupbuilds bits) whose menus give the command this number.
  uint8_t hosts = groupbuilds::kAll;
};

// The entry for (menu, item) in the numbering of the host `hostBuild` (a groupbuilds bit); null when that host only
// records the command.
const CarriedOutCommand* FindCarriedOutCommand(int16_t menu, int16_t item, uint8_t hostBuild);

}  // namespace host

// The digital-publishing XTension's reflow group ('QDPC' group id + 3) as the simulated host carries it.
#pragma once

#include <cstdint>

#include "host/groups/group_registry.h"

namespace host {

void RegisterReflowXTension(GroupRegistry& groups, uint32_t reflowGroupId);

}  // namespace host

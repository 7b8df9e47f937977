// The DropShadow XTension ('QFAU') as the simulated host carries it: drop shadows are items of their own.
#pragma once

#include <cstdint>

#include "host/groups/group_registry.h"

namespace host {

void RegisterDropShadowXTension(GroupRegistry& groups, uint32_t groupId);

}  // namespace host

// The registration function of each host group file.
#pragma once

#include "host/groups/group_registry.h"

namespace host {

void RegisterStringCalls(GroupRegistry& groups);
void RegisterApplicationCalls(GroupRegistry& groups);
void RegisterMeasurementCalls(GroupRegistry& groups);

}  // namespace host

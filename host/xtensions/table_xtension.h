// The Table XTension ('XPTA') as the simulated host carries it: its group's entries over the model's tables.
//
// Row and column references (entries 7 and 8) are the line's index tagged 'R' or 'C' in the high byte; the insert
// entries take only a reference of the table's own kind and range.
#pragma once

#include <string>
#include <vector>

#include "host/groups/group_registry.h"

namespace host {

void RegisterTableXTension(GroupRegistry& groups, uint32_t groupId);

// A record of the entries called, as "NUMBER(ARG, ...)" with the table argument left out, for tests that pin
// which entries an operation makes. Off until started; starting clears it.
void StartTableCallLog();
std::vector<std::string> TakeTableCallLog();

}  // namespace host

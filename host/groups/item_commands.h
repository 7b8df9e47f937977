// The host's shape commands the XTensions run by number (xtapplication 2966), (49 × 65536) + 1501 + row, and the
// re-wrap call xtbox 189.
#pragma once

#include <cstdint>
#include <vector>

#include "host/groups/group_registry.h"
#include "host/model/types.h"

namespace host {

class HostApp;

// Row 0-8 of the Item pane's shape popup on the current item, for the table of carried-out commands: false when
// there is no such item or it cannot take the shape.
bool SetShapeRow(HostApp& app, int32_t row);

// The items xtbox 189 was made on, oldest first.
const std::vector<model::BoxId>& RewrappedItems();
void ForgetRewrappedItems();

void RegisterItemCommandCalls(GroupRegistry& groups);

}  // namespace host

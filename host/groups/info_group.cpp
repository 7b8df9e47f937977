// xtinfo: tests on an item.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/items.h"

namespace host {

namespace {

uint8_t IsGroupOrSelection(boxid box) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  return item != nullptr && item->IsGroupLike() ? 1 : 0;
}

}  // namespace

void RegisterInfoCalls(GroupRegistry& groups) { groups.implement<xtinfo::IsGroupOrSelection>(&IsGroupOrSelection); }

}  // namespace host

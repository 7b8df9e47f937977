// xtmaster: the last master spread of a layout.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/item_walk.h"

namespace host {

namespace {

// Spreads 1 and 2 are the host's built-in empty masters, so the answer covers every user master as 3 ... M.
XTResult GetLastMasterSpread(int32_t docValue, int16_t* last) {
  const model::Layout* layout = LayoutOfDocValue(docValue);
  if (layout == nullptr || last == nullptr) return -50;
  *last = static_cast<int16_t>(layout->MasterCount());
  return 0;
}

}  // namespace

void RegisterMasterCalls(GroupRegistry& groups) { groups.implement<xtmaster::GetLastMasterSpread>(&GetLastMasterSpread); }

}  // namespace host

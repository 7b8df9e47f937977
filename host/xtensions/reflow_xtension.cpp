// The digital-publishing XTension's reflow group: whether a layout is a reflow layout.
#include "host/app/host_app.h"
#include "host/groups/doc_refs.h"
#include "host/xtensions/reflow_xtension.h"
#include "sdk/calls/other_xtensions.h"

namespace host {

namespace {

XTResult IsReflowLayout(int32_t value, uint8_t* reflow) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || reflow == nullptr) return -50;
  *reflow = layout->reflow ? 1 : 0;
  return 0;
}

}  // namespace

void RegisterReflowXTension(GroupRegistry& groups, uint32_t id) {
  groups.implementIn<dpreflowxt::IsReflowLayout>(id, &IsReflowLayout);
}

}  // namespace host

// xtbox: walking a spread's items backward, from its last item. The forward walk is in box_walk_group.cpp.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/spread_handles.h"
#include "sdk/calls/item_walk_back.h"

namespace host {

namespace {

boxid LastBoxOfSpread(XTSpreadHandle handle, int16_t spread) {
  // Without a handle: the spread of the current layout.
  if (handle == nullptr) {
    const model::Model& m = HostApp::Current()->model();
    const model::BoxId last = m.LastItem(m.current_layout(), model::SpreadRef{spread, false});
    return last > 0 ? last : 0;
  }
  const XTSpreadRec* rec = SpreadOfHandle(handle);
  if (rec == nullptr || rec->spread != spread) return 0;
  const model::BoxId last = HostApp::Current()->model().LastItem(rec->layout, model::SpreadRef{spread, false});
  return last > 0 ? last : 0;
}

boxid PrevBoxInSpread(boxid box) {
  const model::BoxId prev = HostApp::Current()->model().PrevItem(box);
  return prev > 0 ? prev : 0;
}

}  // namespace

void RegisterBoxWalkBackCalls(GroupRegistry& groups) {
  groups.implement<xtbox::LastBoxOfSpread>(&LastBoxOfSpread);
  groups.implement<xtbox::PrevBoxInSpread>(&PrevBoxInSpread);
}

}  // namespace host

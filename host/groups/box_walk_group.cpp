// xtbox: the item walk of a spread and whether an item still exists.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/item_walk.h"

namespace host {

namespace {

// A spread of the layout the walk may name: a master spread while the layout shows its masters.
XTResult FirstBoxOfSpread(int32_t docValue, int16_t spread, int32_t, boxid* box) {
  HostApp& app = *HostApp::Current();
  app.noteCall("xtbox 194");
  if (box != nullptr) *box = 0;
  const model::Layout* layout = LayoutOfDocValue(docValue);
  const model::SpreadRef ref{spread, layout != nullptr && layout->show_masters};
  if (layout == nullptr || box == nullptr || layout->FindSpread(ref) == nullptr) {
    app.noteCall("xtbox 194 refused");
    return -50;
  }
  *box = app.model().FirstItem(layout->value, ref);
  return 0;
}

boxid NextBoxInSpread(boxid box, int32_t) { return HostApp::Current()->model().NextItem(box); }

uint8_t IsValidBox(boxid box) { return HostApp::Current()->model().IsValid(box) ? 1 : 0; }

}  // namespace

void RegisterBoxWalkCalls(GroupRegistry& groups) {
  groups.implement<xtbox::FirstBoxOfSpread>(&FirstBoxOfSpread);
  groups.implement<xtbox::NextBoxInSpread>(&NextBoxInSpread);
  groups.implement<xtbox::IsValidBox>(&IsValidBox);
}

}  // namespace host

// xtxtbox: an item's layout, and copies of its box record (copy, dispose of, store).
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/box_image.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/items.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }
const BoxLayout& Layout() { return *App().profile().info().boxLayout; }

int32_t GetBoxDocValue(boxid box) {
  const model::Item* item = App().model().FindItem(box);
  return item != nullptr ? DocValueOfLayout(item->layout) : 0;
}

BOX* CopyBox(int32_t, boxid box, int32_t) {
  if (App().profile().fails("xtxtbox 3008")) return nullptr;
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr) return nullptr;
  return RenderBoxRecord(App().model(), *item, Layout());
}

XTResult DisposeBox(BOX* rec, int16_t) { return DisposeBoxRecord(rec) ? 0 : -50; }

XTResult StoreBox(BOX* rec, boxid box, int32_t, int16_t) {
  App().noteCall("xtxtbox 3010");
  if (rec == nullptr) return -50;
  // A profile may make the host refuse every store, as it refuses what it cannot hold.
  if (App().profile().fails("xtxtbox 3010")) return 1;
  return ApplyBoxRecord(App().model(), box, *rec, Layout());
}

}  // namespace

void RegisterBoxRecordCalls(GroupRegistry& groups) {
  groups.implement<xtxtbox::GetBoxDocValue>(&GetBoxDocValue);
  groups.implement<xtxtbox::CopyBox>(&CopyBox);
  groups.implement<xtxtbox::DisposeBox>(&DisposeBox);
  groups.implement<xtxtbox::StoreBox>(&StoreBox);
}

}  // namespace host

// xtxtbox: an item's layout, and copies of its box record (copy, dispose of, store).
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/box_image.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/items.h"
#include "sdk/calls/story_text.h"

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

// The test hook that makes the host refuse an item's next stores: true (with the code) while it lasts.
bool RefusedByHook(model::Item& item, XTResult* code) {
  if (item.refuse_stores <= 0) return false;
  --item.refuse_stores;
  *code = item.refuse_code;
  return true;
}

// A move is refused as a store of the moved bounds would be: an unknown item, the hook, or an edge that would
// leave the spread's pasteboard.
XTResult MoveBox(boxid box, Fixed dh, Fixed dv, int32_t) {
  App().noteCall("xtxtbox 1804");
  if (App().profile().fails("xtxtbox 1804")) return 1;
  model::Model& m = App().model();
  model::Item* item = m.FindItem(box);
  if (item == nullptr) return 1;
  XTResult code = 0;
  if (RefusedByHook(*item, &code)) return code;
  const fixedrect& b = item->bounds;
  const int64_t top = int64_t{b.top} + dv, left = int64_t{b.left} + dh;
  const int64_t bottom = int64_t{b.bottom} + dv, right = int64_t{b.right} + dh;
  const fixedrect spread = m.SpreadRect(item->layout, item->spread);
  if (top < spread.top || left < spread.left || bottom > spread.bottom || right > spread.right) return 1;
  return m.MoveItem(box, dh, dv) ? 0 : 1;
}

// Recomputes the bounds of a group, or of the temporary group of a multiple selection, from its members.
XTResult RecalcGroupBounds(boxid box, int32_t) {
  App().noteCall("xtgroup 712");
  App().model().RecalcGroupBounds(box);
  return 0;
}

XTResult DisposeBox(BOX* rec, int16_t) { return DisposeBoxRecord(rec) ? 0 : -50; }

XTResult StoreBox(BOX* rec, boxid box, int32_t, int16_t) {
  App().noteCall("xtxtbox 3010");
  if (rec == nullptr) return -50;
  // A profile may make the host refuse every store, as it refuses what it cannot hold.
  if (App().profile().fails("xtxtbox 3010")) return 1;
  if (model::Item* item = App().model().FindItem(box)) {
    XTResult code = 0;
    if (RefusedByHook(*item, &code)) return code;
  }
  return ApplyBoxRecord(App().model(), box, *rec, Layout());
}

// The neighbours of a box in its story's chain; 0 at the chain's ends.
boxid LinkedBox(boxid box, int step) {
  const model::Story* story = App().model().StoryOf(box);
  if (story == nullptr) return 0;
  for (std::size_t i = 0; i < story->boxes.size(); ++i) {
    if (story->boxes[i] != box) continue;
    const auto j = static_cast<std::ptrdiff_t>(i) + step;
    return j >= 0 && j < static_cast<std::ptrdiff_t>(story->boxes.size()) ? story->boxes[static_cast<std::size_t>(j)]
                                                                            : 0;
  }
  return 0;
}

boxid PrevLinkedBox(boxid box) { return LinkedBox(box, -1); }
boxid NextLinkedBox(boxid box) { return LinkedBox(box, 1); }

}  // namespace

void RegisterBoxRecordCalls(GroupRegistry& groups) {
  groups.implement<xtxtbox::GetBoxDocValue>(&GetBoxDocValue);
  groups.implement<xtxtbox::PrevLinkedBox>(&PrevLinkedBox);
  groups.implement<xtxtbox::NextLinkedBox>(&NextLinkedBox);
  groups.implement<xtxtbox::CopyBox>(&CopyBox);
  groups.implement<xtxtbox::DisposeBox>(&DisposeBox);
  groups.implement<xtxtbox::MoveBox>(&MoveBox);
  groups.implement<xtgroup::RecalcGroupBounds>(&RecalcGroupBounds);
  groups.implement<xtxtbox::StoreBox>(&StoreBox);
}

}  // namespace host

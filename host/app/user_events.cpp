#include "host/app/user_events.h"

#include "host/app/host_app.h"
#include "sdk/callback_codes.h"

namespace host {

namespace {

// A move is refused, as a store is, when an edge of a moved item would leave its spread's pasteboard.
bool StaysOnPasteboard(const model::Model& m, model::BoxId id, Fixed dh, Fixed dv) {
  const model::Item* item = m.FindItem(id);
  if (item == nullptr) return false;
  if (item->kind == model::ItemKind::kSelection) {
    for (model::BoxId member : item->members) {
      if (!StaysOnPasteboard(m, member, dh, dv)) return false;
    }
    return true;
  }
  const fixedrect area = m.SpreadRect(item->layout, item->spread);
  const fixedrect& b = item->bounds;
  const int64_t top = int64_t{b.top} + dv;
  const int64_t bottom = int64_t{b.bottom} + dv;
  const int64_t left = int64_t{b.left} + dh;
  const int64_t right = int64_t{b.right} + dh;
  return top >= area.top && bottom <= area.bottom && left >= area.left && right <= area.right;
}

}  // namespace

Fixed HostArrowStep(bool option) { return option ? FixDiv(fixed::kOne, 0xA0000) : fixed::kOne; }

void BeginUserEvent(HostApp& app) { app.setHostState(0); }

bool MoveSelectionByArrow(HostApp& app, ArrowKey key, bool option) {
  model::Model& m = app.model();
  const model::DocValue layout = m.current_layout();
  const model::BoxId current = m.CurrentItem(layout);
  if (current == model::kNoBox) return false;
  Fixed step = HostArrowStep(option);
  // The classic hosts move by the document's own distance.
  if (!app.profile().info().modern) {
    if (const model::Layout* l = m.FindLayout(layout)) step = option ? FixDiv(l->nudge_distance, 0xA0000) : l->nudge_distance;
  }
  xtboxmoverec rec;
  switch (key) {
    case ArrowKey::kLeft:
      rec.dh = FixNeg(step);
      break;
    case ArrowKey::kRight:
      rec.dh = step;
      break;
    case ArrowKey::kUp:
      rec.dv = FixNeg(step);
      break;
    case ArrowKey::kDown:
      rec.dv = step;
      break;
  }
  app.sendCallback(cbcode::kPreBoxMove, &rec);
  if (rec.dh == 0 && rec.dv == 0) return true;
  if (!StaysOnPasteboard(m, current, rec.dh, rec.dv)) return false;
  // Several selected items move as their selection group.
  return m.MoveItem(current, rec.dh, rec.dv);
}

}  // namespace host

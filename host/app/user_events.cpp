#include "host/app/user_events.h"

#include "host/app/host_app.h"
#include "sdk/callback_codes.h"

namespace host {

Fixed HostArrowStep(bool option) { return option ? FixDiv(fixed::kOne, 0xA0000) : fixed::kOne; }

void BeginUserEvent(HostApp& app) { app.setHostState(0); }

bool MoveSelectionByArrow(HostApp& app, ArrowKey key, bool option) {
  model::Model& m = app.model();
  const model::DocValue layout = m.current_layout();
  const model::BoxId current = m.CurrentItem(layout);
  if (current == model::kNoBox) return false;
  const Fixed step = HostArrowStep(option);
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
  // Several selected items move as their selection group.
  return m.MoveItem(current, rec.dh, rec.dv);
}

}  // namespace host

/*
 * Runs a list's owner entries through their registered callbacks, then turns what was painted into
 * text. DrawOwnerEntries measures each entry before drawing it and passes over those without a
 * usable procedure; SwatchText reduces a drawn entry to the colour of its first paint operation.
 */
#include "host/dialogs/owner_drawing.h"

#include <cstdio>

#include "host/app/host_app.h"
#include "host/dialogs/dialog_manager.h"
#include "sdk/metalist_draw.h"

namespace host::dialogs {

std::vector<OwnerDrawing> DrawOwnerEntries(HostApp& app, const XDMetaListRec* list) {
  std::vector<OwnerDrawing> out;
  if (list == nullptr) return out;
  const auto& procs = DialogsOf(app).ownerDrawProcs();
  for (const MetaElement& e : list->elements) {
    if (e.kind != MetaElement::Kind::kOwner) continue;
    auto proc = procs.find(e.owner);
    if (proc == procs.end() || !app.callbacks().has(proc->second)) continue;
    OwnerDrawing d;
    d.entry = e.entry;
    Rect r{0, 0, 0, 0};
    xmldrawrec measure;
    measure.message = xmldrawmsg::kMeasure;
    measure.rect = &r;
    measure.entry = &d.entry;
    app.callbacks().dispatch(proc->second, &measure);
    if (measure.handled == 0) continue;
    // The procedure answers through r, which starts at 0,0, so right and bottom are the width and
    // height.
    d.width = r.right;
    d.height = r.bottom;
    // The result is dropped on purpose: earlier painting must not be mixed into what is taken
    // after the draw.
    platform::carbon::TakeQuickDrawOperations();
    xmldrawrec draw;
    draw.message = xmldrawmsg::kDraw;
    draw.rect = &r;
    draw.entry = &d.entry;
    app.callbacks().dispatch(proc->second, &draw);
    d.drawn = draw.handled != 0;
    d.painted = platform::carbon::TakeQuickDrawOperations();
    out.push_back(std::move(d));
  }
  return out;
}

std::string SwatchText(const std::vector<OwnerDrawing>& drawings) {
  std::string out;
  for (const OwnerDrawing& d : drawings) {
    if (!d.drawn || d.painted.empty()) continue;
    std::string one = "swatch empty";
    for (const auto& op : d.painted) {
      if (op.kind != platform::carbon::QuickDrawOperation::Kind::Paint) continue;
      char hex[8];
      // The high byte of each channel is kept: 0xFFFF, 0x8000, 0 gives #FF8000, which with its
      // null fills hex exactly.
      std::snprintf(hex, sizeof hex, "#%02X%02X%02X", op.colour.red >> 8, op.colour.green >> 8, op.colour.blue >> 8);
      one = std::string("swatch ") + hex;
      break;
    }
    out += (out.empty() ? "" : " ") + one;
  }
  return out;
}

}  // namespace host::dialogs

// xtdocdisplay: the view of a document — its scale, whether it shows its master pages and invisibles, and the
// redraw flag.
#include <algorithm>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

// The host's two special scales (fit in window and the like) and its range of ordinary ones.
constexpr Fixed kSpecialScaleA = 0;
constexpr Fixed kSpecialScaleB = -1;
constexpr Fixed kMinScale = 0x1999;    // 10 %
constexpr Fixed kMaxScale = 0x500000;  // 8000 %

// The classic hosts keep ordinary scales within 10 % to 800 %; fit in window (0) becomes the scale that shows the
// whole page in the document window, and thumbnails (-1) a mode of its own at 12.5 %.
constexpr Fixed kClassicMaxScale = 0x80000;
constexpr Fixed kThumbnailScale = 0x2000;
constexpr int kWindowWidth = 1024, kWindowHeight = 768;

Fixed FitInWindow(const model::Layout& layout) {
  if (layout.page_width <= 0 || layout.page_height <= 0) return fixed::kOne;
  const Fixed across = FixDiv(IntToFixed(kWindowWidth), layout.page_width);
  const Fixed down = FixDiv(IntToFixed(kWindowHeight), layout.page_height);
  return std::clamp(std::min(across, down), kMinScale, kClassicMaxScale);
}

XTResult SetDocScale(DocRef ref, Fixed scale, int16_t, const Rect*) {
  model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) return -50;
  if (!HostApp::Current()->profile().info().modern) {
    layout->display.thumbnails = scale == kSpecialScaleB;
    if (scale == kSpecialScaleA) {
      scale = FitInWindow(*layout);
    } else if (scale == kSpecialScaleB) {
      scale = kThumbnailScale;
    } else {
      scale = std::clamp(scale, kMinScale, kClassicMaxScale);
    }
  } else if (scale != kSpecialScaleA && scale != kSpecialScaleB && (scale < kMinScale || scale > kMaxScale)) {
    return -50;
  }
  layout->display.view_scale = scale;
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

XTResult GetShowMaster(DocRef ref, uint8_t* shown) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || shown == nullptr) return -50;
  *shown = layout->show_masters ? 1 : 0;
  return 0;
}

XTResult GetDocScale(DocRef ref, Fixed* scale) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || scale == nullptr) return -50;
  *scale = layout->display.view_scale;
  return 0;
}

XTResult GetShowInvisibles(DocRef ref, uint8_t* shown) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || shown == nullptr) return -50;
  *shown = layout->display.invisibles_shown ? 1 : 0;
  return 0;
}

XTResult SetShowInvisibles(DocRef ref, uint8_t shown) {
  model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) return -50;
  layout->display.invisibles_shown = shown != 0;
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

XTResult GetRedrawFlag(DocRef ref, uint8_t* on) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || on == nullptr) return -50;
  *on = layout->display.redraw_flag ? 1 : 0;
  return 0;
}

// Every write redraws, also one that leaves the flag as it was.
XTResult SetRedrawFlag(DocRef ref, uint8_t on) {
  model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) return -50;
  layout->display.redraw_flag = on != 0;
  ++layout->display.redraws;
  return 0;
}

// Thumbnails (scale -1) is the one view mode the flag names.
XTResult GetViewModeFlag(uint8_t* on) {
  if (on == nullptr) return -50;
  *on = 0;
  HostApp* app = HostApp::Current();
  const model::Layout* layout = app != nullptr ? app->model().CurrentLayout() : nullptr;
  if (layout == nullptr) return -50;
  *on = layout->display.thumbnails || layout->display.view_scale == kSpecialScaleB ? 1 : 0;
  return 0;
}

}  // namespace

void RegisterDocDisplayCalls(GroupRegistry& groups) {
  groups.implement<xtdocdisplay::GetShowInvisibles>(&GetShowInvisibles);
  groups.implement<xtdocdisplay::SetShowInvisibles>(&SetShowInvisibles);
  groups.implement<xtdocdisplay::GetRedrawFlag>(&GetRedrawFlag);
  groups.implement<xtdocdisplay::SetRedrawFlag>(&SetRedrawFlag);
  groups.implement<xtdocdisplay::SetDocScale>(&SetDocScale);
  groups.implement<xtdocdisplay::GetShowMaster>(&GetShowMaster);
  groups.implement<xtdocdisplay::GetDocScale>(&GetDocScale);
  groups.implement<xtdocdisplay::GetViewModeFlag>(&GetViewModeFlag);
}

}  // namespace host

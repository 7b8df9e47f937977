// The calls behind the classic builds' legacy layout wrappers: making a document window's document current, the
// slop, page-to-spread rectangles, the baseline grid switch and the document window's rectangle.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/legacy_layout.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

// Every document window has this content size; its rectangle starts at (0, 0).
constexpr Rect kDocWindowRect{0, 0, 768, 1024};

// A document window is named by its layout's id (xtdoc 464).
model::Layout* LayoutOfWindow(int16_t window) {
  // Zero and negative numbers name no window and are turned away before the lookup.
  return window > 0 ? App().model().FindLayout(window) : nullptr;
}

// Answers -50 both when the window names no layout and when the model refuses to make that layout
// current.
XTResult SetCurrentDocument(int16_t window) {
  const model::Layout* layout = LayoutOfWindow(window);
  if (layout == nullptr) return -50;
  return App().model().SetCurrentLayout(layout->value) ? 0 : -50;
}

// The document value is resolved by LayoutOfDocValue, not as a window number, and the width is
// left unwritten on failure.
XTResult GetSlopWidth(int32_t value, Fixed* width) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || width == nullptr) return -50;
  *width = layout->slop_width;
  return 0;
}

XTResult GetSlopLength(int32_t value, Fixed* length) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || length == nullptr) return -50;
  *length = layout->slop_length;
  return 0;
}

// Moves the caller's rectangle in place from page to spread coordinates; its size is meant to stay
// the same, as opposite edges get the same offset.
XTResult PageToSpreadRect(int32_t value, const pagenumdata* page, fixedrect* r) {
  const model::Layout* layout = LayoutOfDocValue(value);
  // The page number is checked against the layout before its record is asked for; pages count from
  // 1.
  if (layout == nullptr || page == nullptr || r == nullptr || page->page < 1 || page->page > layout->PageCount()) {
    return -50;
  }
  const model::PageRecord record = App().model().PageNumData(layout->value, page->page);
  const Fixed top = layout->slop_length;
  // The page's left edge is the slop plus one page width for each place before it: slop 72, page
  // width 600 and place 1 give 672. The sum is made in 64 bits and then pinned, because the
  // product could overflow a Fixed.
  const Fixed left = fixed::Pin(int64_t{layout->slop_width} + int64_t{record.place} * layout->page_width);
  r->top = FixAdd(r->top, top);
  r->bottom = FixAdd(r->bottom, top);
  r->left = FixAdd(r->left, left);
  r->right = FixAdd(r->right, left);
  return 0;
}

XTResult GetShowBaselineGrid(DocRef ref, uint8_t* shown) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || shown == nullptr) return -50;
  *shown = layout->display.baseline_grid_shown ? 1 : 0;
  return 0;
}

XTResult SetShowBaselineGrid(DocRef ref, uint8_t shown) {
  model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) return -50;
  // Any non-zero value switches the grid on, and GetShowBaselineGrid then reports it as 1.
  layout->display.baseline_grid_shown = shown != 0;
  App().model().NoteChanged(layout->value);
  return 0;
}

// The window number only has to name a layout; it has no effect on the rectangle.
XTResult GetDocWindowRect(int16_t window, Rect* r) {
  if (LayoutOfWindow(window) == nullptr || r == nullptr) return -50;
  *r = kDocWindowRect;
  return 0;
}

}  // namespace

void RegisterLegacyLayoutCalls(GroupRegistry& groups) {
  groups.implement<xtdoc::SetCurrentDocument>(&SetCurrentDocument);
  groups.implement<xtdocmeasure::GetSlopWidth>(&GetSlopWidth);
  groups.implement<xtdocmeasure::GetSlopLength>(&GetSlopLength);
  groups.implement<xtspread::PageToSpreadRect>(&PageToSpreadRect);
  groups.implement<xtprefs::GetShowBaselineGrid>(&GetShowBaselineGrid);
  groups.implement<xtprefs::SetShowBaselineGrid>(&SetShowBaselineGrid);
  groups.implement<xtscreen::GetDocWindowRect>(&GetDocWindowRect);
}

}  // namespace host

// xtspread: converting spread coordinates to page coordinates, and the number of spreads.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

// The document spread the conversion works in: the current item's, else the current page's.
int ConversionSpread(const model::Model& m, const model::Layout& layout) {
  if (const model::Item* item = m.FindItem(layout.current_item); item != nullptr && !item->spread.master) {
    return item->spread.number;
  }
  const int page = layout.current_page;
  if (page >= 1 && page <= layout.PageCount()) return layout.page_spread[static_cast<std::size_t>(page - 1)];
  return 1;
}

XTResult SpreadToPageRect(int32_t value, fixedrect* r) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || r == nullptr || layout->page_width <= 0) return -50;
  const model::Model& m = HostApp::Current()->model();
  const model::Spread* spread = layout->FindSpread({ConversionSpread(m, *layout), false});
  const int pages = spread != nullptr ? spread->page_count : 1;
  // The page the rectangle's top-left lies on, or the nearest one beside it.
  int64_t place = fixed::FloorDiv(int64_t{r->left} - layout->slop_width, layout->page_width);
  if (place < 0) place = 0;
  if (place > pages - 1) place = pages - 1;
  const Fixed pageTop = layout->slop_length;
  const Fixed pageLeft = fixed::Pin(int64_t{layout->slop_width} + place * layout->page_width);
  r->top = FixSub(r->top, pageTop);
  r->bottom = FixSub(r->bottom, pageTop);
  r->left = FixSub(r->left, pageLeft);
  r->right = FixSub(r->right, pageLeft);
  return 0;
}

XTResult CountSpreads(int32_t value, int16_t* count) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || count == nullptr) return -50;
  *count = static_cast<int16_t>(layout->SpreadCount());
  return 0;
}

}  // namespace

void RegisterSpreadCalls(GroupRegistry& groups) {
  groups.implement<xtspread::SpreadToPageRect>(&SpreadToPageRect);
  groups.implement<xtspread::CountSpreads>(&CountSpreads);
}

}  // namespace host

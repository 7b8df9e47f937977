// xtpage: the page-number record of a page and the number of pages.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

// Pages count from 1 to the layout's page count, both included, and anything else gives -50 with
// the record untouched. The third argument is ignored.
XTResult GetPageNumData(DocRef ref, int16_t page, int16_t, pagenumdata* record) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || record == nullptr || page < 1 || page > layout->PageCount()) return -50;
  const model::PageRecord r = HostApp::Current()->model().PageNumData(layout->value, page);
  // The model's numbers are narrowed to the field widths of the caller's record.
  record->spread = static_cast<int16_t>(r.spread);
  record->place = static_cast<uint16_t>(r.place);
  record->pageAlt = static_cast<int16_t>(r.page_alt);
  record->page = static_cast<int16_t>(r.page);
  return 0;
}

// A null pointer or a value that names no layout gives -50, and no count is written.
XTResult CountPages(int32_t value, int16_t* count) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || count == nullptr) return -50;
  *count = static_cast<int16_t>(layout->PageCount());
  return 0;
}

// Draws nothing itself: it checks the layout and page, then notes the call with the app. A refused
// request leaves no note.
XTResult RedrawPage(int32_t value, int16_t page) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || page < 1 || page > layout->PageCount()) return -50;
  HostApp::Current()->noteCall("xtpage 870");
  return 0;
}

}  // namespace

void RegisterPageCalls(GroupRegistry& groups) {
  groups.implement<xtpage::RedrawPage>(&RedrawPage);
  groups.implement<xtpage::GetPageNumData>(&GetPageNumData);
  groups.implement<xtpage::CountPages>(&CountPages);
}

}  // namespace host

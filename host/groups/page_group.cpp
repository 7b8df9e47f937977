// xtpage: the page-number record of a page.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"

namespace host {

namespace {

XTResult GetPageNumData(DocRef ref, int16_t page, int16_t, pagenumdata* record) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || record == nullptr || page < 1 || page > layout->PageCount()) return -50;
  const model::PageRecord r = HostApp::Current()->model().PageNumData(layout->value, page);
  record->spread = static_cast<int16_t>(r.spread);
  record->place = static_cast<uint16_t>(r.place);
  record->pageAlt = static_cast<int16_t>(r.page_alt);
  record->page = static_cast<int16_t>(r.page);
  return 0;
}

}  // namespace

void RegisterPageCalls(GroupRegistry& groups) { groups.implement<xtpage::GetPageNumData>(&GetPageNumData); }

}  // namespace host

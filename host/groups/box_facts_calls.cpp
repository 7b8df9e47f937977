// xtxtbox facts of one box: its page record and the text naming it. The record copies are in
// xtbox_records_group.cpp.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/box_facts.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult GetBoxPage(boxid box, int32_t, pagenumdata* out) {
  if (out == nullptr) return -50;
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || App().profile().fails("xtxtbox 1799")) return -50;
  const model::PageRecord r = App().model().PageOfItem(box);
  out->spread = static_cast<int16_t>(r.spread);
  out->place = static_cast<uint16_t>(r.place);
  out->pageAlt = static_cast<int16_t>(r.page_alt);
  out->page = static_cast<int16_t>(r.page);
  return 0;
}

// The host names a box by its kind and its name, as its item lists show it.
XTResult GetBoxString(boxid box, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || App().profile().fails("xtxtbox 3006")) return -50;
  const char* kind = item->content == model::Content::kPicture ? "Picture Box"
                     : item->content == model::Content::kText  ? "Text Box"
                                                               : "Box";
  *out = MakeHostString(Utf8ToUtf16(item->name.empty() ? std::string(kind) : std::string(kind) + " " + item->name));
  return 0;
}

}  // namespace

void RegisterBoxFactCalls(GroupRegistry& groups) {
  groups.implement<xtxtbox::GetBoxPage>(&GetBoxPage);
  groups.implement<xtxtbox::GetBoxString>(&GetBoxString);
}

}  // namespace host

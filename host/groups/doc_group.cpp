// xtdoc: the current document, its names, its ruler origins, current page and current item.
#include <limits>
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/box_fitting.h"

namespace host {

namespace {

// Needs a current host, as the pointer is not tested; LayoutOfDocValue and LayoutOfRef make that
// test themselves.
HostApp& App() { return *HostApp::Current(); }

// A layout number above 32767 gives -1 rather than a wrapped id; 40000 would otherwise come out as
// -25536.
int16_t GetCurDocID() {
  const model::DocValue layout = App().model().current_layout();
  if (layout == model::kNoLayout || layout > std::numeric_limits<int16_t>::max()) return -1;
  return static_cast<int16_t>(layout);
}

// With no usable layout, both the id and the result are -1.
XTResult GetCurrentDocument(int16_t* id) {
  if (id == nullptr) return -50;
  *id = GetCurDocID();
  return *id < 0 ? -1 : 0;
}

// There is no error result, so a value that names no layout looks the same as an origin of zero.
fixedpoint GetSpreadOrigin(int32_t value) {
  const model::Layout* layout = LayoutOfDocValue(value);
  return layout != nullptr ? layout->spread_ruler_origin : fixedpoint{};
}

fixedpoint GetPageOrigin(int32_t value) {
  const model::Layout* layout = LayoutOfDocValue(value);
  return layout != nullptr ? layout->page_ruler_origin : fixedpoint{};
}

XTResult GetNudgeDistance(int32_t value, Fixed* distance) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || distance == nullptr) return -50;
  *distance = layout->nudge_distance;
  return 0;
}

// Zero is accepted; a negative distance is refused and leaves the old one in place.
XTResult SetNudgeDistance(int32_t value, Fixed distance) {
  model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || distance < 0) return -50;
  layout->nudge_distance = distance;
  return 0;
}

// Turns the 16-bit id into the tagged value the other calls expect. The test for ids below 1 also
// catches the -1 that GetCurDocID gives for no document.
int32_t GetDocValue(int16_t id) {
  if (id < 1 || App().model().FindLayout(id) == nullptr) {
    App().noteCall("xtdoc 3042 error");
    return 0;
  }
  return DocValueOfLayout(id);
}

XTResult GetCurPage(DocRef ref, int16_t* page) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || page == nullptr) return -50;
  *page = static_cast<int16_t>(layout->current_page);
  return 0;
}

XTResult IsPrintLayout(DocRef ref, uint8_t* print) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || print == nullptr) return -50;
  *print = layout->kind == model::LayoutKind::kPrint ? 1 : 0;
  return 0;
}

// The reference is cleared before the lookup, so a caller that ignores the error holds null and
// not a stale pointer.
XTResult GetDocRef(int32_t value, DocRef* ref) {
  if (ref == nullptr) return -50;
  *ref = nullptr;
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr) {
    App().noteCall("xtdoc 3660 error");
    return -50;
  }
  *ref = RefOfLayout(layout->value);
  return 0;
}

// A reference without a layout gives box 0 and is noted with the host, since the return value has
// no room for an error code.
boxid GetCurBox(DocRef ref) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) {
    App().noteCall("xtdoc 3816 error");
    return 0;
  }
  return App().model().CurrentItem(layout->value);
}

}  // namespace

// Layout 5 becomes 0x44000005. A number above the mask would run into the tag byte, so it gives 0,
// as does no layout.
int32_t DocValueOfLayout(model::DocValue layout) {
  if (layout <= model::kNoLayout || layout > kDocValueMask) return 0;
  return kDocValueTag | layout;
}

// The tag is checked before it is stripped: 0x44000005 finds layout 5, but a bare 5 has no tag and
// gives null.
model::Layout* LayoutOfDocValue(int32_t value) {
  HostApp* app = HostApp::Current();
  if (app == nullptr || (value & ~kDocValueMask) != kDocValueTag) return nullptr;
  return app->model().FindLayout(value & kDocValueMask);
}

// Records are made on first request and never erased, so a reference can still be read after its
// layout is closed. The table is keyed by number alone and serves the whole process, so the same
// number gives the same pointer each time.
DocRef RefOfLayout(model::DocValue layout) {
  static std::unordered_map<model::DocValue, std::unique_ptr<XTDocRefRec>> refs;
  if (layout <= model::kNoLayout) return nullptr;
  // The lookup itself inserts an empty slot for a new number, which the next line fills once.
  auto& slot = refs[layout];
  if (!slot) slot = std::make_unique<XTDocRefRec>(XTDocRefRec{layout});
  return slot.get();
}

// Only the number is kept in a reference; the layout is looked up at each use, so no pointer into
// the model can go stale.
model::Layout* LayoutOfRef(DocRef ref) {
  HostApp* app = HostApp::Current();
  if (app == nullptr || ref == nullptr) return nullptr;
  return app->model().FindLayout(ref->layout);
}

void RegisterDocCalls(GroupRegistry& groups) {
  groups.implement<xtdoc::GetCurDocID>(&GetCurDocID);
  groups.implement<xtdoc::GetSpreadOrigin>(&GetSpreadOrigin);
  groups.implement<xtdoc::GetPageOrigin>(&GetPageOrigin);
  groups.implement<xtdoc::GetDocValue>(&GetDocValue);
  groups.implement<xtdoc::GetNudgeDistance>(&GetNudgeDistance);
  groups.implement<xtdoc::SetNudgeDistance>(&SetNudgeDistance);
  groups.implement<xtdoc::GetCurPage>(&GetCurPage);
  groups.implement<xtdoc::GetDocRef>(&GetDocRef);
  groups.implement<xtdoc::IsPrintLayout>(&IsPrintLayout);
  groups.implement<xtdoc::GetCurrentDocument>(&GetCurrentDocument);
  groups.implement<xtdoc::GetCurBox>(&GetCurBox);
}

}  // namespace host

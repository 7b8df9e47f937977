#include "sdk/glue/LegacyItemWrappers.h"

#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/legacy_item_calls.h"
#include "sdk/glue/xtglue.h"

namespace {

int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()); }

template <class Call>
Fixed DocumentLength() {
  Fixed v = 0;
  if (XTCall<Call>(CurrentDocValue(), &v) != 0) return 0;
  return v;
}

}  // namespace

XTHandle boxesingroup(boxid box, int32_t* count) {
  int32_t n = 0;
  XTHandle h = XTCall<xtgroup::GetGroupMembers>(box, &n);
  if (count != nullptr) *count = h != nullptr ? n : 0;
  return h;
}

void recalcgpbox(boxid box, int32_t flag) { XTCall<xtgroup::RecalcGroupBounds>(box, flag); }

Fixed xtget_docpagewidth() { return DocumentLength<xtdocmeasure::GetPageWidth>(); }
Fixed xtget_docpagelength() { return DocumentLength<xtdocmeasure::GetPageHeight>(); }
Fixed xtget_slopwidth() { return DocumentLength<xtdocmeasure::GetSlopWidth>(); }
Fixed xtget_sloplength() { return DocumentLength<xtdocmeasure::GetSlopLength>(); }

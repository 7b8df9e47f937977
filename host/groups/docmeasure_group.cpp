// xtdocmeasure: the page size of a layout.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

// Takes the tagged document value, not the 16-bit id, which would find no layout. On -50 the width
// is left unwritten.
XTResult GetPageWidth(int32_t value, Fixed* width) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || width == nullptr) return -50;
  *width = layout->page_width;
  return 0;
}

// Fails on the same terms as GetPageWidth, so a caller must check each result before using the
// pair.
XTResult GetPageHeight(int32_t value, Fixed* height) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || height == nullptr) return -50;
  *height = layout->page_height;
  return 0;
}

}  // namespace

void RegisterDocMeasureCalls(GroupRegistry& groups) {
  groups.implement<xtdocmeasure::GetPageWidth>(&GetPageWidth);
  groups.implement<xtdocmeasure::GetPageHeight>(&GetPageHeight);
}

}  // namespace host

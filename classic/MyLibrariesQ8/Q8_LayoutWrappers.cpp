/*
 * Looks up the current document at each call and passes it to the host's page, measure and guide
 * calls, so a switch through setdoc takes effect from the next wrapper on. The guide wrappers keep
 * the classic argument order and rearrange it for the host. A guide list goes into the caller's
 * handle through xtGetAllGuides, and GuideRecordsIn and GuideRecordAt then read it from the
 * handle's size and bytes alone.
 */
#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"

#include <cstring>

#include "sdk/calls/box_fitting.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/legacy_layout.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"

namespace {

int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()); }

// The ref starts as null and stays so when the host does not fill it in, which the display getters
// below test for.
DocRef CurrentDocRef() {
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(CurrentDocValue(), &ref);
  return ref;
}

XTResult Passed(XTResult r) { return XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r)); }

}  // namespace

void setdoc(int16_t window) { XTCall<xtdoc::SetCurrentDocument>(window); }

XTResult xtseq2page(int16_t sequence, pagenumdata* record) {
  return XTCall<xtpage::GetPageNumData>(CurrentDocRef(), sequence, int16_t{0}, record);
}

// The record is accepted but unused: this host call takes only the document and the rectangle,
// while the opposite conversion does pass the page.
XTResult sprdfrect2page(fixedrect* r, const pagenumdata*) {
  return XTCall<xtspread::SpreadToPageRect>(CurrentDocValue(), r);
}

XTResult pagefrect2sprd(fixedrect* r, const pagenumdata* page) {
  return XTCall<xtspread::PageToSpreadRect>(CurrentDocValue(), page, r);
}

bool xtget_showmaster() {
  uint8_t shown = 0;
  // Without a document ref the host is not asked and the answer is false.
  if (DocRef ref = CurrentDocRef()) XTCall<xtdocdisplay::GetShowMaster>(ref, &shown);
  return shown != 0;
}

bool xtget_docshowguides() {
  uint8_t shown = 0;
  if (DocRef ref = CurrentDocRef()) XTCall<xtprefs::GetShowGuides>(ref, &shown);
  return shown != 0;
}

Fixed xtget_docpagewidth() {
  Fixed width = 0;
  XTCall<xtdocmeasure::GetPageWidth>(CurrentDocValue(), &width);
  return width;
}

Fixed xtget_docpagelength() {
  Fixed length = 0;
  XTCall<xtdocmeasure::GetPageHeight>(CurrentDocValue(), &length);
  return length;
}

Fixed xtget_slopwidth() {
  Fixed width = 0;
  XTCall<xtdocmeasure::GetSlopWidth>(CurrentDocValue(), &width);
  return width;
}

Fixed xtget_sloplength() {
  Fixed length = 0;
  XTCall<xtdocmeasure::GetSlopLength>(CurrentDocValue(), &length);
  return length;
}

// Callers give the direction first and the host takes the number first. Both are int16_t, so the
// compiler would not notice a swap. A host error gives 0, the same as no guides.
int16_t xtCountGuides(int16_t direction, int16_t number, int16_t kind) {
  int16_t count = 0;
  if (Passed(XTCall<xtguide::CountGuides>(CurrentDocValue(), number, direction, kind, &count)) != 0) return 0;
  return count;
}

XTResult xtGetAllGuides(int16_t kind, int16_t number, XTHandle handle) {
  return Passed(XTCall<xtguide::GetAllGuides>(CurrentDocValue(), number, kind, handle));
}

XTResult xtDelGuideByIndex(int16_t direction, int16_t number, int16_t index, int16_t kind) {
  return Passed(XTCall<xtguide::DelGuideByIndex>(CurrentDocValue(), number, direction, index, kind));
}

XTResult xtAddGuide(int16_t direction, int16_t number, const guidelinerec* record, int16_t kind) {
  return Passed(XTCall<xtguide::AddGuide>(CurrentDocValue(), number, direction, kind, record));
}

// Drops the leading word and forwards to the four-argument form. The overloads differ only in
// their argument count.
XTResult xtAddGuide(int16_t, int16_t direction, int16_t number, const guidelinerec* record, int16_t kind) {
  return xtAddGuide(direction, number, record, kind);
}

XTResult xtSetGuideByIndex(int16_t direction, int16_t number, int16_t index, const guidelinerec* record,
                           int16_t kind) {
  // The host takes the index and kind before the record here, while the wrapper takes the kind
  // last.
  return Passed(XTCall<xtguide::SetGuideByIndex>(CurrentDocValue(), number, direction, index, kind, record));
}

int32_t GuideRecordsIn(XTHandle handle) {
  if (handle == nullptr) return 0;
  const int32_t size = XTCall<xtmemory::GetHandleSize>(handle);
  const int32_t header = static_cast<int32_t>(sizeof(classicguidelisthdr));
  if (size < header) return 0;
  // The division rounds down, so a partial record at the end is not counted: 100 bytes less the
  // 8-byte header leave 92, which gives 2 records of 40 bytes.
  return (size - header) / static_cast<int32_t>(sizeof(guidelinerec));
}

bool GuideRecordAt(XTHandle handle, int32_t index, guidelinerec* record) {
  if (record == nullptr || index < 0 || index >= GuideRecordsIn(handle)) return false;
  const uint8_t* data = XTCall<xtmemory::HandleData>(handle);
  if (data == nullptr) return false;
  // Record 1 starts at byte 8 + 40 = 48. The bounds test above keeps the copy inside the handle,
  // and copying bytes asks no alignment of the handle's data.
  std::memcpy(record, data + sizeof(classicguidelisthdr) + static_cast<std::size_t>(index) * sizeof *record,
              sizeof *record);
  return true;
}

/*
 * Bundles the host calls that one request needs. RefOf turns a document value into the DocRef some
 * calls take, and CurrentDocValue finds the value for wrappers that name no document. Some
 * wrappers return the host's result untouched, others send it through PassDocResult or
 * PassItemResult first, and a few return what the host wrote.
 */
#include "modern/HostWrappers.h"

#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/pictures.h"
#include "sdk/glue/xtglue.h"

namespace {

#if TALLISK_DOC_WRAPPERS
DocRef RefOf(int32_t docValue) {
  // Stays null when the host supplies no reference, and the wrappers pass it on without checking.
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(docValue, &ref);
  return ref;
}

// The current document's value, from an id that starts at -1.
int32_t CurrentDocValue() {
  int16_t id = -1;
  id = XTCall<xtdoc::GetCurDocID>();
  return XTCall<xtdoc::GetDocValue>(id);
}
#endif

}  // namespace

#if TALLISK_DOC_WRAPPERS
#if TALLISK_HOST_VERSION == 9
void XTGetPageNumData(int32_t docValue, int16_t page, pagenumdata* record) {
  XTCall<xtpage::GetPageNumData>(RefOf(docValue), page, int16_t{0}, record);
}
#else
void XTGetPageNumData(int32_t docValue, int16_t page, int16_t extra, pagenumdata* record) {
  XTCall<xtpage::GetPageNumData>(RefOf(docValue), page, extra, record);
}
#endif

XTResult XTGetShowMaster(int32_t docValue, uint8_t* shown) {
  // The raw result is returned, and GetDocStatus takes 0 as success before it uses the value.
  return XTCall<xtdocdisplay::GetShowMaster>(RefOf(docValue), shown);
}

int16_t xtget_dochvmeasure(uint8_t* horizontal, uint8_t* vertical) {
  const XTResult r = XTCall<xtprefs::GetDocHVMeasure>(CurrentDocValue(), horizontal, vertical);
  return XTCall<xtutility::PassDocResult>(r);
}

int16_t xtset_dochvmeasure(uint8_t horizontal, uint8_t vertical) {
  const XTResult r = XTCall<xtprefs::SetDocHVMeasure>(CurrentDocValue(), horizontal, vertical);
  return XTCall<xtutility::PassDocResult>(r);
}
#endif

#if TALLISK_ALL_WRAPPERS
// Callers must not touch the record, or a view onto it, after this call.
XTResult disposextbox(BOX* record, int16_t flag) { return XTCall<xtxtbox::DisposeBox>(record, flag); }

int16_t xtget_docspreadruler(uint8_t* on) {
  const XTResult r = XTCall<xtprefs::GetDocSpreadRuler>(CurrentDocValue(), on);
  return XTCall<xtutility::PassDocResult>(r);
}

int16_t xtgetlos(const boxid* box, int32_t* firstOffset, int16_t flag, fixedpoint* origin, XTHandle lines) {
  const XTResult r = XTCall<xtgetsettext::GetLineList>(box, firstOffset, flag, origin, lines);
  return XTCall<xtutility::PassItemResult>(r);
}

uint8_t gotobox(boxid box) {
  uint8_t shown = 0;
  // The document is looked up from the box itself, so the box need not belong to the current one.
  const int32_t docValue = XTCall<xtxtbox::GetBoxDocValue>(box);
  // The call's own result is dropped; shown starts at 0, so a failure that writes nothing reads as
  // not shown.
  XTCall<xtbox::ShowBox>(RefOf(docValue), box, int32_t{0}, &shown);
  return shown;
}

XTResult XTGetCurPage(int32_t docValue, int16_t* page) { return XTCall<xtdoc::GetCurPage>(RefOf(docValue), page); }

void XTSetDocScale(int32_t docValue, Fixed scale, int16_t mode, const Rect* rect) {
  XTCall<xtdocdisplay::SetDocScale>(RefOf(docValue), scale, mode, rect);
}

void XTGetDocScale(int32_t docValue, Fixed* scale) { XTCall<xtdocdisplay::GetDocScale>(RefOf(docValue), scale); }

int16_t reimportpic(boxid box, uint8_t flag) {
  const XTResult r = XTCall<xtpicture::ReimportPicture>(box, flag);
  return XTCall<xtutility::PassItemResult>(r);
}

int32_t XEGetPrevVisCharOffset(XTTextHandle text, int32_t offset) {
  // -1 can never be a real offset, so it marks an answer the host did not give. Callers have to
  // test for it before reading a character there.
  int32_t out = -1;
  XTCall<xthidden::GetVisibleOffset>(text, offset, int16_t{0}, int32_t{0}, &out);
  return out;
}

int32_t XEGetNextVisCharOffset(XTTextHandle text, int32_t offset) {
  int32_t out = -1;
  // The 1 asks for the following offset, where the wrapper above passes 0 for the preceding one;
  // the calls are otherwise the same.
  XTCall<xthidden::GetVisibleOffset>(text, offset, int16_t{1}, int32_t{0}, &out);
  return out;
}
#endif

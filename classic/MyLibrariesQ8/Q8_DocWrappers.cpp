/*
 * Reads and sets the measure codes of the current document and converts between local strings and
 * Fixed lengths. The two document wrappers look the document up anew at each call and hand the
 * host's result through PassDocResult. The two text conversions each use one host string and
 * release it before they return.
 */
#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

// The current document's value; the id starts at -1 so that no document reaches the host as one it refuses.
int32_t CurrentDocValue() {
  int16_t id = -1;
  id = XTCall<xtdoc::GetCurDocID>();
  return XTCall<xtdoc::GetDocValue>(id);
}

}  // namespace

int16_t xtget_dochvmeasure(uint8_t* horizontal, uint8_t* vertical) {
  const XTResult r = XTCall<xtprefs::GetDocHVMeasure>(CurrentDocValue(), horizontal, vertical);
  return XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r));
}

int16_t xtset_dochvmeasure(uint8_t horizontal, uint8_t vertical) {
  const XTResult r = XTCall<xtprefs::SetDocHVMeasure>(CurrentDocValue(), horizontal, vertical);
  return XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r));
}

// A return of 0 stands for a real zero length as well as for a text that did not parse, so a
// caller cannot tell the two apart.
Fixed str2valbufEX(const Str255& text, int16_t unit) {
  Fixed value = 0;
  QXStringRef s = HostStringOf(text);
  if (s == nullptr) return 0;
  uint8_t ok = 0;
  XTCall<xtnumstr::MeasureTextToFixed>(s, &value, unit, int32_t{0}, int32_t{0}, &ok);
  XTCall<qxstring::Release>(s);
  return ok != 0 ? value : 0;
}

void val2strbufEX(Fixed value, int16_t unit, Str255& text) {
  text[0] = 0;
  QXStringRef s = nullptr;
  uint8_t ok = 0;
  if (XTCall<xtnumstr::FixedToMeasureText>(value, &s, unit, int32_t{0}, &ok) == 0 && ok != 0) {
    GetLocalStringFromQXStringRef(s, text);
  }
  // The release stands outside the success test, so a string handed back along with an error or a
  // clear flag is not leaked.
  if (s != nullptr) XTCall<qxstring::Release>(s);
}

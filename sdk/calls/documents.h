// Documents (layouts), their display and preferences, projects, pages and the result pass-through calls.
//
// A document has three names: its 16-bit id (xtdoc 462, negative when none), its 32-bit document value
// (xtdoc 3042 of the id) and its reference DocRef (xtdoc 3660 of the value). Calls say which one they take.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/geometry.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The host's reference to a document, from xtdoc 3660; null when none. Owned by the host.
struct XTDocRefRec;
using DocRef = const XTDocRefRec*;

// A page-number record: four 16-bit words.
struct pagenumdata {
  int16_t spread = 0;  // +0 the spread of the page
  uint16_t place = 0;  // +2 the page's place in its spread, from 0
  int16_t pageAlt = 0; // +4 the spread's first page
  int16_t page = 0;    // +6 the page's sequence number
};
static_assert(sizeof(pagenumdata) == 8 && offsetof(pagenumdata, place) == 2 && offsetof(pagenumdata, pageAlt) == 4 &&
              offsetof(pagenumdata, page) == 6);

namespace xtdoc {
// The current document's id; negative when no document is open.
XT_HOSTCALL(xtdoc, 462, GetCurDocID, int16_t, ())
// The spread ruler's zero point of the document (value), in record coordinates.
XT_HOSTCALL(xtdoc, 494, GetSpreadOrigin, fixedpoint, (int32_t))
// The page ruler's zero point of the document (value), in page coordinates.
XT_HOSTCALL(xtdoc, 496, GetPageOrigin, fixedpoint, (int32_t))
// The document value of a document id; 0 (no document) for a negative or unknown id.
XT_HOSTCALL(xtdoc, 3042, GetDocValue, int32_t, (int16_t))
// The current page's sequence number (1 ... page count).
XT_HOSTCALL(xtdoc, 3563, GetCurPage, XTResult, (DocRef, int16_t*))
// The reference of a document value; non-zero and a null reference for a value that names no document.
XT_HOSTCALL(xtdoc, 3660, GetDocRef, XTResult, (int32_t, DocRef*))
// The document is a print layout (1), not a web or interactive one (0); -50 for no such document. The legacy
// wrapper IsPrintDoc reads it (sdk/glue/LegacyDocWrappers.h).
XT_HOSTCALL(xtdoc, 3664, IsPrintLayout, XTResult, (DocRef, uint8_t*))
// The document's current item (the selection group while several items are selected); 0 when none.
XT_HOSTCALL(xtdoc, 3816, GetCurBox, boxid, (DocRef))
// The document's own distance the arrow keys move an item by (host 8 and older), and setting it; -50 for no such
// document or a negative distance.
XT_HOSTCALL(xtdoc, 2227, GetNudgeDistance, XTResult, (int32_t, Fixed*))
XT_HOSTCALL(xtdoc, 2228, SetNudgeDistance, XTResult, (int32_t, Fixed))
}  // namespace xtdoc

namespace xtdocdisplay {
// Sets the view scale (1.0 = 100 %; 0 and -1 are the host's two special scales) with a mode and an optional
// rectangle (the callers pass mode 4 and none).
XT_HOSTCALL(xtdocdisplay, 513, SetDocScale, XTResult, (DocRef, Fixed, int16_t, const Rect*))
// Whether the document shows its master pages.
XT_HOSTCALL(xtdocdisplay, 3543, GetShowMaster, XTResult, (DocRef, uint8_t*))
// The view scale.
XT_HOSTCALL(xtdocdisplay, 3552, GetDocScale, XTResult, (DocRef, Fixed*))
// The view's mode flag of the current document: set while it shows thumbnails (scale -1).
XT_HOSTCALL(xtdocdisplay, 3540, GetViewModeFlag, XTResult, (uint8_t*))
}  // namespace xtdocdisplay

namespace xtprefs {
// The document's (value) horizontal and vertical measurement codes.
XT_HOSTCALL(xtprefs, 919, GetDocHVMeasure, XTResult, (int32_t, uint8_t*, uint8_t*))
// Sets both codes; refused (non-zero, nothing changed) for a code outside 0-11 or no document.
XT_HOSTCALL(xtprefs, 920, SetDocHVMeasure, XTResult, (int32_t, uint8_t, uint8_t))
// Whether positions are measured from the spread's origin rather than the page's.
XT_HOSTCALL(xtprefs, 958, GetDocSpreadRuler, XTResult, (int32_t, uint8_t*))
}  // namespace xtprefs

namespace xtproject {
// The current project's id; -1 when none.
XT_HOSTCALL(xtproject, 3081, GetCurProjectID, XTResult, (int32_t*))
// The project's name as a new host string the caller releases; null when there is no such project.
XT_HOSTCALL(xtproject, 3082, GetProjectName, QXStringRef, (int32_t))
// The layout's (value) name as a new host string the caller releases; null when there is no such layout.
XT_HOSTCALL(xtproject, 3141, GetLayoutName, QXStringRef, (int32_t))
}  // namespace xtproject

namespace xtpage {
// The page-number record of a page sequence number (the extra argument is ignored).
XT_HOSTCALL(xtpage, 3594, GetPageNumData, XTResult, (DocRef, int16_t, int16_t, pagenumdata*))
}  // namespace xtpage

namespace xtutility {
// Hand a wrapper's last result through; the wrapper returns the answer (the argument, unchanged).
XT_HOSTCALL(xtutility, 3184, PassDocResult, int16_t, (int16_t))
XT_HOSTCALL(xtutility, 3186, PassItemResult, int16_t, (int16_t))
}  // namespace xtutility

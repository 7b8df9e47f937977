// Calls behind the host's legacy layout wrappers of the classic builds (setdoc, pagefrect2sprd, the slop and the
// baseline grid switches) and the document window's rectangle.
#pragma once

#include <cstdint>

#include "sdk/calls/documents.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtdoc {
// Makes the document of the window (as xtdoc 464 names it) current; non-zero for a window with no document.
XT_HOSTCALL(xtdoc, 465, SetCurrentDocument, XTResult, (int16_t))
}  // namespace xtdoc

namespace xtdocmeasure {
// The pasteboard beside the pages (slop width) and above and below them (slop length) of the document (value).
XT_HOSTCALL(xtdocmeasure, 521, GetSlopWidth, XTResult, (int32_t, Fixed*))
XT_HOSTCALL(xtdocmeasure, 522, GetSlopLength, XTResult, (int32_t, Fixed*))
}  // namespace xtdocmeasure

namespace xtspread {
// Converts a rectangle in place from page coordinates of the page-number record's page to spread coordinates of
// the document (value): adds that page's top-left, the inverse of 1312.
XT_HOSTCALL(xtspread, 1314, PageToSpreadRect, XTResult, (int32_t, const pagenumdata*, fixedrect*))
}  // namespace xtspread

namespace xtprefs {
// Baseline grid shown, of the document (reference): write 3567, read 3568.
XT_HOSTCALL(xtprefs, 3567, SetShowBaselineGrid, XTResult, (DocRef, uint8_t))
XT_HOSTCALL(xtprefs, 3568, GetShowBaselineGrid, XTResult, (DocRef, uint8_t*))
}  // namespace xtprefs

namespace xtscreen {
// The rectangle of a document window (as xtdoc 464 names it), in the window's own coordinates.
XT_HOSTCALL(xtscreen, 1183, GetDocWindowRect, XTResult, (int16_t, Rect*))
}  // namespace xtscreen

// The facts and view switches of a layout and its project that the Document tab shows and changes: page count and
// size, spread count, the versions a project and a layout were made with, the project's file, renaming, guides
// shown, trim view, invisibles and the redraw flag.
#pragma once

#include <cstdint>

#include "sdk/calls/documents.h"
#include "sdk/calls/files.h"
#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtpage {
// The number of document pages of the document (value).
XT_HOSTCALL(xtpage, 867, CountPages, XTResult, (int32_t, int16_t*))
}  // namespace xtpage

namespace xtspread {
// The number of document spreads of the document (value).
XT_HOSTCALL(xtspread, 1305, CountSpreads, XTResult, (int32_t, int16_t*))
// The pages of a spread (document value, spread, &handle): one 16-bit entry per page; the caller disposes it.
XT_HOSTCALL(xtspread, 1313, GetSpreadPages, XTResult, (int32_t, int16_t, XTHandle*))
}  // namespace xtspread

namespace xtdocmeasure {
// The page width and height of the document (value).
XT_HOSTCALL(xtdocmeasure, 519, GetPageWidth, XTResult, (int32_t, Fixed*))
XT_HOSTCALL(xtdocmeasure, 520, GetPageHeight, XTResult, (int32_t, Fixed*))
}  // namespace xtdocmeasure

namespace xttext {
// The host version the layout (document value) was made with, as 0xMM00 (0xC00 for 2016, 0xA00 for 10).
XT_HOSTCALL(xttext, 1411, GetLayoutCreationVersion, XTResult, (int32_t, int16_t*))
}  // namespace xttext

namespace xtproject {
// Renames the layout (document value); refused (non-zero, nothing changed) for an empty name or the name of
// another layout of the project.
XT_HOSTCALL(xtproject, 3142, SetLayoutName, XTResult, (int32_t, QXStringRef))
// The project's file into the reference (project, reference, reference, out has-file, out saved, out read-only);
// non-zero for no such project.
XT_HOSTCALL(xtproject, 3367, GetProjectFile, XTResult, (int32_t, XTFileRef, XTFileRef, uint8_t*, uint8_t*, uint8_t*))
// The version code of the host the project was made with: 74 host 10, 75 host 2015, 76 host 2016, -1 layouts of
// mixed versions.
XT_HOSTCALL(xtproject, 3370, GetProjectVersion, XTResult, (int32_t, int16_t*))
}  // namespace xtproject

namespace xtprefs {
// Guides shown, of the document (reference): write 3566, read 3569.
XT_HOSTCALL(xtprefs, 3566, SetShowGuides, XTResult, (DocRef, uint8_t))
XT_HOSTCALL(xtprefs, 3569, GetShowGuides, XTResult, (DocRef, uint8_t*))
// Greek pictures of the current document, a pair only the host-6 host has: write 3571, read 3570.
XT_HOSTCALL(xtprefs, 3570, GetGreekPictures, XTResult, (uint8_t*))
XT_HOSTCALL(xtprefs, 3571, SetGreekPictures, XTResult, (uint8_t))
// Trim view: read 5826, write 5827.
XT_HOSTCALL(xtprefs, 5826, GetTrimView, XTResult, (DocRef, uint8_t*))
XT_HOSTCALL(xtprefs, 5827, SetTrimView, XTResult, (DocRef, uint8_t))
}  // namespace xtprefs

namespace xtdocdisplay {
// Invisibles shown: read 3541, write 3591.
XT_HOSTCALL(xtdocdisplay, 3541, GetShowInvisibles, XTResult, (DocRef, uint8_t*))
XT_HOSTCALL(xtdocdisplay, 3591, SetShowInvisibles, XTResult, (DocRef, uint8_t))
// A display flag with no meaning of its own: every write of it redraws the layout.
XT_HOSTCALL(xtdocdisplay, 3549, GetRedrawFlag, XTResult, (DocRef, uint8_t*))
XT_HOSTCALL(xtdocdisplay, 3550, SetRedrawFlag, XTResult, (DocRef, uint8_t))
}  // namespace xtdocdisplay

namespace xtwap {
// Brings the host's windows up to date (host 10, after scale changes and redraws); recorded, no other effect.
XT_HOSTCALL(xtwap, 1464, UpdateWindows, XTResult, ())
// The classic hosts' window update after a slider move; recorded.
XT_HOSTCALL(xtwap, 1469, UpdateWindowsClassic, XTResult, ())
// Redraws a document window (the value of xtdoc 464); recorded and counted.
XT_HOSTCALL(xtwap, 1482, RedrawDocumentWindow, XTResult, (int16_t))
}  // namespace xtwap

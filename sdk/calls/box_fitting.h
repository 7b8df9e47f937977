// Calls of box fitting: the current document, a page's redraw, and a one-byte document preference that the text
// resize clears while it runs.
#pragma once

#include <cstdint>

#include "sdk/calls/text.h"
#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtdoc {
// The current document's id into the out value.
XT_HOSTCALL(xtdoc, 464, GetCurrentDocument, XTResult, (int16_t*))
}  // namespace xtdoc

namespace xtpage {
// Redraws a page of the document (value, page sequence number).
XT_HOSTCALL(xtpage, 870, RedrawPage, XTResult, (int32_t, int16_t))
}  // namespace xtpage

// A story's character-style table as xtgetsettext hands it out (call 3128). Owned by the host.
struct XTStyleTableRec;
using XTStyleTable = XTStyleTableRec*;

// One style's character attributes (xtgetsettext 704): the 112-byte block, the point size a Fixed at byte 4.
struct xtcharattribs {
  uint8_t bytes[112];
};
inline constexpr int kCharAttribSize = 4;
// Character attribute numbers of xtgetsettext 3094.
inline constexpr int16_t kCharAttributeSize = 3;

namespace xtprefs {
// A one-byte preference of the document (value) that the text resize clears while it runs.
XT_HOSTCALL(xtprefs, 950, GetTextFitPref, XTResult, (int32_t, uint8_t*))
XT_HOSTCALL(xtprefs, 951, SetTextFitPref, XTResult, (int32_t, uint8_t))
}  // namespace xtprefs

namespace xtgetsettext {
// The story's style runs: a count and a new handle of {i32 style index, i32 length} records the caller disposes.
XT_HOSTCALL(xtgetsettext, 3095, GetStyleRuns, XTResult, (XTTextHandle, int32_t*, XTHandle*))
// The story's character-style table, as it stands at the call.
XT_HOSTCALL(xtgetsettext, 3128, GetStyleTable, XTResult, (XTTextHandle, XTStyleTable*))
// The character attributes of one style of a table.
XT_HOSTCALL(xtgetsettext, 704, GetCharStyle, XTResult, (XTStyleTable, int32_t, xtcharattribs*))
// Sets a character attribute of the current selection (attribute, value, 0); non-zero: refused.
XT_HOSTCALL(xtgetsettext, 3094, SetCharAttribute, XTResult, (int16_t, Fixed, int32_t))
}  // namespace xtgetsettext

// Text calls of the wrappers: a text box's composed lines (xtgetsettext 2828) and the visible offsets of a story
// (xthidden 3423).
#pragma once

#include <cstdint>

#include "sdk/byte_record.h"
#include "sdk/geometry.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// A story as the text calls hand it out ("text handle"). Owned by the host.
struct XTTextRec;
using XTTextHandle = XTTextRec*;

// One 76-byte composed-line record; the last record of a list is its end record.
namespace losrec {
inline constexpr int kSize = 76;
inline constexpr int kOffset = 0;     // i32 line start relative to the box's first character; end record: box end
inline constexpr int kLength = 4;     // i32 characters in the line
inline constexpr int kTop = 8;        // Fixed, from the box's top
inline constexpr int kHeight = 12;    // Fixed
inline constexpr int kLeft = 16;      // Fixed, from the box's left
inline constexpr int kWidth = 20;     // Fixed
inline constexpr int kFlags = 32;     // u32, bit 0: the line ends a paragraph
inline constexpr int kFit = 36;       // end record: kOverflow, kRoomToSpare or another value
inline constexpr int kBaseline = 60;  // Fixed, from the box's top
inline constexpr int32_t kOverflow = 0x7CCCCCCC;
inline constexpr int32_t kRoomToSpare = 0x7DDDDDDD;
}  // namespace losrec

namespace xtgetsettext {
// The box's composed lines into the handle (76-byte records, an end record last), its first character's offset in
// the story and its text origin (spread coordinates). The flag is ignored.
XT_HOSTCALL(xtgetsettext, 2828, GetLineList, XTResult, (const boxid*, int32_t*, int16_t, fixedpoint*, XTHandle))
}  // namespace xtgetsettext

namespace xthidden {
// The next (direction 1) or previous (0) visible offset of the story into the out value; at the story's end (or
// its start, going back) the out value is left as it was.
XT_HOSTCALL(xthidden, 3423, GetVisibleOffset, XTResult, (XTTextHandle, int32_t, int16_t, int32_t, int32_t*))
}  // namespace xthidden

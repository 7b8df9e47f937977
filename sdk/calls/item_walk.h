// The item walk: the items of one spread in the host's order (back to front; a group then its members, a table then
// its cells row by row, a drop shadow right after its caster), whether an item still exists, and the last master
// spread. The walk of one spread ends after its last item; a caller that walks a layout goes on with the next
// spread's first item.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtbox {
// The first item of a spread (document value, spread, 0, &box): a document spread, or a master spread while the
// layout shows its master pages; 0 for an empty spread, and 0 with a non-zero result for an unknown one.
XT_HOSTCALL(xtbox, 194, FirstBoxOfSpread, XTResult, (int32_t, int16_t, int32_t, boxid*))
// The item after the box in its spread's walk (box, 0); 0 after the spread's last item or for an unknown box.
XT_HOSTCALL(xtbox, 196, NextBoxInSpread, boxid, (boxid, int32_t))
// Non-zero while the box is an item of an open layout; 0 once it is deleted (ids are never reused).
XT_HOSTCALL(xtbox, 213, IsValidBox, uint8_t, (boxid))
}  // namespace xtbox

namespace xtmaster {
// The number of the document's (value) last master spread; the user's masters are 3 ... that number.
XT_HOSTCALL(xtmaster, 810, GetLastMasterSpread, XTResult, (int32_t, int16_t*))
}  // namespace xtmaster

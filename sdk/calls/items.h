// Items: box-record copies (xtxtbox), the item tests of xtinfo and bringing an item into view (xtbox).
#pragma once

#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/calls/documents.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxtbox {
// The document value of the item's layout; 0 for an unknown item.
XT_HOSTCALL(xtxtbox, 2973, GetBoxDocValue, int32_t, (boxid))
// A copy of the item's record (0, box, 0); null for an unknown item. The caller disposes of it with 3009.
XT_HOSTCALL(xtxtbox, 3008, CopyBox, BOX*, (int32_t, boxid, int32_t))
// Disposes of a copy (record, 1), with the shape data it names.
XT_HOSTCALL(xtxtbox, 3009, DisposeBox, XTResult, (BOX*, int16_t))
// Moves the item by (dh, dv) (the last argument 1); nothing needs storing afterwards.
XT_HOSTCALL(xtxtbox, 1804, MoveBox, XTResult, (boxid, Fixed, Fixed, int32_t))
// Stores a record into the item (record, box, 0, flag: 1 final, 0 intermediate); 0 accepted, 1 refused.
XT_HOSTCALL(xtxtbox, 3010, StoreBox, XTResult, (BOX*, boxid, int32_t, int16_t))
}  // namespace xtxtbox

namespace xtgroup {
// Recomputes a group's bounds from its members (the last argument 1) after they moved.
XT_HOSTCALL(xtgroup, 712, RecalcGroupBounds, XTResult, (boxid, int32_t))
}  // namespace xtgroup

namespace xtinfo {
// Non-zero (low byte) when the item is a group: several items selected, or a real group.
XT_HOSTCALL(xtinfo, 764, IsGroupOrSelection, uint8_t, (boxid))
}  // namespace xtinfo

namespace xtbox {
// Selects the item, makes its page current and scrolls to it, writing 1; writes nothing when it cannot be shown.
XT_HOSTCALL(xtbox, 3551, ShowBox, XTResult, (DocRef, boxid, int32_t, uint8_t*))
// Wraps the item's text anew around the items behind it (item, 2, 1), after one of them changed its runaround.
XT_HOSTCALL(xtbox, 189, RewrapItem, XTResult, (boxid, int32_t, int32_t))
}  // namespace xtbox

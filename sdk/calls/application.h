// xtapplication: application state; xterror: the host's error reporter; xtxrm: resource sets.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

struct EventRecord;
struct XTMenuRec;

namespace xtapplication {
// The classic host's current event record, changed in place by the caller; kind 0 when no event is pending.
XT_HOSTCALL(xtapplication, 141, GetCurrentEvent, EventRecord*, ())
// 1 while the application quits (during the close message it sends then), else 0.
XT_HOSTCALL(xtapplication, 142, IsQuitting, uint8_t, ())
// The host's 16-bit language id.
XT_HOSTCALL(xtapplication, 144, GetLanguage, int16_t, ())
// The tool mode: 0 item tool, 1 text content tool, 16 picture content tool, others other tools.
XT_HOSTCALL(xtapplication, 151, GetToolMode, uint8_t, ())
}  // namespace xtapplication

namespace xterror {
// Reports a result to the user in the host's words; 0 shows nothing.
XT_HOSTCALL(xterror, 539, ReportResult, void, (int16_t))
}  // namespace xterror

namespace xtxrm {
// Opens the XTension's resource set by bundle identifier (identifier, 1, &handle).
XT_HOSTCALL(xtxrm, 3373, OpenResourceSet, XTResult, (QXStringRef, int32_t, XTHandle*))
// Closes a resource set opened by 3373.
XT_HOSTCALL(xtxrm, 3374, CloseResourceSet, XTResult, (XTHandle))
// Adds a string table or nib to the set (handle, name, 0).
XT_HOSTCALL(xtxrm, 3377, AddResource, XTResult, (XTHandle, QXStringRef, int32_t))
// Releases a menu loaded by 3615.
XT_HOSTCALL(xtxrm, 3387, ReleaseNibMenu, XTResult, (XTMenuRec*))
// Loads a menu from the set's nib (set, menu id, &menu); none: the out value is null and the answer non-zero.
XT_HOSTCALL(xtxrm, 3615, LoadNibMenu, XTResult, (XTHandle, int32_t, XTMenuRec**))
// String `index` of string table `table` of the set (table 26400, index, set, &text): a new host string.
// An index the table lacks answers non-zero and null.
XT_HOSTCALL(xtxrm, 5043, GetTableString, XTResult, (int32_t, int32_t, XTHandle, QXStringRef*))
}  // namespace xtxrm

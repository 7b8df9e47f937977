// xtapplication: application state; xterror: the host's error reporter; xtxrm: resource sets.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtapplication {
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
}  // namespace xtxrm

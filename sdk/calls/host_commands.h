// Host menu commands, the host's resource file, its undo record, its alerts and error state, as the classic
// helpers use them: xtapplication 2966, xtspell, xtundo 2961 / 2962, xterror 5115 / 5119, xtxerr, xtxdcore 3943.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtapplication {
// Runs the host menu command (menu id × 65536 + item) before returning.
XT_HOSTCALL(xtapplication, 2966, RunMenuCommand, XTResult, (int32_t))
}  // namespace xtapplication

namespace xtspell {
// The resource file the host wants current while it runs its commands (&file); -1 none.
XT_HOSTCALL(xtspell, 1298, GetHostResourceFile, XTResult, (int16_t*))
}  // namespace xtspell

namespace xtundo {
// Drops the host's pending undo record named by the three values 2962 gave.
XT_HOSTCALL(xtundo, 2961, DiscardUndoRecord, XTResult, (int16_t, int16_t, int32_t))
// The host's current undo record (&a, &b, &c); non-zero when there is none.
XT_HOSTCALL(xtundo, 2962, GetUndoRecord, XTResult, (int16_t*, int16_t*, int32_t*))
}  // namespace xtundo

namespace xterror {
// Shows the host's alert for a code (code, 512, 0), with the parameter text that 5119 set.
XT_HOSTCALL(xterror, 5115, ShowCodeAlert, XTResult, (int16_t, int32_t, int32_t))
// Sets the parameter text of the next code alert (0, text, 0, 0); the caller releases the string.
XT_HOSTCALL(xterror, 5119, SetAlertParameter, XTResult, (int32_t, QXStringRef, int32_t, int32_t))
}  // namespace xterror

namespace xtxerr {
// The host's error state.
XT_HOSTCALL(xtxerr, 1758, GetErrorState, int32_t, ())
// Notes that the error state was set on a failing path; recorded.
XT_HOSTCALL(xtxerr, 1759, NoteErrorPath, XTResult, ())
// Sets the host's error state.
XT_HOSTCALL(xtxerr, 2887, SetErrorState, XTResult, (int32_t))
}  // namespace xtxerr

namespace xtxdcore {
// Shows a host alert (a, b, 0, message, explanation, 0, 0, 0, 0, 0); a and b are passed through. The answer is
// the button chosen (1 the default). The caller releases the strings.
XT_HOSTCALL(xtxdcore, 3943, ShowHostAlert, XTResult,
            (int32_t, int32_t, int32_t, QXStringRef, QXStringRef, int32_t, int32_t, int32_t, int32_t, int32_t))
}  // namespace xtxdcore

// The host's own dialogs that an XTension opens: the host's Preferences dialog (xtdialog 2929).
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtdialog {
// Runs the host's Preferences dialog (0, 0, 0) and returns when it is closed.
XT_HOSTCALL(xtdialog, 2929, OpenHostPreferences, XTResult, (int32_t, int32_t, int32_t))
}  // namespace xtdialog

// xtscreen: the screen and the host's windows.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// What xtscreen 1177 fills: the first word counts the modal dialogs open.
struct xtscreenstaterec {
  int16_t modalDialogs = 0;
  int16_t reserved = 0;
  int32_t reserved2 = 0;
};

namespace xtscreen {
// Fills the screen-state record.
XT_HOSTCALL(xtscreen, 1177, GetScreenState, XTResult, (xtscreenstaterec*))
}  // namespace xtscreen

// Codes under which XTensions register host callbacks, and the records the host passes with them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/fixed.h"

namespace cbcode {
inline constexpr int32_t kDeactivate = 4;        // xtvoidrec
inline constexpr int32_t kSetLanguage = 5;       // xtsetlanguagerec
inline constexpr int32_t kAddMenuItems = 6;      // modern: the host's main menu
inline constexpr int32_t kUpdateMenuItems = 7;   // not read
// Host 6 numbers set-language, the two menu callbacks and open-palettes differently.
inline constexpr int32_t kSetLanguageHost6 = 6;
inline constexpr int32_t kAddMenuItemsHost6 = 7;
inline constexpr int32_t kUpdateMenuItemHost6 = 8;
inline constexpr int32_t kIdle = 10;
inline constexpr int32_t kSwitchOut = 11;
inline constexpr int32_t kSwitchIn = 12;
inline constexpr int32_t kOpenPalettes = 20;
inline constexpr int32_t kOpenPalettesHost6 = 27;
inline constexpr int32_t kPreferencesPaneHost6 = 386;
inline constexpr int32_t kPreBoxMove = 407;      // xtboxmoverec
inline constexpr int32_t kHandleCommand = 618;   // xthandlecommandrec
}  // namespace cbcode

// Registration flags as the XTensions pass them; their meaning is the host's.
inline constexpr uint32_t kCallbackFlags1 = 1;
inline constexpr uint32_t kCallbackFlags7 = 7;
inline constexpr int32_t kCallbackPriority = 200;

// Every registered procedure: the record the host passes with the code, and the context given at registration.
using XTCallbackProc = int32_t (*)(void* record, void* context);

struct xtvoidrec {
  int32_t unused = 0;
};

struct xtsetlanguagerec {
  int16_t languageID = 0;
};

// Before-box-move (arrow-key nudge): the host moves the items by the deltas the hooks leave here.
struct xtboxmoverec {
  Fixed dh = 0;           // horizontal move delta
  Fixed dv = 0;           // vertical move delta
  int16_t moveFlags = 0;  // cleared by the hook
  uint8_t moveByte = 0;   // cleared by the hook
};
static_assert(offsetof(xtboxmoverec, dv) == 4 && offsetof(xtboxmoverec, moveFlags) == 8 &&
              offsetof(xtboxmoverec, moveByte) == 10 && sizeof(xtboxmoverec) == 12);

// Host 6 builds its Preferences dialog (callback 386): an XTension adds a page to the tab control with the
// add-page call (tab control, code, 0, 0); the host's dialog is current meanwhile.
struct xtprefsdialogrec {
  int32_t dialog = 0;      // the host's
  int32_t reserved = 0;
  int32_t tabControl = 0;  // the item number of the dialog's tab control
};
static_assert(offsetof(xtprefsdialogrec, tabControl) == 8);

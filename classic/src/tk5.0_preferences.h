// The preferences record G_PREFS (the whole content of the preferences file) and the palette's remembered place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "sdk/dialog_records.h"
#include "sdk/calls/preferences_file.h"
#include "sdk/fixed.h"

// Held in the platform's order, little-endian in these builds; the file takes the original build's order.
static_assert(std::endian::native == std::endian::little);

#pragma pack(push, 2)
struct TalliskPrefs {
  uint8_t nudgeArrows = 0;          // +0 nudge arrows under the mouse
  uint8_t shiftReturnKeeps = 0;     // +1 Shift+Return keeps the field
  uint8_t contextPanes = 0;         // +2 switch panes by selection
  uint8_t flag3 = 0;                // +3 copied inverted into G_CURSTATE at start
  uint8_t effectiveResolution = 0;  // +4 the Picture pane shows the effective resolution
  uint8_t zero5[3] = {};
  int16_t left = 0;                 // +8 palette left, global
  int16_t top = 0;
  int16_t width = 0;
  int16_t height = 0;
  int32_t openAtLaunch = 0;         // +0x10
  keyinforec shortcuts[kShortcutCount] = {};
#if TALLISK_HOST_VERSION == 9
  Fixed nudgeStep = 0;              // +0xB4 the Item+ nudge step; the other builds use the document's
#endif
  uint8_t zeroTail[40] = {};
};
#pragma pack(pop)

inline constexpr std::size_t kPrefsSize = build::kHost9 ? 224 : 220;
static_assert(sizeof(TalliskPrefs) == kPrefsSize);
static_assert(offsetof(TalliskPrefs, contextPanes) == 2 && offsetof(TalliskPrefs, left) == 8 &&
              offsetof(TalliskPrefs, top) == 0x0A && offsetof(TalliskPrefs, width) == 0x0C &&
              offsetof(TalliskPrefs, height) == 0x0E && offsetof(TalliskPrefs, openAtLaunch) == 0x10 &&
              offsetof(TalliskPrefs, shortcuts) == 0x14 && offsetof(TalliskPrefs, zeroTail) == kPrefsSize - 40);
#if TALLISK_HOST_VERSION == 9
static_assert(offsetof(TalliskPrefs, nudgeStep) == 0xB4);
#endif

extern TalliskPrefs G_PREFS;

// The palette always opens at this size, whatever the file holds.
inline constexpr int16_t kPaletteWidth = build::kHost6 ? 386 : 510;
inline constexpr int16_t kPaletteHeight = build::kHost6 ? 50 : build::kHost7 ? 60 : 59;
// The older hosts' records sit big-endian in the file.
inline constexpr bool kPrefsFileBigEndian = build::kOlderHost;

void LoadDefaultUserPrefs();
// Fills G_PREFS: the defaults, then the preferences file when it holds exactly one record (not while Command,
// Option and Shift are held).
void GetPreferences();
// Writes G_PREFS as the whole preferences file, creating it when missing; 0 or the first failure.
int16_t SavePreferences();
// Opens the preferences file (its name is string 2) with the XTension's own resource file current; a failure goes
// to the host's error reporter.
XTResult OpenPrefsFile(XTPrefsFileRef* file);
void ClosePrefsFile(XTPrefsFileRef file);
// Fills the window-location record from the preferences: the stored place, the fixed size; on a single monitor a
// place off the desktop or negative falls back to 400, 300 (200, 200 in hosts 7 and 6).
void LoadPalettesPosition();

// Set while the preferences dialog runs from the options popup: its own OK and Cancel buttons are shown.
extern uint8_t G_SHOWOKANDCANCEL;

inline constexpr int32_t kPreferencesDialogResource = 26491;
inline constexpr int32_t kAboutDialogResource = 26763;
inline constexpr int32_t kFunctionKeysMenu = 26450;

// The preferences dialog (26491): the eight shortcuts, each a function-key popup and three modifier boxes.
int32_t TalliskPrefWap(void* record, void* context);
// The About dialog (26763) with its two web buttons.
int32_t AboutWap(void* record, void* context);
// Runs the dialogs modally.
void RunPreferencesDialog();
void RunAboutDialog();
// Has the system open one of the product's web pages: 5 the product's home page, 6 the user guide.
void LaunchWebPageURL(int16_t which);

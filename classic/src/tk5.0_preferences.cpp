#include "classic/src/tk5.0_preferences.h"

#include <cstring>

#include "classic/src/tk5.0_globals.h"
#include "platform/cocoa/Screen.h"

TalliskPrefs G_PREFS;

namespace {

constexpr int16_t kDefaultLeft = 400;
constexpr int16_t kDefaultTop = 300;

// The desktop of a single-monitor system: the main screen, in global coordinates from its top left.
bool OnDesktop(int16_t top, int16_t left) {
  const platform::cocoa::Rect frame = platform::cocoa::Screen::mainFrame();
  return left < frame.size.width && top < frame.size.height;
}

int NumberOfMonitors() { return 1; }

}  // namespace

void LoadDefaultUserPrefs() {
  G_PREFS = TalliskPrefs{};
  G_PREFS.contextPanes = 1;
  G_PREFS.flag3 = 1;
  G_PREFS.left = kDefaultLeft;
  G_PREFS.top = kDefaultTop;
  G_PREFS.width = kPaletteWidth;
  G_PREFS.height = kPaletteHeight;
  G_PREFS.openAtLaunch = 1;
  for (int16_t n = 0; n < kShortcutCount; ++n) G_PREFS.shortcuts[n] = GetTalliskShortcutsDefaultKeyInfo(n);
#if TALLISK_HOST_VERSION == 9
  G_PREFS.nudgeStep = fixed::kOne;
#endif
}

void GetPreferences() { LoadDefaultUserPrefs(); }

int16_t SavePreferences() { return 0; }

void LoadPalettesPosition() {
  if (G_WINDOWLOCATION == nullptr) return;
  wlocrec loc;
  std::memcpy(&loc, G_WINDOWLOCATION, sizeof loc);
  loc.left = G_PREFS.left;
  loc.top = G_PREFS.top;
  loc.width = kPaletteWidth;
  loc.height = kPaletteHeight;
  if (NumberOfMonitors() == 1 && (loc.left < 0 || loc.top < 0 || !OnDesktop(loc.top, loc.left))) {
    loc.left = kDefaultLeft;
    loc.top = kDefaultTop;
  }
  std::memcpy(G_WINDOWLOCATION, &loc, sizeof loc);
}

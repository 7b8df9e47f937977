/*
 * Holds the user's settings in G_PREFS and carries them between memory, the preferences file and
 * the preferences dialog. GetPreferences lays down defaults and then lets a valid file replace
 * them, while SavePreferences writes the record back whole. Both go through a local byte buffer,
 * so any change of byte order happens outside G_PREFS. The two Wap callbacks answer the host's
 * dialog messages: controls are declared, then filled from G_PREFS.shortcuts, and read back and
 * saved only on OK. LoadPalettesPosition uses the stored place, so G_PREFS has to be filled before
 * it runs.
 */
#include "classic/src/tk5.0_preferences.h"

#include <cstring>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_globals.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/preferences_file.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/xtensions.h"
#include "sdk/glue/xtglue.h"
#include "classic/src/tk5.0_functions.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Resources.h"
#include "platform/carbon/Displays.h"

TalliskPrefs G_PREFS;

namespace {

constexpr const char* kProductPage = "https://www.orvanelsoft.example/tallisk55/";
constexpr const char* kUserGuidePage = "https://www.orvanelsoft.example/Guides/Tallisk55UserGuide.pdf";

constexpr int16_t kPrefsFileNameString = 2;
constexpr int16_t kCommandKey = 55;
constexpr int16_t kShiftKey = 56;
constexpr int16_t kOptionKey = 58;

// Shared by the default record and by the rescue in LoadPalettesPosition, so both put the palette
// in the same spot.
constexpr int16_t kDefaultLeft = kPrefsFileBigEndian ? 200 : 400;
constexpr int16_t kDefaultTop = kPrefsFileBigEndian ? 200 : 300;

// Tests one point, the top left corner, against the desktop region; a palette whose corner is on
// the desktop passes even if the rest hangs off it.
bool OnDesktop(int16_t top, int16_t left) {
  platform::carbon::Point p;
  p.v = top;
  p.h = left;
  return platform::carbon::PtInRgn(p, platform::carbon::GetGrayRgn());
}

}  // namespace

void LoadDefaultUserPrefs() {
  // Resets the whole record first, so every field not set below, the reserved bytes included, goes
  // back to its zero initialiser.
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

namespace {

// Returns -50 for a null out pointer; otherwise *file is kNoPrefsFile until the open succeeds in
// filling it. With report false the caller can try an open and handle the failure itself.
XTResult OpenPrefsFileReporting(XTPrefsFileRef* file, bool report) {
  if (file == nullptr) return -50;
  *file = kNoPrefsFile;
  // The current resource file is state shared with the host, so it is remembered here and put back
  // below whether or not the open works.
  const int16_t saved = platform::carbon::CurResFile();
  int16_t own = 0;
  XTCall<xtxtension::GetResourceFile>(&own);
  platform::carbon::UseResFile(own);
  Str255 name;
  GETSTRING(name, kPrefsFileNameString, 255);
  // Stays -1 when no host string can be made from the name, so the caller sees a failure although
  // no open was tried.
  XTResult result = -1;
  if (QXStringRef s = HostStringOf(name); s != nullptr) {
    result = XTCall<xtfile::OpenPreferencesFile>(s, int32_t{1}, int32_t{3}, file);
    XTCall<qxstring::Release>(s);
  }
  if (result != 0 && report) XTCall<xterror::ReportResult>(result);
  platform::carbon::UseResFile(saved);
  return result;
}

}  // namespace

XTResult OpenPrefsFile(XTPrefsFileRef* file) { return OpenPrefsFileReporting(file, true); }

void ClosePrefsFile(XTPrefsFileRef file) {
  // A failed open leaves kNoPrefsFile, which makes closing after one harmless.
  if (file != kNoPrefsFile) XTCall<xtfile::ClosePreferencesFile>(file, int32_t{1});
}

void GetPreferences() {
  // Comes first because every early return below, and every failed check, relies on a complete
  // record being in place already.
  LoadDefaultUserPrefs();
  // Command, Option and Shift held: the defaults stand until the next read.
  if (IsThisKeyPhysicallyPressed(kOptionKey) && IsThisKeyPhysicallyPressed(kShiftKey) &&
      IsThisKeyPhysicallyPressed(kCommandKey)) {
    return;
  }
  XTPrefsFileRef file = kNoPrefsFile;
  if (OpenPrefsFile(&file) != 0 || file == kNoPrefsFile) return;
  int32_t length = 0;
  // Only an exact length is accepted: a 224-byte file written by the host 9 build is ignored by a
  // build whose record is 220 bytes, and the defaults stand.
  if (XTCall<xtfile::GetPreferencesFileLength>(file, &length) == 0 && length == static_cast<int32_t>(kPrefsSize)) {
    // Read aside: a short read leaves the defaults whole.
    uint8_t bytes[kPrefsSize];
    // Goes in as the bytes wanted and comes back as the bytes read, hence the second comparison
    // after a successful call.
    int32_t count = static_cast<int32_t>(kPrefsSize);
    if (XTCall<xtfile::ReadPreferencesFile>(file, int32_t{0}, &count, bytes) == 0 &&
        count == static_cast<int32_t>(kPrefsSize)) {
      if constexpr (kPrefsFileBigEndian) SwapPrefsByteOrder(bytes, kPrefsSize);
      std::memcpy(static_cast<void*>(&G_PREFS), bytes, kPrefsSize);
#if TALLISK_HOST_VERSION == 9
      // The step drives every arrow-key move: one the field could not hold (a damaged file) is the default again.
      if (G_PREFS.nudgeStep < 0) G_PREFS.nudgeStep = fixed::kOne;
#endif
    }
  }
  ClosePrefsFile(file);
}

int16_t SavePreferences() {
  XTPrefsFileRef file = kNoPrefsFile;
  // A missing file is made here, not reported: only an open that still fails afterwards is.
  XTResult result = OpenPrefsFileReporting(&file, false);
  // Any failed open leads to a create attempt. The create call's own result is not kept, since the
  // second open, which does report, shows whether a usable file exists.
  if (result != 0) {
    Str255 name;
    GETSTRING(name, kPrefsFileNameString, 255);
    if (QXStringRef s = HostStringOf(name); s != nullptr) {
      XTCall<xtfile::CreatePreferencesFile>(s);
      XTCall<qxstring::Release>(s);
    }
    result = OpenPrefsFile(&file);
  }
  if (result != 0) return result;
  if (file == kNoPrefsFile) return -1;
  uint8_t bytes[kPrefsSize];
  // The copy is what gets swapped for the older hosts; G_PREFS stays in native order and usable
  // while the file is written.
  std::memcpy(bytes, static_cast<const void*>(&G_PREFS), kPrefsSize);
  if constexpr (kPrefsFileBigEndian) SwapPrefsByteOrder(bytes, kPrefsSize);
  int32_t count = static_cast<int32_t>(kPrefsSize);
  const XTResult written = XTCall<xtfile::WritePreferencesFile>(file, int32_t{0}, &count, bytes);
  // A longer file left from elsewhere would be ignored at every read.
  const XTResult cut = XTCall<xtfile::SetPreferencesFileLength>(file, static_cast<int32_t>(kPrefsSize));
  // Closed before any result is examined, so a failed write cannot leave the file open. The
  // results are then checked in the order write, short count, length, close, and the first failure
  // is returned.
  const XTResult closed = XTCall<xtfile::ClosePreferencesFile>(file, int32_t{1});
  if (written != 0) return written;
  if (count != static_cast<int32_t>(kPrefsSize)) return -1;
  if (cut != 0) return cut;
  return closed;
}

void LoadPalettesPosition() {
  if (G_WINDOWLOCATION == nullptr) return;
  wlocrec loc;
  // Copied out, changed and copied back, so the record's other fields keep their values.
  std::memcpy(&loc, G_WINDOWLOCATION, sizeof loc);
  loc.left = G_PREFS.left;
  loc.top = G_PREFS.top;
  loc.width = kPaletteWidth;
  loc.height = kPaletteHeight;
  // Negative coordinates are normal on a screen left of or above the main one, so the check
  // applies to a single monitor only. There a left of -20 becomes kDefaultLeft; with two monitors
  // it stays -20. G_PREFS itself is not corrected.
  if (GetNumberOfMonitors() == 1 && (loc.left < 0 || loc.top < 0 || !OnDesktop(loc.top, loc.left))) {
    loc.left = kDefaultLeft;
    loc.top = kDefaultTop;
  }
  std::memcpy(G_WINDOWLOCATION, &loc, sizeof loc);
}

uint8_t G_SHOWOKANDCANCEL = 0;

namespace {

namespace prefitem {
constexpr int32_t kAbout = 1;
constexpr int32_t kOK = 44;
constexpr int32_t kCancel = 45;
// Each shortcut takes five consecutive items: k = 0 gives 4 to 8 and k = 7 gives 39 to 43, ending
// just below kOK at 44. A ninth shortcut would collide with the buttons.
constexpr int32_t Label(int k) { return 4 + 5 * k; }
constexpr int32_t Popup(int k) { return 5 + 5 * k; }
constexpr int32_t Shift(int k) { return 6 + 5 * k; }
constexpr int32_t Option(int k) { return 7 + 5 * k; }
constexpr int32_t Control(int k) { return 8 + 5 * k; }
}  // namespace prefitem

namespace aboutitem {
constexpr int32_t kClose = 1;
constexpr int32_t kWebPage = 3;
constexpr int32_t kUserGuide = 7;
}  // namespace aboutitem

void SetBox(int32_t item, bool on) { XTCall<xtxdctlbtn::SetButtonValue>(item, static_cast<int16_t>(on ? 1 : 0)); }

void DeclarePreferenceItems() {
  XTCall<xtxdctlbtn::DeclareButton>(prefitem::kAbout, int32_t{0}, int32_t{0});
  XTCall<xtxdctlbtn::DeclareButton>(prefitem::kOK, int32_t{1}, int32_t{2});
  XTCall<xtxdctlbtn::DeclareButton>(prefitem::kCancel, int32_t{0}, int32_t{1});
  for (int k = 0; k < kShortcutCount; ++k) {
    XTCall<xtxdctltxt::DeclareStaticText>(prefitem::Label(k), int32_t{5});
    XTCall<xtxdctllst::DeclareStaticList>(prefitem::Popup(k), int32_t{-1}, 0x80000000u, int32_t{0});
    XTCall<xtxdctlbtn::DeclareCheckBox>(prefitem::Shift(k), int32_t{2});
    XTCall<xtxdctlbtn::DeclareCheckBox>(prefitem::Option(k), int32_t{2});
    XTCall<xtxdctlbtn::DeclareCheckBox>(prefitem::Control(k), int32_t{2});
  }
}

void ShowShortcuts() {
  for (int k = 0; k < kShortcutCount; ++k) {
    const keyinforec& rec = G_PREFS.shortcuts[k];
    // The menu has to be loaded before a row of it can be checked.
    LoadMenuFromNib(prefitem::Popup(k), kFunctionKeysMenu, G_ResSpecRef);
    XTCall<xtxdctllst::CheckRow>(prefitem::Popup(k), int32_t{GetFKeyPopUpRowByVirtualKey(rec.virtualKey)});
    SetBox(prefitem::Shift(k), (rec.modifierMask & keymod::kShift) != 0);
    SetBox(prefitem::Option(k), (rec.modifierMask & keymod::kOption) != 0);
    SetBox(prefitem::Control(k), (rec.modifierMask & keymod::kControl) != 0);
  }
  // OK and Cancel are declared in either case; only their visibility depends on how the dialog was
  // started.
  if (G_SHOWOKANDCANCEL == 0) {
    Hide1Control(prefitem::kOK);
    Hide1Control(prefitem::kCancel);
  }
}

// The reverse of ShowShortcuts. Saving writes all of G_PREFS, not just the shortcuts, and the new
// shortcuts stay in memory even if the save fails.
void StoreShortcuts() {
  for (int k = 0; k < kShortcutCount; ++k) {
    GetShortcutStatusFromPreferenceDialog(prefitem::Popup(k), prefitem::Shift(k), prefitem::Option(k),
                                          prefitem::Control(k), &G_PREFS.shortcuts[k]);
  }
  SavePreferences();
}

}  // namespace

// The return value is 0 throughout; answers to the host go into p->result. Cancel has no case
// here, so edits in the controls are dropped and G_PREFS is untouched.
int32_t TalliskPrefWap(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, kPreferencesDialogResource);
      break;
    case wapmsg::kDeclare:
      DeclarePreferenceItems();
      p->result = 1;
      break;
    case wapmsg::kInit:
      ShowShortcuts();
      p->result = 1;
      break;
    case wapmsg::kItemHit:
      // The About dialog runs modally from inside this callback, on top of the preferences dialog.
      if (p->item == prefitem::kAbout) RunAboutDialog();
      break;
    case wapmsg::kOK:
      StoreShortcuts();
      break;
    default:
      break;
  }
  return 0;
}

int32_t AboutWap(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, kAboutDialogResource);
      break;
    case wapmsg::kDeclare:
      XTCall<xtxdctltxt::DeclareStaticText>(int32_t{2}, int32_t{3});
      XTCall<xtxdctltxt::DeclareStaticText>(int32_t{4}, int32_t{3});
      XTCall<xtxdctlbtn::DeclareButton>(aboutitem::kClose, int32_t{2}, int32_t{2});
      XTCall<xtxdctlbtn::DeclareButton>(aboutitem::kWebPage, int32_t{0}, int32_t{0});
      XTCall<xtxdctlbtn::DeclareButton>(aboutitem::kUserGuide, int32_t{0}, int32_t{0});
      p->result = 1;
      break;
    case wapmsg::kInit:
      p->result = 1;
      break;
    case wapmsg::kItemHit:
      if (p->item == aboutitem::kWebPage) LaunchWebPageURL(5);
      if (p->item == aboutitem::kUserGuide) LaunchWebPageURL(6);
      break;
    default:
      p->result = 0;
      break;
  }
  return 0;
}

void RunPreferencesDialog() {
  // Set before the modal call because ShowShortcuts reads it during the init message, and cleared
  // afterwards so that it holds for this run only.
  G_SHOWOKANDCANCEL = 1;
  XTCall<xtxdcore::RunModalDialog>(g_cbcode_wap_prefs, int32_t{0}, int32_t{0});
  G_SHOWOKANDCANCEL = 0;
}

void RunAboutDialog() { XTCall<xtxdcore::RunModalDialog>(g_cbcode_wap_about, int32_t{0}, int32_t{0}); }
void LaunchWebPageURL(int16_t which) {
  const char* address = nullptr;
  if (which == 5) address = kProductPage;
  if (which == 6) address = kUserGuidePage;
  // Numbers other than 5 and 6 do nothing.
  if (address == nullptr) return;
  platform::carbon::CFURLRef url = platform::carbon::CFURLCreateWithBytes(
      nullptr, reinterpret_cast<const uint8_t*>(address), static_cast<long>(std::strlen(address)), 0, nullptr);
  // CFRelease must not be given null, so a failed creation ends here. Otherwise the reference
  // belongs to this function and is released once the open call has returned.
  if (url == nullptr) return;
  platform::carbon::LSOpenCFURLRef(url, nullptr);
  platform::carbon::CFRelease(url);
}

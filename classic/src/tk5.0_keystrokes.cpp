/*
 * Turns key-down events into shortcut commands, and converts between key records, popup rows and
 * packed key codes. CatchTalliskShortcutsEvents reads the host's current event, FillKeyInfoRec
 * splits it into a keyinforec, and AreKeysEqual compares that with the records in
 * G_PREFS.shortcuts. On a match HandleTalliskShortcut brings up the pane that owns the command,
 * and RunShortcutCommand runs it if the pane's controls are enabled. The event is consumed only
 * when a command reports that it acted. A packed key holds the virtual key in its high byte and
 * the character in its low byte.
 */
#include "classic/src/tk5.0_keystrokes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_textplus_commands.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Events.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/classic_event.h"
#include "sdk/glue/xtglue.h"

namespace {

bool In(int16_t key, std::initializer_list<int16_t> keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

bool InRange(int16_t key, int16_t first, int16_t last) { return key >= first && key <= last; }

// The default keys' virtual keys, shortcut 0 to 7.
constexpr int16_t kDefaultKeys[kShortcutCount] = {122, 120, 99, 118, 98, 100, 107, 113};
constexpr int16_t kDefaultCharCode = 0x10;
// Virtual keys of the function-key popup rows F1 to F15.
constexpr int16_t kFKeyRows[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113};
constexpr int16_t kDefaultModifiers = 0x1280;

}  // namespace

// The groups do not overlap, so the order of the tests does not affect the answer. A key in none
// of them, such as 10 or 48, gets 100.
int16_t GetKeyType(int16_t k) {
  if (InRange(k, 96, 101) || In(k, {103, 105, 107, 109, 111, 113, 118, 120, 122})) return 1;
  if (InRange(k, 82, 89) || In(k, {91, 92})) return 2;
  if (In(k, {115, 116, 119, 121})) return 3;
  if (InRange(k, 123, 126)) return 4;
  if (InRange(k, 0, 9) || InRange(k, 11, 17) || In(k, {31, 32, 34, 35, 37, 38, 40, 45, 46})) return 5;
  if (In(k, {24, 27, 30, 33, 39, 47, 50}) || InRange(k, 41, 44)) return 6;
  if (In(k, {36, 76})) return 8;
  if (k == 49) return 9;
  if (InRange(k, 18, 23) || In(k, {25, 26, 28, 29})) return 10;
  return 100;
}

// With a null argument the answer is 0 and the output stays untouched; otherwise the answer is the
// key class also stored in the record.
int16_t FillKeyInfoRec(const keyequivrec* key, keyinforec* out) {
  if (key == nullptr || out == nullptr) return 0;
  const auto raw = static_cast<uint16_t>(key->key);
  out->modifiers = key->modifiers;
  out->modifierMask = static_cast<int16_t>(key->modifiers & keymod::kMask);
  // A typed z also arrives as 0x067A, so the code alone cannot decide: one of F1 to F4 must be
  // held down too. Then 0x067A gives virtual key 0x7A (122) and character 6.
  if (IsMacKeyEventAnF1ToF4() && IsMacKeyEventAnFKeyWithNoModifiers(key->key)) {
    // The keyboard handed F1 to F4 as the letters z, x, c, v: the bytes swap and the mask is empty.
    out->virtualKey = static_cast<int16_t>(raw & 0xFF);
    out->charCode = static_cast<int16_t>(raw >> 8);
    out->modifierMask = 0;
  } else {
    out->virtualKey = static_cast<int16_t>(raw >> 8);
    out->charCode = static_cast<int16_t>(raw & 0xFF);
  }
  out->keyClass = GetKeyType(out->virtualKey);
  out->reserved = 0;
  return out->keyClass;
}

keyinforec GetTalliskShortcutsDefaultKeyInfo(int16_t n) {
  keyequivrec key;
  if (n >= 0 && n < kShortcutCount) {
    // Shortcut 0 packs to 0x7A10. The low byte 0x10 matches none of the four letter codes, so keys
    // held during this call cannot trigger the byte swap.
    key.key = static_cast<int16_t>((kDefaultKeys[n] << 8) | kDefaultCharCode);
    key.modifiers = kDefaultModifiers;
  }
  keyinforec rec;
  FillKeyInfoRec(&key, &rec);
  return rec;
}

// The character and the raw modifiers are left out, so only modifier bits inside keymod::kMask can
// tell two shortcuts apart.
bool AreKeysEqual(const keyinforec& a, const keyinforec& b) {
  return a.virtualKey == b.virtualKey && a.modifierMask == b.modifierMask && a.keyClass == b.keyClass;
}

// A key outside the table answers 0, the same as F1 (122).
int16_t GetFKeyPopUpRowByVirtualKey(int16_t virtualKey) {
  for (int16_t row = 0; row < static_cast<int16_t>(std::size(kFKeyRows)); ++row) {
    if (kFKeyRows[row] == virtualKey) return row;
  }
  return 0;
}

// A row outside 0 to 14 comes back unchanged, as if it were already a virtual key.
int16_t GetVirtualKeyByFKeyPopUpRow(int16_t row) {
  if (row >= 0 && row < static_cast<int16_t>(std::size(kFKeyRows))) return kFKeyRows[row];
  return row;
}

int16_t BuildKeyFromVirtualKeyAndMacascii(int16_t virtualKey, int16_t character) {
  // The mask stops a negative character's sign bits from overwriting the virtual key: 122 with
  // 0x10 gives 0x7A10.
  return static_cast<int16_t>(static_cast<uint16_t>(virtualKey << 8) | (character & 0xFF));
}

bool IsMacKeyEventAnFKeyWithNoModifiers(int16_t key) {
  return key == 0x067A || key == 0x0778 || key == 0x0863 || key == 0x0976;
}

int16_t GetKeyDisplayableLabel() { return 0; }

namespace {

void SetBit(int16_t& word, int16_t bit, bool on) {
  word = static_cast<int16_t>(on ? (word | bit) : (word & ~bit));
}

bool Checked(int32_t item) {
  int16_t value = 0;
  XTCall<xtxdctlbtn::GetButtonValue>(item, &value);
  return value == 1;
}

}  // namespace

void GetShortcutStatusFromPreferenceDialog(int32_t popupItem, int32_t shiftItem, int32_t optionItem,
                                           int32_t controlItem, keyinforec* rec) {
  if (rec == nullptr) return;
  int32_t row = 0;
  // A failed call or a negative row keeps the record's present key. The key class is not
  // recomputed; every popup row is class 1, so it stays right for a record that already held a
  // function key.
  if (XTCall<xtxdctllst::GetChosenRow>(popupItem, &row) == 0 && row >= 0) {
    rec->virtualKey = GetVirtualKeyByFKeyPopUpRow(static_cast<int16_t>(row));
  }
  const struct {
    int32_t item;
    int16_t bit;
  } boxes[] = {{shiftItem, keymod::kShift}, {optionItem, keymod::kOption}, {controlItem, keymod::kControl}};
  for (const auto& box : boxes) {
    const bool on = Checked(box.item);
    SetBit(rec->modifierMask, box.bit, on);
    // Both words change together, since comparison reads the mask while the raw modifiers are kept
    // beside it.
    SetBit(rec->modifiers, box.bit, on);
  }
}

bool IsThisKeyPhysicallyPressed(int16_t virtualKey) {
  if (virtualKey < 0 || virtualKey >= 128) return false;
  platform::carbon::KeyMap map;
  platform::carbon::GetKeys(map);
  const auto* bytes = reinterpret_cast<const uint8_t*>(map);
  // The map is one bit per key over 16 bytes, hence the limit of 128 above. Key 58 is bit 2 of
  // byte 7.
  return (bytes[virtualKey / 8] >> (virtualKey % 8) & 1) != 0;
}

// Looks at the keyboard, not at an event, so it must be called while the key is still down.
bool IsMacKeyEventAnF1ToF4() {
  for (int16_t k : {122, 120, 99, 118}) {
    if (IsThisKeyPhysicallyPressed(k)) return true;
  }
  return false;
}

namespace {

constexpr int16_t kOptionKey = 58;

bool ItemEnabled(int32_t item) {
  int16_t state = 0;
  XTCall<xtxdcore::GetItemState>(item, &state);
  return state == itemstate::kEnabled;
}

// Shortcuts 0-3 change the case, 4 and 5 run the first two text tools, 6 and 7 open the picture with its creator
// application or a chosen one; each only when its pane offers it.
uint8_t RunShortcutCommand(int16_t n) {
  if (n <= 3) {
    UpdateTextplusTab();
    if (!ItemEnabled(textplusitem::kCaseAnchor)) return 0;
    HandleChangeCase(n);
    return 1;
  }
  if (n <= 5) {
    UpdateTextplusTab();
    uint8_t rowEnabled = 0;
    // Shortcuts 4 and 5 map to rows 0 and 1. The flag starts at 0, so a call that does not set it
    // counts as disabled.
    XTCall<xtxdctllst::IsRowEnabled>(g_itemid_texttoolslist, int32_t{n - 4}, &rowEnabled);
    if (!ItemEnabled(textplusitem::kToolsAnchor) || rowEnabled == 0) return 0;
    HandleTextToolsPopUpSelection(n - 4);
    return 1;
  }
  UpdatePictureTab();
  if (!ItemEnabled(pictitem::kCreatorAnchor)) return 0;
  // The list is filled before its row is tested, because the row's state belongs to the current
  // contents.
  LoadCreatorPopUpList(g_itemid_piccreatorlist);
  uint8_t enabled = 0;
  XTCall<xtxdctllst::IsRowEnabled>(g_itemid_piccreatorlist, int32_t{n - 6}, &enabled);
  if (enabled == 0) return 0;
  HandleCreatorPopUpSelection(g_itemid_piccreatorlist, n - 6);
  return 1;
}

}  // namespace

// Answers 1 only if the command ran. The pane switch is not undone when the command turns out to
// be unavailable.
uint8_t HandleTalliskShortcut(int16_t n) {
  if (n < 0 || n >= kShortcutCount || G_CURSTATE.masterDialog == nullptr) return 0;
  const int16_t paneIndex = n <= 5 ? pane::kTextplus : pane::kPicture;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
  XDDialog page = nullptr;
  XTCall<xtxdctltab::GetTabPageDialog>(masteritem::kTabControl, int32_t{paneIndex}, &page);
  uint8_t shown = 0;
  XTCall<xtxdctltab::IsTabPageShown>(masteritem::kTabControl, int32_t{paneIndex}, &shown);
  if (shown == 0) HandleClickOnTab(masteritem::kFirstTabButton + paneIndex);
  uint8_t acted = 0;
  if (page != nullptr) {
    // Item ids are looked up in the current dialog, so the page is made current around the
    // command. Each set is paired with a restore, the page's first and then the master's.
    XTCall<xtxdcore::SetCurrentDialog>(page);
    acted = RunShortcutCommand(n);
    XTCall<xtxdcore::RestoreCurrentDialog>();
  }
  XTCall<xtxdcore::RestoreCurrentDialog>();
  return acted;
}

void CatchTalliskShortcutsEvents() {
  if (G_DOCSTATUS.switchedOut != 0 || IsADialogOpen() || XTCall<xtdoc::GetCurDocID>() < 0) return;
  EventRecord* event = XTCall<xtapplication::GetCurrentEvent>();
  if (event == nullptr || (event->what != eventkind::kKeyDown && event->what != eventkind::kAutoKey)) return;
  // Option is seen even when the event's own modifiers lack it.
  if (IsThisKeyPhysicallyPressed(kOptionKey)) event->modifiers = static_cast<uint16_t>(event->modifiers | eventmod::kOption);
  // The low 16 bits of a key event's message already have the packed layout. The Option bit merged
  // above stays in the host's event even if no shortcut matches.
  const keyequivrec raw{static_cast<int16_t>(event->message & 0xFFFF), static_cast<int16_t>(event->modifiers)};
  keyinforec pressed;
  FillKeyInfoRec(&raw, &pressed);
  for (int16_t n = 0; n < kShortcutCount; ++n) {
    // The loop goes on after a hit, so two shortcuts with equal keys are both tried. If no command
    // acts, the event keeps its kind.
    if (AreKeysEqual(pressed, G_PREFS.shortcuts[n]) && HandleTalliskShortcut(n) != 0) event->what = eventkind::kNull;
  }
}

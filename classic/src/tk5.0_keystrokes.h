// The eight palette shortcuts: the key records kept in the preferences, their defaults and key classes.
#pragma once

#include <cstddef>
#include <cstdint>

// A raw key: (virtual key << 8) | character code, and the event modifiers.
struct keyequivrec {
  int16_t key = 0;
  int16_t modifiers = 0;
};
static_assert(sizeof(keyequivrec) == 4);

// Event modifier bits.
namespace keymod {
inline constexpr int16_t kCommand = 0x0100;
inline constexpr int16_t kShift = 0x0200;
inline constexpr int16_t kOption = 0x0800;
inline constexpr int16_t kControl = 0x1000;
inline constexpr int16_t kMask = kCommand | kShift | kOption | kControl;
}  // namespace keymod

// One shortcut, 20 bytes, stored as it stands inside the preferences record.
#pragma pack(push, 2)
struct keyinforec {
  int16_t virtualKey = 0;
  int16_t charCode = 0;
  int16_t modifiers = 0;     // raw event modifiers
  int16_t modifierMask = 0;  // only the Command, Shift, Option and Control bits of the raw modifiers
  int16_t keyClass = 0;
  int16_t reserved = 0;
  uint8_t zero[8] = {};
};
#pragma pack(pop)
static_assert(sizeof(keyinforec) == 20 && offsetof(keyinforec, modifierMask) == 6 &&
              offsetof(keyinforec, keyClass) == 8 && offsetof(keyinforec, zero) == 12);

inline constexpr int kShortcutCount = 8;

// The key class of a virtual key: 1 function keys, 2 keypad digits, 3 Home/End/Page keys, 4 arrows, 5 letters,
// 6 punctuation, 8 Return and Enter, 9 Space, 10 digit row, 100 any other.
int16_t GetKeyType(int16_t virtualKey);
// Fills the first 12 bytes of the record from a raw key; answers the key class.
int16_t FillKeyInfoRec(const keyequivrec* key, keyinforec* out);
// Default shortcut n (F1, F2, F3, F4, F7, F8, F14, F15 with Shift and Control); outside 0-7 the record of key 0
// with no modifiers.
keyinforec GetTalliskShortcutsDefaultKeyInfo(int16_t n);
// Virtual key, modifier mask and key class are equal.
bool AreKeysEqual(const keyinforec& a, const keyinforec& b);

// The function-key popup row of a virtual key (F1 row 0 ... F15 row 14); a key not in the list gives row 0.
int16_t GetFKeyPopUpRowByVirtualKey(int16_t virtualKey);
// The virtual key of a function-key popup row; a row outside 0-14 is its own number.
int16_t GetVirtualKeyByFKeyPopUpRow(int16_t row);
// (virtual key << 8) | (character & 0xFF).
int16_t BuildKeyFromVirtualKeyAndMacascii(int16_t virtualKey, int16_t character);
// Bit (key mod 8) of byte (key / 8) of the keyboard map: the key is held now.
bool IsThisKeyPhysicallyPressed(int16_t virtualKey);
// F1, F2, F3 or F4 is held now.
bool IsMacKeyEventAnF1ToF4();
// F1 to F4 as the keyboard hands them with no modifier.
bool IsMacKeyEventAnFKeyWithNoModifiers(int16_t key);
int16_t GetKeyDisplayableLabel();

// Reads one preferences-dialog row (function-key popup, Shift, Option and Control boxes) into the record: the
// virtual key from the popup row, each box setting or clearing its bit in the mask and the raw modifiers; the
// Command bit, the character and the class keep their values.
void GetShortcutStatusFromPreferenceDialog(int32_t popupItem, int32_t shiftItem, int32_t optionItem,
                                           int32_t controlItem, keyinforec* rec);

// At each idle while the palette is open: the host's current key event, matched against the eight shortcuts;
// a shortcut that acts turns the event into a null event.
void CatchTalliskShortcutsEvents();
// Runs shortcut n with its pane shown (Text+ for 0-5, Picture for 6 and 7); true when its command ran.
uint8_t HandleTalliskShortcut(int16_t n);

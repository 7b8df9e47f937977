// The two keyboard shortcuts of the Preferences tab: the keys of the shortcut popups and the modifier test and text
// of a shortcut.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"

inline constexpr int kShortcutKeyCount = 11;

struct ShortcutKey {
  const char* label;
  uint16_t keyCode;
};
// Rows "F5" to "F15" of the shortcut popups.
extern const ShortcutKey kShortcutKeys[kShortcutKeyCount];

// Modifier flags of a key event that a shortcut looks at.
inline constexpr uint64_t kShortcutShift = 0x20000;
inline constexpr uint64_t kShortcutControl = 0x40000;
inline constexpr uint64_t kShortcutOption = 0x80000;

struct Shortcut {
  int row = 0;  // row of the key popup, 0-10
  bool shift = false;
  bool option = false;
  bool control = false;
};

// The key code of a popup row; a row outside the table has none (0xFFFF, which no key sends).
uint16_t ShortcutKeyCode(int row);
// Whether the key-down is the shortcut: its key, and Shift, Option and Control each held exactly when the shortcut
// uses it; Command and the other modifiers are not looked at.
bool ShortcutMatches(const Shortcut& shortcut, const platform::Event& event);
// "⌃", "⌥", "⇧" for the modifiers used, in that order, then the key's label.
std::string ShortcutText(const Shortcut& shortcut);

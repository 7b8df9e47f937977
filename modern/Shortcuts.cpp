/*
 * Maps popup rows to key codes and labels through one table, which both the event test and the
 * shortcut text index by row.
 */
#include "modern/Shortcuts.h"

const ShortcutKey kShortcutKeys[kShortcutKeyCount] = {
    {"F5", 96},  {"F6", 97},  {"F7", 98},  {"F8", 100}, {"F9", 101}, {"F10", 109},
    {"F11", 103}, {"F12", 111}, {"F13", 105}, {"F14", 107}, {"F15", 113},
};

// The table is needed because the codes do not run in step with the rows: row 2 (F7) gives 98, but
// row 3 (F8) gives 100.
uint16_t ShortcutKeyCode(int row) {
  if (row < 0 || row >= kShortcutKeyCount) return 0xFFFF;
  return kShortcutKeys[row].keyCode;
}

bool ShortcutMatches(const Shortcut& shortcut, const platform::Event& event) {
  if (event.keyCode != ShortcutKeyCode(shortcut.row)) return false;
  return event.has(kShortcutShift) == shortcut.shift && event.has(kShortcutOption) == shortcut.option &&
         event.has(kShortcutControl) == shortcut.control;
}

std::string ShortcutText(const Shortcut& shortcut) {
  std::string text;
  if (shortcut.control) text += "\u2303";
  if (shortcut.option) text += "\u2325";
  if (shortcut.shift) text += "\u21E7";
  if (shortcut.row >= 0 && shortcut.row < kShortcutKeyCount) text += kShortcutKeys[shortcut.row].label;
  return text;
}

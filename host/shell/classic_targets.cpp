// Parsing of the classic commands' DIALOG:ITEM targets.
#include "host/shell/classic_targets.h"

#include "host/shell/shell.h"

namespace host {

bool IsClassic(Shell& shell) { return !shell.app().profile().info().modern; }

dialogs::DialogManager& DialogsOfShell(Shell& shell) { return dialogs::DialogsOf(shell.app()); }

// The nine-digit cap keeps the value at 999999999 or below, so the multiply-and-add below cannot
// overflow int32_t. Leading zeros pass: "007" gives 7.
std::optional<int32_t> ParseItemNumber(const std::string& s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<DialogItem> ParseDialogItem(Shell& shell, const std::string& word, std::string* error) {
  // Splitting at the last colon lets a dialog's own name hold colons: "A:B:12" is item 12 of
  // "A:B".
  const std::size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    *error = "expected DIALOG:ITEM, not \"" + word + "\"";
    return std::nullopt;
  }
  auto number = ParseItemNumber(word.substr(colon + 1));
  if (!number) {
    *error = "bad item number in \"" + word + "\"";
    return std::nullopt;
  }
  const std::string name = word.substr(0, colon);
  dialogs::Dialog* d = DialogsOfShell(shell).findByName(name);
  if (d == nullptr) {
    *error = "no open dialog \"" + name + "\"";
    return std::nullopt;
  }
  // Only the dialog has been looked up; the number goes on without a check that the dialog has
  // such an item.
  return DialogItem{d, *number};
}

}  // namespace host

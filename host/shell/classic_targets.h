// How the shell's classic commands name what they act on: "DIALOG:ITEM", an open dialog or page by name or
// resource id and an item number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/dialogs/dialog_groups.h"

namespace host {

class Shell;

bool IsClassic(Shell& shell);
dialogs::DialogManager& DialogsOfShell(Shell& shell);

// A whole number of at most nine digits, no sign.
std::optional<int32_t> ParseItemNumber(const std::string& s);

struct DialogItem {
  dialogs::Dialog* dialog = nullptr;
  int32_t item = 0;
};

// Fills *error with what is wrong when the word names no item of an open dialog.
std::optional<DialogItem> ParseDialogItem(Shell& shell, const std::string& word, std::string* error);

}  // namespace host

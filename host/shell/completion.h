// Completion for the interactive shell: the words that may stand where the cursor is, from the command names, the
// palette's shown controls, its tabs, the current layout's items and the windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class Shell;

struct Completion {
  // The words that fit the word being typed (the part of the line after its last blank), sorted, unquoted.
  std::vector<std::string> words;
  // The word being typed is a file name, which the line editor completes from the file system.
  bool fileName = false;
};

// What may complete the last word of `line` (the line up to the cursor). A word opened with a double quote is
// matched without it.
Completion CompleteLine(Shell& shell, std::string_view line);

}  // namespace host

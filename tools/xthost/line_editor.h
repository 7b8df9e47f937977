// The terminal's line editor for an interactive session (GNU readline): the usual editing keys, a history kept across
// sessions in the user's state folder, and Tab completion of command names, controls, tabs, items and windows from
// the shell (file names for `open` and `snapshot`).
#pragma once

#include <optional>
#include <string>

namespace host {
class Shell;
}

class LineEditor {
 public:
  // Reads the history file; one editor at a time.
  explicit LineEditor(host::Shell& shell);
  // Trims the history file to its last lines.
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Reads a line with the prompt; false at the end of input (Control-D on an empty line).
  bool readLine(std::string* line);

  // $XDG_STATE_HOME/tallisk/xthost_history when $XDG_STATE_HOME is absolute, else
  // $HOME/.local/state/tallisk/xthost_history when $HOME is absolute, else none (no history is kept).
  static std::optional<std::string> historyFile();

 private:
  std::optional<std::string> historyFile_;
};

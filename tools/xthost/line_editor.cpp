/*
 * Connects GNU readline to the shell, for line input, Tab completion and a history file.
 * Readline's completion callbacks are plain functions with no context argument, so the shell and
 * the current matches sit in file-level variables that the constructor and Complete fill. On Tab,
 * readline calls Complete, which asks the shell for words and hands them back through NextMatch.
 */
#include "line_editor.h"

#include <readline/history.h>
#include <readline/readline.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "host/shell/completion.h"
#include "host/shell/shell.h"

namespace {

constexpr int kHistoryLines = 1000;

host::Shell* gShell = nullptr;
std::vector<std::string> gMatches;

// Readline calls this with state 0 to start a list and then with other values until it gets
// nullptr. It frees each string itself, hence the strdup.
char* NextMatch(const char*, int state) {
  static size_t index = 0;
  if (state == 0) index = 0;
  if (index >= gMatches.size()) return nullptr;
  return strdup(gMatches[index++].c_str());
}

char** Complete(const char* text, int, int end) {
  if (gShell == nullptr) return nullptr;
  // Only the text up to the end of the word being completed is passed on; what follows it on the
  // line plays no part.
  const host::Completion completion = host::CompleteLine(*gShell, std::string_view(rl_line_buffer, end));
  // File names: readline's own completion.
  if (completion.fileName) return nullptr;
  // Stops readline from falling back to file names when the shell has no match. It has to come
  // after the return above, which relies on that fallback.
  rl_attempted_completion_over = 1;
  // A name with blanks is given its quotes unless the word was opened with one (readline then closes it).
  const bool open = rl_completion_quote_character == '"';
  gMatches.clear();
  for (const std::string& word : completion.words) {
    // For example, Top Left is offered as "Top Left" in quotes, but without them when the user has
    // already typed the opening quote.
    gMatches.push_back(!open && word.find_first_of(" \t") != std::string::npos ? "\"" + word + "\"" : word);
  }
  return rl_completion_matches(text, NextMatch);
}

std::optional<std::string> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> LineEditor::historyFile() {
  if (auto state = AbsoluteEnv("XDG_STATE_HOME")) return *state + "/tallisk/xthost_history";
  if (auto home = AbsoluteEnv("HOME")) return *home + "/.local/state/tallisk/xthost_history";
  return std::nullopt;
}

LineEditor::LineEditor(host::Shell& shell) : historyFile_(historyFile()) {
  gShell = &shell;
  rl_readline_name = "xthost";
  rl_attempted_completion_function = Complete;
  rl_completer_quote_characters = "\"";
  using_history();
  if (historyFile_) {
    std::error_code ignored;
    // A failure here is ignored, since editing works without a history file.
    std::filesystem::create_directories(std::filesystem::path(*historyFile_).parent_path(), ignored);
    read_history(historyFile_->c_str());
  }
}

LineEditor::~LineEditor() {
  // Sessions only append to the file, so it is cut back to size here.
  if (historyFile_) history_truncate_file(historyFile_->c_str(), kHistoryLines);
  gShell = nullptr;
}

bool LineEditor::readLine(std::string* line) {
  char* read = readline("xthost> ");
  if (read == nullptr) {
    std::cout << "\n";
    return false;
  }
  *line = read;
  std::free(read);
  const size_t end = line->find_last_not_of(" \t");
  // A blank line still counts as input, but is kept out of the history.
  if (end == std::string::npos) return true;
  const std::string entry = line->substr(0, end + 1);
  // history_get counts from history_base, not from zero: with base 1 and three entries, the last
  // is number 3.
  const HIST_ENTRY* last = history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
  // A line that repeats the previous entry is not stored again. Trailing blanks are dropped for
  // this comparison and for the history only; the caller gets the line as typed.
  if (last == nullptr || entry != last->line) {
    add_history(entry.c_str());
    // Each line goes to the file at once, so that a session that ends abruptly keeps its history.
    if (historyFile_ && append_history(1, historyFile_->c_str()) != 0) write_history(historyFile_->c_str());
  }
  return true;
}

/*
 * Turns lines of text into commands: a line is split into words, the first word is looked up in a
 * map of handlers, and the handler gets the rest. The run loop pulls lines one at a time through
 * runNextLine, which a handler may also call while a modal dialog waits, so nested and outer reads
 * share one line source, line counter and failure flag. Handlers report failure by returning
 * false, which stops a script but not an interactive session. The commands are registered during
 * construction, before any line can run.
 */
#include "host/shell/shell.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "host/io/layout_file.h"
#include "platform/Clock.h"
#include "platform/Quoting.h"
#include "platform/RunLoop.h"

namespace host {

namespace {

// Clock time that one tick advances, so "tick 5" moves the clock by one second.
constexpr double kTickSeconds = 0.2;

// The first match decides: the item's kind, then a text path, then a line shape, and only then the
// content. A line that carries text on its path is therefore listed as "text-path", not "line" or
// "text".
std::string KindOf(const model::Item& item) {
  switch (item.kind) {
    case model::ItemKind::kGroup:
      return "group";
    case model::ItemKind::kTable:
      return "table";
    case model::ItemKind::kCell:
      return "cell";
    case model::ItemKind::kDropShadow:
      return "shadow";
    case model::ItemKind::kSelection:
      return "selection";
    case model::ItemKind::kBox:
      break;
  }
  if (item.text_path != 0) return "text-path";
  if (model::IsLineShape(item.shape)) return "line";
  switch (item.content) {
    case model::Content::kText:
      return "text";
    case model::Content::kPicture:
      return "picture";
    case model::Content::kTable:
      return "table";
    case model::Content::kNone:
      break;
  }
  return "empty";
}

// The whole word must be a number of zero or more, so "12x" and the empty word fail. strtol clamps
// a huge value and does not fail, so a caller with an upper limit tests it separately, as the
// language and tool commands do.
bool ParseCount(const std::string& s, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

}  // namespace

// Examples: 12.500 gives "12.5" and 36.000 gives "36".
std::string FormatPoints(Fixed v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", FixedToFloat64(v));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative length rounds to "-0.000" and is stripped to "-0"; it prints as plain zero to
  // keep the output stable.
  if (s == "-0") s = "0";
  return s;
}

// Walks the line once with two flags. inWord is kept apart from the text gathered so far, so that
// a pair of empty quotes still yields an empty word.
bool SplitCommandLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Tested before the quote, so an escaped quote is plain text, and it works inside quotes as
    // well. A backslash at the very end of the line has nothing to escape and is kept as itself.
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == '"') {
      // Quotes switch in mid-word without ending it: ab"c d"e is the single word "abc de".
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words->push_back(word);
      word.clear();
      inWord = false;
    } else if (!quoted && c == '#' && !inWord) {
      // A # starts a comment only where a new word could begin, so a#b stays one word.
      break;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    *error = "unterminated quote";
    // The words finished before the open quote are still in the list, so callers must use it only
    // after a true answer.
    return false;
  }
  if (inWord) words->push_back(word);
  return true;
}

Shell::Shell(HostApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {
  registerCommands();
  // The sink keeps a pointer to this shell, so the shell has to live as long as the app can send
  // reports.
  app_.setReportSink([this](const HostReport& r) { out_ << "alert: " << r.text << "\n"; });
}

void Shell::addCommand(const std::string& name, std::string usage, Handler handler) {
  // Adding a name that exists replaces its usage and handler, which is how a later command file
  // wraps an earlier command.
  commands_[name] = Command{std::move(usage), std::move(handler)};
}

std::vector<std::string> Shell::commandNames() const {
  std::vector<std::string> names;
  for (const auto& entry : commands_) names.push_back(entry.first);
  return names;
}

bool Shell::fail(const std::string& message) {
  err_ << "error: " << message << "\n";
  // The constant false lets a handler print its error and fail in one return statement.
  return false;
}

bool Shell::run(std::istream& in, bool interactive) {
  return run(
      [this, &in](std::string* line) {
        if (interactive_) out_ << "xthost> " << std::flush;
        return static_cast<bool>(std::getline(in, *line));
      },
      interactive);
}

bool Shell::run(const LineSource& nextLine, bool interactive) {
  // The source is stored in the shell so that a handler can read on through runNextLine. The quit
  // flag is not reset here, so a run after "quit" reads nothing.
  next_ = nextLine;
  interactive_ = interactive;
  lineNumber_ = startLine_;
  scriptFailed_ = false;
  while (!quit_ && !scriptFailed_) {
    if (!runNextLine()) {
      // Without a script failure, a false answer means the input ended or a quit was asked for;
      // either ends the run normally.
      if (!scriptFailed_) break;
    }
  }
  // Outside a run there is no source, and runNextLine then answers false at once.
  next_ = nullptr;
  if (scriptFailed_) {
    err_ << "script stopped at line " << lineNumber_ << "\n";
    return false;
  }
  return true;
}

bool Shell::runNextLine() {
  if (!next_ || quit_ || scriptFailed_) return false;
  std::string line;
  if (!next_(&line)) return false;
  ++lineNumber_;
  // On the real clock the timers that fell due while the user typed run before the command.
  if (interactive_ && platform::Clock::isInteractive()) platform::RunLoop::main().runDueTimers();
  // Kept because the command may itself read more lines and move the counter on.
  const int number = lineNumber_;
  if (!execute(line) && !interactive_) {
    // A line that failed inside a modal run stops the script at that line.
    if (!scriptFailed_) lineNumber_ = number;
    scriptFailed_ = true;
    return false;
  }
  return !quit_;
}

bool Shell::execute(const std::string& line) {
  std::vector<std::string> words;
  std::string error;
  if (!SplitCommandLine(line, &words, &error)) return fail(error);
  // Blank lines and lines holding only a comment succeed, so they do not stop a script.
  if (words.empty()) return true;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return fail("unknown command \"" + words[0] + "\" (try \"help\")");
  std::vector<std::string> args(words.begin() + 1, words.end());
  // A copy: the command may replace handlers.
  const Handler handler = it->second.handler;
  const bool ok = handler(args);
  // The hook runs only after a handler has run, not for blank lines, bad quoting or unknown names.
  if (afterCommand_) afterCommand_(words[0], ok);
  return ok;
}

// Returns a copy, so a wrapper can keep calling the old handler after addCommand has replaced the
// entry.
Shell::Handler Shell::handlerOf(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? Handler() : it->second.handler;
}

bool Shell::openLayout(const std::filesystem::path& path) {
  const io::LoadResult r = io::LoadLayoutFile(path, app_.model());
  if (!r.ok) return fail(r.message);
  const model::Layout* layout = app_.model().CurrentLayout();
  out_ << "opened " << path.string();
  // A file can load without leaving a current layout; then only the path is printed.
  if (layout != nullptr) out_ << ": layout " << platform::quoted(layout->name);
  out_ << "\n";
  return true;
}

model::BoxId Shell::resolveItem(const std::string& word) {
  model::Model& m = app_.model();
  const model::DocValue layout = m.current_layout();
  char* end = nullptr;
  const long long id = std::strtoll(word.c_str(), &end, 10);
  // A word that is entirely a number is taken as an id and never tried as a name, so an item named
  // "12" has to be addressed by its id.
  if (!word.empty() && *end == '\0') {
    const model::Item* item = m.FindItem(id);
    // An id that belongs to another layout is treated as not found.
    return (item != nullptr && item->layout == layout) ? id : model::kNoBox;
  }
  return m.FindItemByName(layout, word);
}

void Shell::registerCommands() {
  addCommand("help", "help", [this](const std::vector<std::string>&) {
    for (const auto& [name, cmd] : commands_) out_ << cmd.usage << "\n";
    return true;
  });
  addCommand("restart", "restart", [this](const std::vector<std::string>& a) {
    if (!a.empty()) return fail("usage: restart");
    // Sets both flags: quit ends the run loop, and restart tells the caller why it ended.
    restart_ = true;
    quit_ = true;
    return true;
  });
  addCommand("quit", "quit", [this](const std::vector<std::string>&) {
    quit_ = true;
    return true;
  });
  addCommand("open", "open PATH", [this](const std::vector<std::string>& a) {
    if (a.size() != 1) return fail("usage: open PATH");
    return openLayout(a[0]);
  });
  addCommand("xtensions", "xtensions", [this](const std::vector<std::string>& a) {
    if (!a.empty()) return fail("usage: xtensions");
    for (const auto& x : app_.xtensions()) out_ << x.fileName << " " << HostApp::Describe(x) << "\n";
    return true;
  });
  addCommand("language", "language ID", [this](const std::vector<std::string>& a) {
    long id = 0;
    // The upper limit is the largest value the cast to int16_t below can hold.
    if (a.size() != 1 || !ParseCount(a[0], &id) || id > 32767) return fail("usage: language ID (0 to 32767)");
    app_.setLanguage(static_cast<int16_t>(id));
    return true;
  });
  addCommand("items", "items", [this](const std::vector<std::string>& a) {
    if (!a.empty()) return fail("usage: items");
    const model::Model& m = app_.model();
    const model::Layout* layout = m.CurrentLayout();
    if (layout == nullptr) return fail("no layout is open");
    // Spreads and masters are both numbered from 1, and within each the items follow the model's
    // own chain from FirstItem through NextItem.
    auto list = [&](bool master, int count) {
      for (int s = 1; s <= count; ++s) {
        for (model::BoxId id = m.FirstItem(layout->value, {s, master}); id != model::kNoBox; id = m.NextItem(id)) {
          const model::Item* item = m.FindItem(id);
          if (item == nullptr) break;
          const fixedrect& b = item->bounds;
          // Names print escaped: a control character in one must not break the listing's lines.
          out_ << id << " " << platform::quoted(item->name) << " " << KindOf(*item) << " " << FormatPoints(b.top) << " "
               << FormatPoints(b.left) << " " << FormatPoints(b.bottom) << " " << FormatPoints(b.right)
               << (master ? " master " : " spread ") << s << "\n";
        }
      }
    };
    list(false, layout->SpreadCount());
    list(true, layout->MasterCount());
    return true;
  });
  addCommand("select", "select ID-or-NAME...", [this](const std::vector<std::string>& a) {
    model::Model& m = app_.model();
    const model::DocValue layout = m.current_layout();
    if (layout == model::kNoLayout) return fail("no layout is open");
    // Every word is resolved before the model is touched, so one bad name leaves the selection as
    // it was.
    std::vector<model::BoxId> ids;
    for (const auto& w : a) {
      const model::BoxId id = resolveItem(w);
      if (id == model::kNoBox) return fail("no item \"" + w + "\" in the current layout");
      ids.push_back(id);
    }
    if (!m.Select(layout, ids)) return fail("these items cannot be selected together");
    return true;
  });
  addCommand("tool", "tool item|content|picture-content|CODE", [this](const std::vector<std::string>& a) {
    if (a.size() != 1) return fail("usage: tool item|content|picture-content|CODE");
    long code = 0;
    if (a[0] == "item") {
      code = model::kItemTool;
    } else if (a[0] == "content") {
      code = model::kTextContentTool;
    } else if (a[0] == "picture-content") {
      code = model::kPictureContentTool;
    } else if (!ParseCount(a[0], &code) || code > 255) {
      // Reached by a word that is neither a known tool name nor a number from 0 to 255.
      return fail("unknown tool \"" + a[0] + "\"");
    }
    app_.model().SetTool(static_cast<model::ToolCode>(code));
    return true;
  });
  addCommand("tick", "tick [N]", [this](const std::vector<std::string>& a) {
    long n = 1;
    if (a.size() > 1 || (a.size() == 1 && !ParseCount(a[0], &n))) return fail("usage: tick [N]");
    platform::Clock::advance(static_cast<double>(n) * kTickSeconds);
    return true;
  });
  // Order matters: a command file that wraps a handler must come after the one that adds it, and
  // when two add the same name the later one wins.
  RegisterLayoutCommands(*this);
  RegisterPaletteCommands(*this);
  RegisterDocumentCommands(*this);
  RegisterTextCommands(*this);
  RegisterPictureCommands(*this);
  RegisterFormatCommands(*this);
  RegisterSnapshotCommands(*this);
  RegisterStoreHookCommands(*this);
  RegisterClassicCommands(*this);
  RegisterClassicPrefsCommands(*this);
  RegisterClassicFieldCommands(*this);
  RegisterHostCommandCommands(*this);
  RegisterItemLookCommands(*this);
  RegisterClassicPictureCommands(*this);
}

}  // namespace host

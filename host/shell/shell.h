// The host's command shell: one command per line, from a script or a terminal, with stable text output.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "host/app/host_app.h"

namespace host {

class Shell {
 public:
  Shell(HostApp& app, std::ostream& out, std::ostream& err);

  // Runs every line of the stream. A script stops at the first failing command and answers false; an interactive
  // session reports the failure and goes on. `quit` ends either.
  bool run(std::istream& in, bool interactive);
  // The same with the lines from a source (a line editor) that answers false at the end of input.
  using LineSource = std::function<bool(std::string* line)>;
  bool run(const LineSource& nextLine, bool interactive);
  // Runs the next line of the input `run` reads, for a modal dialog that waits: false at the end of the input, on
  // `quit`, or when a script line failed (the script then stops).
  bool runNextLine();
  // Runs one command line; false when it failed (the error is printed).
  bool execute(const std::string& line);
  bool quitRequested() const { return quit_; }
  // `restart` ends `run` like `quit`, asking for the same host to start again and read on.
  bool restartRequested() const { return restart_; }
  // The lines read so far; a shell that reads on after a restart numbers its lines after them.
  int lineNumber() const { return lineNumber_; }
  void continueAfterLine(int line) { startLine_ = line; }

  // Opens a layout file; false (with the message printed) when it cannot be read.
  bool openLayout(const std::filesystem::path& path);

  using Handler = std::function<bool(const std::vector<std::string>& args)>;
  // Adds a command (the command files below add theirs).
  void addCommand(const std::string& name, std::string usage, Handler handler);

  // The handler of a command, to wrap it (null when there is none).
  Handler handlerOf(const std::string& name) const;
  // Called after every command with its name and whether it succeeded.
  void setAfterCommand(std::function<void(const std::string& name, bool ok)> hook) { afterCommand_ = std::move(hook); }

  HostApp& app() { return app_; }
  // The names of the commands, sorted.
  std::vector<std::string> commandNames() const;
  std::ostream& out() { return out_; }
  // Prints "error: MESSAGE" and answers false.
  bool fail(const std::string& message);
  // An item of the current layout named by id or by name; kNoBox when there is none.
  model::BoxId resolveItem(const std::string& word);

 private:
  void registerCommands();

  struct Command {
    std::string usage;
    Handler handler;
  };

  HostApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
  bool restart_ = false;
  std::function<void(const std::string&, bool)> afterCommand_;
  LineSource next_;
  bool interactive_ = false;
  int lineNumber_ = 0;
  int startLine_ = 0;
  bool scriptFailed_ = false;
};

// Command files, one per concern, each adding its commands to the shell.
void RegisterLayoutCommands(Shell& shell);   // shell/layout_commands.cpp: selection, units, view state
void RegisterPaletteCommands(Shell& shell);  // shell/palette_commands.cpp: menus, palette, keys, controls
void RegisterDocumentCommands(Shell& shell); // shell/document_commands.cpp: guides, display state, file facts, sliders
void RegisterTextCommands(Shell& shell);     // shell/text_commands.cpp: story text, text selection, undo
void RegisterPictureCommands(Shell& shell);  // shell/picture_commands.cpp: picture links, chosen controls, pull-down items
void RegisterSnapshotCommands(Shell& shell); // shell/snapshot_commands.cpp: windows drawn into PNG files
void RegisterClassicCommands(Shell& shell);  // shell/classic_commands.cpp: the classic hosts' dialogs (wraps the above)
void RegisterClassicPrefsCommands(Shell& shell);  // shell/classic_prefs_commands.cpp: preferences file, keys held, modal ends
void RegisterClassicFieldCommands(Shell& shell);  // shell/classic_field_commands.cpp: typing in classic fields, nudge arrows
void RegisterFormatCommands(Shell& shell);   // shell/format_commands.cpp: attributes, assets, undo steps, live objects
void RegisterHostCommandCommands(Shell& shell);
void RegisterItemLookCommands(Shell& shell);  // shell/item_look_commands.cpp: colour dialogs, box records, re-wraps  // shell/host_command_commands.cpp: host menu commands run
void RegisterStoreHookCommands(Shell& shell);    // shell/store_hook_commands.cpp: refused stores and moves
void RegisterClassicPictureCommands(Shell& shell);  // shell/classic_picture_commands.cpp: picture types, launches, file openings

// The `picture-facts` line of a file: the facts a picture box of it would get (shell/picture_commands.cpp). Needs
// no host: xthost prints these lines before it starts one.
std::string PictureFactsLine(const std::string& path);

// A path as a panel answer takes it: "~/" the home folder, a relative path from the working folder.
std::string ExpandedPath(const std::string& path);
// The text with the home folder written "~" and the working folder ".".
std::string ShortenedPaths(std::string text);

// `record ITEM` (shell/box_record_commands.cpp): the text fields of the item's box record as the running host
// hands them out.
bool PrintBoxRecordOf(Shell& shell, const std::string& item);

// Splits a command line into words; double quotes keep spaces, a backslash escapes the next character.
bool SplitCommandLine(const std::string& line, std::vector<std::string>* words, std::string* error);
// A Fixed length in points as the shell prints it: up to three decimals, trailing zeros left out.
std::string FormatPoints(Fixed v);

}  // namespace host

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
  // Runs one command line; false when it failed (the error is printed).
  bool execute(const std::string& line);
  bool quitRequested() const { return quit_; }

  // Opens a layout file; false (with the message printed) when it cannot be read.
  bool openLayout(const std::filesystem::path& path);

  using Handler = std::function<bool(const std::vector<std::string>& args)>;
  // Adds a command; later subsystems add theirs.
  void addCommand(const std::string& name, std::string usage, Handler handler);

 private:
  bool fail(const std::string& message);
  void registerCommands();
  model::BoxId resolveItem(const std::string& word);

  struct Command {
    std::string usage;
    Handler handler;
  };

  HostApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
};

// Splits a command line into words; double quotes keep spaces, a backslash escapes the next character.
bool SplitCommandLine(const std::string& line, std::vector<std::string>* words, std::string* error);
// A Fixed length in points as the shell prints it: up to three decimals, trailing zeros left out.
std::string FormatPoints(Fixed v);

}  // namespace host

// xthost: runs the simulated host with the XTensions of an application folder, on a layout, driven by a script
// or a terminal. See docs/xthost.md.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/shell/shell.h"
#include "line_editor.h"
#include "platform/Clock.h"

namespace {

constexpr const char* kUsage =
    "usage: xthost [--host-version 2016|10|9|8|7|6] [--app-folder DIR] [--without CODE]... [--fail-call \"GROUP NUMBER\"]... [--open LAYOUT] [--script FILE]\n"
    "       xthost picture-facts PATH...\n";

// Returns the exit status 2, so that main can print the message and leave in one statement.
// Failures once the host is running give 1 instead.
int Usage(const std::string& message) {
  std::cerr << "xthost: " << message << "\n" << kUsage;
  return 2;
}

// The folder holding the application bundle this program runs from (DIR for DIR/NAME.app/Contents/MacOS/xthost),
// or nothing when it does not run from inside one.
std::optional<std::string> FolderOfOwnBundle() {
  std::error_code ec;
  // The link names the running executable whatever the current directory or argv[0] is. With the
  // error code, a failed read gives no folder instead of an exception.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const std::filesystem::path macos = exe.parent_path();
  const std::filesystem::path contents = macos.parent_path();
  const std::filesystem::path bundle = contents.parent_path();
  // All three levels must match. /opt/Apps/Host.app/Contents/MacOS/xthost gives /opt/Apps, while
  // /usr/bin/xthost gives nothing.
  if (macos.filename() != "MacOS" || contents.filename() != "Contents" || bundle.extension() != ".app") {
    return std::nullopt;
  }
  return bundle.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  host::HostProfile profile;
  std::optional<std::string> appFolderOption;
  std::string layout;
  std::string script;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The facts of picture files, as the shell command prints them, without starting a host.
  if (!args.empty() && args[0] == "picture-facts") {
    if (args.size() < 2) return Usage("picture-facts needs a file");
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string line = host::PictureFactsLine(args[i]) + "\n";
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
    // Output is buffered, so a write error may show up only at this flush; it then becomes status
    // 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop's own step goes on to the following
    // option. The value is not inspected: in "--open --script", the layout is named "--script".
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--host-version") {
      if (!value(&v)) return Usage("--host-version needs a value");
      auto parsed = ParseHostVersion(v);
      if (!parsed) {
        return Usage("unknown host version \"" + v + "\" (2016, 10, 9, 8, 7 or 6)");
      }
      profile.version = *parsed;
    } else if (a == "--app-folder") {
      if (!value(&v)) return Usage("--app-folder needs a folder");
      appFolderOption = v;
    } else if (a == "--without") {
      if (!value(&v)) return Usage("--without needs a code");
      bool known = false;
      // The code is checked against the known list here, so a mistyped one ends the program before
      // a host is started.
      for (const auto& x : host::KnownOtherXTensions()) known |= x.code == v;
      if (!known) return Usage("unknown XTension code \"" + v + "\" (XPTA, QFAU, QLYI, XCLU, QDPC, QRkP)");
      profile.without.insert(v);
    } else if (a == "--fail-call") {
      // Group and number must arrive as one argument, quoted on the command line. Only the blank
      // between them is checked, and the text is stored as it stands.
      if (!value(&v) || v.find(' ') == std::string::npos) return Usage("--fail-call needs \"GROUP NUMBER\"");
      profile.failingCalls.insert(v);
    } else if (a == "--open") {
      if (!value(&layout)) return Usage("--open needs a layout file");
    } else if (a == "--script") {
      if (!value(&script)) return Usage("--script needs a file");
    } else {
      return Usage("unknown option \"" + a + "\"");
    }
  }

  std::ifstream scriptFile;
  if (!script.empty()) {
    // Opened once, outside the run loop, so that after a restart reading goes on from the position
    // already reached.
    scriptFile.open(script);
    if (!scriptFile) {
      std::cerr << "xthost: cannot read the script \"" << script << "\"\n";
      return 2;
    }
  }
  // Piped or redirected input is not interactive: it is read as a plain stream, without the line
  // editor.
  const bool interactive = script.empty() && isatty(STDIN_FILENO) != 0;
  // Set before the first host is created, and kept across restarts.
  platform::Clock::setInteractive(interactive);

  // The option wins over the bundle's folder, and the current directory is the last resort.
  const std::string appFolder = appFolderOption ? *appFolderOption : FolderOfOwnBundle().value_or(".");
  // `restart` ends a run; the next host starts as this one did and reads on where the last one stopped.
  int linesRead = 0;
  for (;;) {
    // Each pass builds a new host and shell from the same profile, so nothing held in these
    // objects outlives a restart. The shell refers to the app and is declared after it, so it is
    // destroyed first.
    host::HostApp app(profile);
    host::Shell shell(app, std::cout, std::cerr);
    shell.continueAfterLine(linesRead);
    app.loadXTensions(appFolder);
    // The layout from the command line is opened again after each restart.
    if (!layout.empty() && !shell.openLayout(layout)) return 1;
    bool ok = true;
    if (!script.empty()) {
      ok = shell.run(scriptFile, false);
    } else if (interactive) {
      // The editor lives only for this run, because it holds on to this pass's shell. Its
      // destructor clears that link before the shell goes away.
      LineEditor editor(shell);
      ok = shell.run([&editor](std::string* line) { return editor.readLine(line); }, true);
    } else {
      ok = shell.run(std::cin, false);
    }
    app.quit();
    linesRead = shell.lineNumber();
    // A failed run ends the program with 1 even if a restart was requested.
    if (!ok) return 1;
    if (!shell.restartRequested()) return 0;
  }
}

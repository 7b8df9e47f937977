// The staged installer application run as a person would: against a freshly laid host folder, with a UI script;
// then the host run from that folder. Also the installer seeing the host running from its bundle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/Quoting.h"
#include "tests/setup/installer_fixture.h"

// Runs the staged installer and host as separate processes, so nothing is shared with the test but
// files, pipes and the environment. SetUp copies a host into a temporary folder and redirects the
// user folders; Install writes a script file and hands it to RunProgram, which collects the output
// and exit status. Tests then search that output and inspect the folder. Since each Install is a
// new process, state that carries over between two runs has to come from disk. The variable
// declared here passes the redirected environment on to the children.
extern char** environ;

namespace setuptest {
namespace {

const std::string kVersion = setup::build::kHost10 ? "10" : "2016";
const fs::path kStage = TALLISK_STAGE_DIR;
const fs::path kInstallerProgram = kStage / "installers" /
                                   (setup::build::kHost10 ? "TalliskSetup10.app/Contents/MacOS/TalliskSetup10"
                                                          : "TalliskSetup.app/Contents/MacOS/TalliskSetup");

// The status stays -1 when the program could not be started or was ended by a signal, so a check
// for 0 fails in those cases too.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// Starts the program with its stdin from `input` (or /dev/null) and its stdout and stderr into `out`.
pid_t Spawn(const std::vector<std::string>& argv, int input, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // The pipe ends are close-on-exec, but a duplicate made by dup2 is not, so the child keeps just
  // its three standard streams.
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // Takes the first argument as a path and does not search PATH.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input = {}) {
  int in[2];
  int out[2];
  // Without close-on-exec the child would inherit the writing end of its own input and never see
  // that input end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = Spawn(argv, in[0], out[1]);
  // The parent gives up the child's ends at once. If it kept the writing end of the output, the
  // read loop below would never reach the end.
  close(in[0]);
  close(out[1]);
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) input.size();
  // Ends the child's input, also when there was nothing to write.
  close(in[1]);
  ProgramRun run;
  char buffer[4096];
  // Reads until the output is closed, and waits for the child afterwards, so a child with much to
  // print cannot block on a full pipe.
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

class StagedInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The in-process fixture uses this variable to name its own bundle; a staged program that
    // inherited it would not use the bundle it lies in.
    unsetenv("TALLISK_MAIN_BUNDLE");
    std::string pattern = (fs::temp_directory_path() / "tallisk-staged-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // A fresh host folder, as the build lays them out: the application bundle and an empty XTensions folder.
    host_ = root_ / "Host";
    app_ = host_ / ("QuarkXPress " + kVersion + ".app");
    fs::create_directories(host_ / "XTensions");
    // A private copy, so the tests leave the staged host as it was built.
    fs::copy(kStage / "hosts" / kVersion / app_.filename(), app_, fs::copy_options::recursive);
    // The programs keep their preferences and caches inside the test's folder.
    for (const char* name : kUserFolders) {
      const char* value = std::getenv(name);
      // The value is copied before setenv changes the variable, and an unset variable is kept
      // apart from an empty one, so TearDown can restore either.
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      setenv(name, (root_ / "home" / name).c_str(), 1);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Choosing the application comes first in each script; the extra lines then act on the window in
  // the state that choice leaves. With no extra lines the run just chooses.
  ProgramRun Install(const std::vector<std::string>& extraLines = {}) {
    std::vector<std::string> lines{"answer path " + platform::quoted(app_.string()), "click chooseApplicationButton"};
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    WriteFile(root_ / "install.ui", script);
    return RunProgram({kInstallerProgram.string(), "--ui-script", (root_ / "install.ui").string()});
  }

  static constexpr const char* kUserFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                                 "TALLISK_PREFERENCES_DIR"};
  fs::path root_;
  fs::path host_;
  fs::path app_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(StagedInstallerTest, InstallsTheCarriedXTensionAndTheHostLoadsIt) {
  const ProgramRun install = Install({"click installButton", "print"});
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_NE(install.output.find("afterInstallationMessage: label \"The XTension was successfully installed.\""),
            std::string::npos)
      << install.output;
  const fs::path installed = host_ / "XTensions" / kProduct;
  const fs::path staged = kStage / "xtensions" / kProduct;
  // The library is named after the product: for a bundle X.xnt this gives Contents/Linux/X.so.
  const std::string library = "Contents/Linux/" + fs::path(kProduct).stem().string() + ".so";
  // Compared with the staged XTension and not with the copy inside the installer, so this also
  // shows that the installer carries the current build.
  EXPECT_EQ(ReadFile(installed / "Contents" / "Info.plist"), ReadFile(staged / "Contents" / "Info.plist"));
  EXPECT_EQ(ReadFile(installed / library), ReadFile(staged / library));
  EXPECT_EQ(NamesIn(host_ / "XTensions"), std::vector<std::string>{kProduct});

  // The host, run from inside its bundle, takes the folder around the bundle as its application folder.
  const ProgramRun host =
      RunProgram({(app_ / "Contents" / "MacOS" / "xthost").string(), "--host-version", kVersion}, "xtensions\nquit\n");
  EXPECT_EQ(host.status, 0) << host.output;
  // Copied files alone would not prove a working installation; the host has to list the product as
  // active.
  EXPECT_NE(host.output.find(kProduct + " active"), std::string::npos) << host.output;
}

TEST_F(StagedInstallerTest, AnUpdateThatCannotPutTheOlderCopyBackIsPutRightByTheNextRun) {
  ASSERT_EQ(Install({"click installButton"}).status, 0);
  // Move 1 sets the older copy aside and succeeds. The copy then fails, so there is no rename into
  // place, and move 2 is the attempt to put the older copy back.
  const ProgramRun failed = Install({"fail copy 1 ENOSPC", "fail move 2 EIO", "click installButton", "record", "print"});
  EXPECT_EQ(failed.status, 0) << failed.output;
  EXPECT_NE(failed.output.find("\"Cannot put the previous version back.\""), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("afterInstallationMessage: label \"Updating failed.\""), std::string::npos)
      << failed.output;
  // The older copy now exists just under its hidden name, which is the state the next run has to
  // recognise.
  EXPECT_FALSE(fs::exists(host_ / "XTensions" / kProduct));

  // No install click here: choosing the application is enough to put the copy back, after which it
  // is found as an older version and the button offers an update.
  const ProgramRun next = Install({"record", "print"});
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_NE(next.output.find("\"The previous version was put back.\""), std::string::npos) << next.output;
  EXPECT_NE(next.output.find("installButton: button \"Update\""), std::string::npos) << next.output;
  // The hidden name is gone as well, so the copy was moved back and not duplicated.
  EXPECT_EQ(NamesIn(host_ / "XTensions"), std::vector<std::string>{kProduct});
}

TEST_F(StagedInstallerTest, TheHostRunningFromItsBundleIsSeenAsRunning) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const fs::path xthost = app_ / "Contents" / "MacOS" / "xthost";
  // Spawn is used directly because RunProgram would wait for the host to end, and here it has to
  // stay alive while the installer runs.
  const pid_t pid = Spawn({xthost.string(), "--host-version", kVersion}, in[0], out[1]);
  close(in[0]);
  close(out[1]);
  ASSERT_GT(pid, 0);
  // Until the child has replaced its image, /proc still shows this test program as its executable.
  const std::string proc = "/proc/" + std::to_string(pid) + "/exe";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::error_code ec;
  // A failed read gives an empty path, which counts as not ready yet. The deadline keeps a host
  // that never starts from hanging the test.
  while (fs::read_symlink(proc, ec) != xthost && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  const ProgramRun install = Install({"record", "print"});
  // The open writing end kept the host waiting for input. Closing it after the installer has
  // finished lets the host come to its end.
  close(in[1]);
  char buffer[256];
  // Discards what the host printed and returns once its output closes, so that the wait below can
  // reap it.
  while (read(out[0], buffer, sizeof buffer) > 0) {
  }
  close(out[0]);
  waitpid(pid, nullptr, 0);

  EXPECT_EQ(install.status, 0) << install.output;
  EXPECT_NE(install.output.find(platform::quoted(std::string(setup::build::kRunning))), std::string::npos)
      << install.output;
  EXPECT_NE(install.output.find("installButton: button \"Install\" disabled"), std::string::npos) << install.output;
  // Nothing was clicked, so this checks that choosing a running host does not itself put anything
  // in the folder.
  EXPECT_TRUE(NamesIn(host_ / "XTensions").empty());
}

}  // namespace
}  // namespace setuptest

// The in-process installer fixture.
#include "tests/setup/installer_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TalliskSetup/Installer.h"
#include "platform/Quoting.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/UiScript.h"
#include "platform/cocoa/WindowText.h"

namespace setuptest {

// Builds a throw-away world for each test and drives the installer inside the test process. SetUp
// clears shared state, lays an installer bundle under a temporary root, points the environment at
// it and then loads the nib; TearDown undoes this. The file helpers write and read small marked
// bundles, while Choose feeds Play, which runs script lines against the window and gathers their
// output.
fs::path DataDir() { return fs::path(TALLISK_SOURCE_DIR) / "tests" / "data" / "setup"; }

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the caller.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The property list is the fixture product's own, so bundles made here differ from one another
// just in their marker.
void MakeBundle(const fs::path& bundle, const std::string& marker) {
  WriteFile(bundle / "Contents" / "Info.plist", ReadFile(DataDir() / "product" / kProduct / "Contents" / "Info.plist"));
  WriteFile(bundle / "Contents" / "Linux" / "build.txt", marker + "\n");
}

// Drops the newline that MakeBundle adds. A bundle that does not exist gives an empty marker,
// which fails a comparison with a real one.
std::string MarkerOf(const fs::path& bundle) {
  std::string text = ReadFile(bundle / "Contents" / "Linux" / "build.txt");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error code, a missing folder gives an empty list instead of an exception, so an empty
  // result does not prove that the folder exists.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void InstallerTest::SetUp() {
  platform::Reset();
  // These globals outlive a test, so an earlier choice would otherwise leak into the next one.
  gChosenAppPath.reset();
  gPreviousProductExists = false;
  gPreviousProductPath.clear();

  std::string pattern = (fs::temp_directory_path() / "tallisk-setup-XXXXXX").string();
  // mkdtemp replaces the X characters in place, which is why it gets the string's own writable
  // buffer.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;

  installerBundle_ = root_ / "Installer" / "TalliskSetup.app";
  const fs::path resources = installerBundle_ / "Contents" / "Resources";
  fs::create_directories(resources / "OrvanelProduct");
  fs::copy(DataDir() / "product" / kProduct, resources / "OrvanelProduct" / kProduct, fs::copy_options::recursive);
  const fs::path packaging = fs::path(TALLISK_SOURCE_DIR) / "TalliskSetup" / "Resources";
  fs::copy_file(packaging / "completed.aiff", resources / "completed.aiff");
  fs::copy_file(packaging / "stop.tiff", resources / "stop.tiff");
  // Set before the nib is loaded and the launch method runs, so that both already see the fixture
  // bundle.
  setenv("TALLISK_MAIN_BUNDLE", installerBundle_.c_str(), 1);
  setenv("TALLISK_APPLICATIONS_DIR", (root_ / "Applications").c_str(), 1);

  nib_ = LoadMainMenuNib();
  nib_->delegate->applicationDidFinishLaunching();
}

void InstallerTest::TearDown() {
  // The window and its objects go before the platform state is reset.
  nib_.reset();
  platform::Reset();
  unsetenv("TALLISK_MAIN_BUNDLE");
  unsetenv("TALLISK_APPLICATIONS_DIR");
  std::error_code ec;
  fs::remove_all(root_, ec);
}

fs::path InstallerTest::HostFolder(const std::string& name, const std::string& app, bool withXTensions) {
  const fs::path folder = root_ / name;
  // Looks among the good hosts first, then the malformed ones; a name found in neither makes the
  // copy below throw.
  fs::path source = DataDir() / "hosts" / app;
  if (!fs::exists(source)) source = DataDir() / "malformed" / app;
  fs::create_directories(folder);
  fs::copy(source, folder / app, fs::copy_options::recursive);
  if (withXTensions) fs::create_directories(folder / "XTensions");
  return folder;
}

void InstallerTest::Play(const std::vector<std::string>& lines) {
  platform::cocoa::UiScript script;
  std::ostringstream out;
  for (const std::string& line : lines) {
    std::string error;
    // A failing line is reported with its text, but the lines after it still run.
    EXPECT_TRUE(script.runLine(line, out, error)) << line << ": " << error;
  }
  output_ += out.str();
}

void InstallerTest::Choose(const fs::path& appPath, const std::vector<std::string>& answersAfter) {
  // Answers are queued before the click that uses them: the path first, then those for later
  // questions, and the click last.
  std::vector<std::string> lines{"answer path " + platform::quoted(appPath.string())};
  lines.insert(lines.end(), answersAfter.begin(), answersAfter.end());
  lines.push_back("click chooseApplicationButton");
  Play(lines);
}

std::vector<platform::RecordEntry> InstallerTest::Alerts() const {
  return platform::Record::entries(platform::RecordEntry::Kind::Alert);
}

std::vector<std::string> InstallerTest::AlertMessages() const {
  std::vector<std::string> messages;
  for (const auto& alert : Alerts()) messages.push_back(alert.message);
  return messages;
}

std::string InstallerTest::WindowText() const { return platform::cocoa::WindowText::describe(*nib_->window); }

}  // namespace setuptest

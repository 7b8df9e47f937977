// The installer in-process: a fixture installer bundle carrying a small XTension, host folders laid out from
// tests/data/setup, the nib loaded, and UI script lines played against its window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TalliskSetup/MainMenu.h"
#include "TalliskSetup/SetupBuild.h"
#include "platform/RecordEntry.h"

namespace setuptest {

namespace fs = std::filesystem;

inline const std::string kProduct(setup::build::kProductFileName);
// The host application this build accepts, and one of the other lineage.
inline const std::string kOwnHost = setup::build::kHost10 ? "QuarkXPress 10.app" : "QuarkXPress 2016.app";
inline const std::string kOtherHost = setup::build::kHost10 ? "QuarkXPress 2016.app" : "QuarkXPress 10.app";

fs::path DataDir();
std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& text);
// A small bundle folder NAME holding Contents/Info.plist and Contents/Linux/build.txt with `marker`.
void MakeBundle(const fs::path& bundle, const std::string& marker);
// The marker of a bundle made by MakeBundle; the fixture product's is "new build".
std::string MarkerOf(const fs::path& bundle);
// The names in a folder, hidden ones included, sorted.
std::vector<std::string> NamesIn(const fs::path& folder);

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A host folder `root/NAME` holding a copy of the fixture application `app` (from tests/data/setup/hosts or
  // .../malformed), with an empty XTensions folder when `withXTensions`.
  fs::path HostFolder(const std::string& name, const std::string& app, bool withXTensions = true);
  // Plays UI script lines; each must succeed.
  void Play(const std::vector<std::string>& lines);
  // Answers the open panel with `appPath` and clicks the choose button.
  void Choose(const fs::path& appPath, const std::vector<std::string>& answersAfter = {});

  Installer& installer() { return *nib_->installer; }
  std::vector<platform::RecordEntry> Alerts() const;
  std::vector<std::string> AlertMessages() const;
  std::string WindowText() const;

  fs::path root_;
  fs::path installerBundle_;
  std::string output_;

 private:
  std::unique_ptr<MainMenuNib> nib_;
};

}  // namespace setuptest

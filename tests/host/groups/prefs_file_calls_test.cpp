// The classic preferences file calls: missing, created, read, written whole at close, any length, and names kept
// inside the preferences folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/groups/host_strings.h"
#include "host/groups/prefs_files.h"
#include "host_calls.h"
#include "sdk/calls/preferences_file.h"

namespace {

// Runs the preferences file calls on a version 9 host whose preferences folder is a temporary
// directory named in an environment variable. SetUp clears that path without making the directory,
// so a test that needs files there first creates it. A test opens a name to get a reference, hands
// that reference to the length, read and write calls, and closes it with 1 to put the contents on
// disk.
class PrefsFileTest : public ::testing::Test {
 protected:
  // The app is built before SetUp sets the environment variable, so these tests rely on the folder
  // being looked up when a call runs.
  PrefsFileTest() : app_(Classic()) {}
  static host::HostProfile Classic() {
    host::HostProfile p;
    p.version = HostVersion::k9;
    return p;
  }
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("tallisk-prefs-" + std::to_string(::getpid()));
    // A run that stopped before TearDown may have left files under the same process id.
    std::filesystem::remove_all(dir_);
    ::setenv("TALLISK_PREFERENCES_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ::unsetenv("TALLISK_PREFERENCES_DIR");
  }
  XTResult open(const std::u16string& name, XTPrefsFileRef* ref) {
    QXString s{name};
    return hostcalls::Fn<xtfile::OpenPreferencesFile>(app_)(&s, 1, 3, ref);
  }

  host::HostApp app_;
  std::filesystem::path dir_;
};

TEST_F(PrefsFileTest, AMissingFileIsCreatedWrittenAtCloseAndReadBack) {
  XTPrefsFileRef ref = 0;
  // -43 is the classic Mac OS code for a file that is not found. Opening does not create the file;
  // that takes the separate call below.
  EXPECT_EQ(open(u"Tallisk Prefs", &ref), -43);
  EXPECT_EQ(ref, kNoPrefsFile);
  // The name is recorded even though the open failed.
  EXPECT_EQ(host::LastPreferencesFileName(), "Tallisk Prefs");
  QXString name{u"Tallisk Prefs"};
  ASSERT_EQ(hostcalls::Fn<xtfile::CreatePreferencesFile>(app_)(&name), 0);
  ASSERT_EQ(open(u"Tallisk Prefs", &ref), 0);
  int32_t length = -1;
  hostcalls::Fn<xtfile::GetPreferencesFileLength>(app_)(ref, &length);
  EXPECT_EQ(length, 0);
  std::string record(224, '\x07');
  int32_t count = 224;
  ASSERT_EQ(hostcalls::Fn<xtfile::WritePreferencesFile>(app_)(ref, 0, &count, record.data()), 0);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "Tallisk Prefs"), 0u) << "nothing reaches the disk before the close";
  ASSERT_EQ(hostcalls::Fn<xtfile::ClosePreferencesFile>(app_)(ref, 1), 0);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "Tallisk Prefs"), 224u);
  EXPECT_EQ(app_.liveObjects("preferences file"), 0);
  EXPECT_NE(hostcalls::Fn<xtfile::ClosePreferencesFile>(app_)(ref, 1), 0) << "closed already";
}

TEST_F(PrefsFileTest, AnyLengthIsReadAndCutToTheNewRecord) {
  std::filesystem::create_directories(dir_);
  // The unnamed stream is destroyed at the end of this statement, which flushes the 300 bytes
  // before the file is opened below.
  std::ofstream(dir_ / "P") << std::string(300, 'x');
  XTPrefsFileRef ref = 0;
  ASSERT_EQ(open(u"P", &ref), 0);
  int32_t length = 0;
  hostcalls::Fn<xtfile::GetPreferencesFileLength>(app_)(ref, &length);
  EXPECT_EQ(length, 300);
  char buffer[400];
  int32_t count = 400;
  // -39 is the classic end-of-file code. The bytes that exist are still delivered, and count drops
  // from the 400 asked for to the 300 read.
  EXPECT_EQ(hostcalls::Fn<xtfile::ReadPreferencesFile>(app_)(ref, 0, &count, buffer), -39);
  EXPECT_EQ(count, 300);
  count = 4;
  // From offset 298 of 300 only 2 of the 4 bytes remain.
  EXPECT_EQ(hostcalls::Fn<xtfile::ReadPreferencesFile>(app_)(ref, 298, &count, buffer), -39);
  EXPECT_EQ(count, 2);
  std::string record(224, 'r');
  count = 224;
  hostcalls::Fn<xtfile::WritePreferencesFile>(app_)(ref, 0, &count, record.data());
  // Writing 224 bytes at offset 0 leaves the old bytes 224 to 299 in place, so the length must be
  // set to cut them off.
  hostcalls::Fn<xtfile::SetPreferencesFileLength>(app_)(ref, 224);
  hostcalls::Fn<xtfile::ClosePreferencesFile>(app_)(ref, 1);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "P"), 224u);
}

TEST_F(PrefsFileTest, NamesStayInsideTheFolder) {
  std::filesystem::create_directories(dir_);
  XTPrefsFileRef ref = 0;
  // -50 is the classic bad-parameter code: these names are refused as names, not reported as
  // missing files.
  for (const char16_t* bad : {u"../escape", u"a/b", u"..", u""}) EXPECT_EQ(open(bad, &ref), -50);
  std::filesystem::create_directories(dir_ / "folder");
  EXPECT_EQ(open(u"folder", &ref), -43) << "a folder is no file";
}

}  // namespace

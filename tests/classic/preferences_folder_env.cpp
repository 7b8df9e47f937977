// Every classic test runs with a preferences folder of its own: a host that loads the real bundles writes the
// preferences file when the palette closes at quit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace {

class PreferencesFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/tallisk-classic-tests-XXXXXX";
    if (const char* made = ::mkdtemp(pattern); made != nullptr) {
      folder_ = made;
      ::setenv("TALLISK_PREFERENCES_DIR", made, 1);
    }
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kFolder =
    ::testing::AddGlobalTestEnvironment(new PreferencesFolder);

}  // namespace

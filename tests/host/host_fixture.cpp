/*
 * Builds throwaway application folders in the temporary directory, named by process id and a
 * counter, whose XTensions entries are symlinks to the bundles a test passes in.
 */
#include "host_fixture.h"

#include <unistd.h>

#include <atomic>

namespace testhost {

namespace fs = std::filesystem;

fs::path StagedBundle(const std::string& fileName) { return fs::path(TALLISK_STAGE_DIR) / "xtensions" / fileName; }
fs::path TestBundle(const std::string& fileName) { return fs::path(TALLISK_STAGE_DIR) / "test-bundles" / fileName; }

AppFolder::AppFolder(const std::vector<fs::path>& bundles) {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("tallisk-app-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_ / "XTensions");
  for (const auto& b : bundles) fs::create_directory_symlink(b, path_ / "XTensions" / b.filename());
}

AppFolder::~AppFolder() {
  // With an error_code, filesystem errors don't throw out of the destructor. Links are removed,
  // not followed.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace testhost

// The installer's reading of a host application's Info.plist: any bytes as that file, read for the host's major
// version the way the installer does when an application is chosen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TalliskSetup/Installer.h"

namespace {

// A folder of this process, removed at exit; kept alive past the static destructors that run before that.
const std::filesystem::path& ApplicationFolder() {
  static const std::filesystem::path* folder = [] {
    auto* app = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                          ("tallisk-fuzz-info-" + std::to_string(::getpid())) / "QuarkXPress 2016.app");
    std::filesystem::create_directories(*app / "Contents");
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(ApplicationFolder().parent_path(), error);
    });
    return app;
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& app = ApplicationFolder();
  {
    std::ofstream out(app / "Contents" / "Info.plist", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Installer installer;
  const long version = installer.getMainQuarkVersion(app.string());
  if (version != 0 && (version < 6 || version > 14)) __builtin_trap();
  return 0;
}

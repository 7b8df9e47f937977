// The host-6 edition's JPEG facts: any bytes as the picture file, read through the File Manager stand-in. The
// result is 0, "tables only", "unreadable" or a File Manager error; after 0 both resolutions are positive; the file
// is closed again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "classic/editions/tk3.2_jpeg_info.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// One folder for the process, so that every input is the same file name in it.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallisk-fuzz-jpeg-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    static std::string removed = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::carbon;
  const std::string path = Folder() + "/picture.jpg";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr);
  Check(size == 0 || std::fwrite(data, 1, size, file) == size);
  std::fclose(file);
  FSSpec spec;
  Check(FSMakeFSSpec(kVolumeRefNum, FSFolderIdOfPath(Folder()), "picture.jpg", &spec) == 0);
  ipImageInfo info;
  const int16_t result = ipJPGGetInfo(spec, &info);
  Check(result == 0 || result == kJPEGTablesOnly || result == kJPEGUnreadable || result < 0);
  if (result == 0) Check(info.horizontalResolution > 0 && info.verticalResolution > 0);
  Check(FSOpenForkCount() == 0);
  ResetFileManager();  // the log of openings would grow with every input
  std::filesystem::remove(path);
  return 0;
}

/*
 * Exports a box's picture to PNG and relinks the current box to another picture file, both by host
 * calls that answer 0 on success. Each job turns its text into a host string, then into a file
 * reference or URI for the picture call, and gives the references back in reverse order. The
 * export reports by its return value and the relink by an optional alert.
 */
#include "modern/PictureExport.h"

#include <filesystem>

#include "modern/DocStatus.h"
#include "modern/TalliskPicture.h"
#include "modern/TalliskWindow.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Sound.h"
#include "sdk/calls/picture_files.h"
#include "sdk/calls/picture_filters.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/system.h"
#include "sdk/calls/uris.h"
#include "sdk/fourcc.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr uint32_t kPNGType = FourCC("PNGf").ToOSType();

// Sets the host state to 0 while alive and puts back what it was.
class HostStateCleared {
 public:
  // A state that is already 0 is neither set nor restored, so a nested guard leaves the restoring
  // to the outer one.
  HostStateCleared() : saved_(XTCall<xtsystem::GetHostState>()) {
    if (saved_ != 0) XTCall<xtsystem::SetHostState>(int32_t{0});
  }
  ~HostStateCleared() {
    if (saved_ != 0) XTCall<xtsystem::SetHostState>(saved_);
  }
  // A copy would put the saved state back a second time, perhaps while another guard still needs
  // 0.
  HostStateCleared(const HostStateCleared&) = delete;
  HostStateCleared& operator=(const HostStateCleared&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

bool exportBoxThumbnail(boxid box, const std::string& fileName) {
  // Declared first so that it is destroyed last: the state returns after the references are
  // released, on early returns too.
  HostStateCleared cleared;
  int32_t filter = 0;
  if (XTCall<xtfilter::GetExportFilter>(kPNGType, &filter) != 0 || filter == 0) return false;
  if (XTCall<xtinfo::IsPictureBox>(box) == 0 || gTempTextFilesWorkingPath.empty()) return false;
  // A working path of "/a/b" and the name "x.png" give "/a/x.png".
  const std::string target = (std::filesystem::path(gTempTextFilesWorkingPath).parent_path() / fileName).string();
  QXStringRef path = nullptr;
  if (XTCall<qxstring::FromPlatformString>(target, &path) != 0 || path == nullptr) {
    if (path != nullptr) XTCall<qxstring::Release>(path);
    return false;
  }
  XTFileRef file = nullptr;
  bool written = false;
  if (XTCall<xtfile::MakeFileRef>(path, int32_t{0}, int32_t{0}, int32_t{0}, &file) == 0 && file != nullptr) {
    written = XTCall<xtfilter::ExportBoxPicture>(box, file, kPNGType, filter, int32_t{0}, int32_t{0}, int32_t{0}) == 0;
  }
  // Tested apart from the result, so a reference delivered along with an error is disposed of too.
  if (file != nullptr) XTCall<xtfile::DisposeFileRef>(file);
  XTCall<qxstring::Release>(path);
  return written;
}

void TalliskPicture::relinkPictureWithNewPath(const std::string& newPath, bool showingErrors) {
  XTResult error = 0;
  QXStringRef path = nullptr;
  if (XTCall<qxstring::FromPlatformString>(newPath, &path) != 0 || path == nullptr) {
    // A local code for the alert, used when the path could not become a host string.
    error = -1000;
  } else {
    uint8_t empty = 0;
    XTCall<qxstring::TestEmpty>(path, &empty);
    // An empty path leaves the error at 0, so the picture stays as it is and no alert appears.
    if (empty == 0) {
      XTURI uri = nullptr;
      error = XTCall<xturi::MakeURI>(path, &uri);
      if (error == 0 && uri != nullptr) {
        int16_t value = 0;
        // The target is the box current at the time of the call, so the caller must have the right
        // box current.
        error = XTCall<xtfilter::ImportPicture>(G_DOCSTATUS.curBox, uri, int32_t{0}, int32_t{0}, &value);
      }
      if (uri != nullptr) XTCall<xturi::ReleaseURI>(uri);
    }
  }
  if (path != nullptr) XTCall<qxstring::Release>(path);
  if (showingErrors && error != 0) {
    platform::cocoa::Sound::beep();
    platform::cocoa::Alert alert;
    alert.setMessageText("Cannot relink  picture.");
    alert.setInformativeText("Error: " + std::to_string(error));
    alert.addButton("OK");
    alert.runModal();
  }
}

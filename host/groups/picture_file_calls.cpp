// xtfile calls on a picture's file reference (made by xtpicture 4154): whether it names a place, its path, its
// size and type. The rest of the group is in file_group.cpp.
#include <sys/stat.h>

#include <filesystem>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "host/groups/host_strings.h"
#include "host/groups/picture_host.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/calls/picture_files.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult GetFileInfo(XTFileRef ref, uint32_t* creator, uint32_t* flags, uint32_t* type, uint32_t* size) {
  if (ref == nullptr || App().profile().fails("xtfile 3334")) return -50;
  struct stat st {};
  if (ref->path.empty() || ::stat(ref->path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -43;
  if (creator != nullptr) *creator = 0;
  if (flags != nullptr) *flags = 0;
  if (type != nullptr) *type = pictures::FileTypeCode(CachedPictureFacts(ref->path).format);
  if (size != nullptr) {
    *size = st.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
  }
  return 0;
}

XTResult GetFileRefPath(XTFileRef ref, QXStringRef* path) {
  if (path == nullptr) return -50;
  *path = nullptr;
  if (ref == nullptr || ref->path.empty() || App().profile().fails("xtfile 3530")) return -43;
  // The classic hosts give the colon-separated form, volume name first.
  const std::string text =
      App().profile().info().modern ? ref->path : platform::cocoa::PictureServices::hfsPathFromPosix(ref->path);
  if (text.empty()) return -43;
  *path = MakeHostString(Utf8ToUtf16(text));
  return 0;
}

// The place resolves while the file's folder exists, so a missing picture keeps its path.
XTResult FileRefExists(XTFileRef ref, uint8_t* exists) {
  if (ref == nullptr || exists == nullptr || App().profile().fails("xtfile 3532")) return -50;
  std::error_code ec;
  const std::filesystem::path p(ref->path);
  *exists = !p.empty() && p.is_absolute() && std::filesystem::is_directory(p.parent_path(), ec) ? 1 : 0;
  return 0;
}

XTResult MakeFileRef(QXStringRef path, int32_t, int32_t, int32_t, XTFileRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (path == nullptr || App().profile().fails("xtfile 3526")) return -43;
  const std::string text = Utf16ToUtf8(path->text);
  if (text.empty() || text[0] != '/') return -43;
  *out = new XTFileRefRec;
  (*out)->path = text;
  App().countObject(kFileRefKind, +1);
  return 0;
}

}  // namespace

void RegisterPictureFileCalls(GroupRegistry& groups) {
  groups.implement<xtfile::GetFileInfo>(&GetFileInfo);
  groups.implement<xtfile::GetFileRefPath>(&GetFileRefPath);
  groups.implement<xtfile::FileRefExists>(&FileRefExists);
  groups.implement<xtfile::MakeFileRef>(&MakeFileRef);
}

}  // namespace host

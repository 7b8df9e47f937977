// xtfile calls of the classic picture information: the picture file's volume and folder id, its File Manager
// reference and whether it can be read, and a file reference for a name in a folder; xtmemory 823; and the EPS
// information calls of xtdocmeasure.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "platform/carbon/Files.h"
#include "sdk/calls/classic_pictures.h"

namespace host {

namespace {

namespace fm = platform::carbon;

HostApp& App() { return *HostApp::Current(); }

bool IsReadableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

XTResult GetFileVolume(XTFileRef ref, int16_t* volume) {
  if (ref == nullptr || volume == nullptr || App().profile().fails("xtfile 3302")) return -50;
  *volume = fm::kVolumeRefNum;
  return 0;
}

XTResult GetFileFolderId(XTFileRef ref, int32_t* folder) {
  if (ref == nullptr || folder == nullptr || App().profile().fails("xtfile 3304")) return -50;
  const int32_t id = fm::FSFolderIdOfPath(std::filesystem::path(ref->path).parent_path().string());
  if (id == 0) return -120;
  *folder = id;
  return 0;
}

XTResult IsFileRefReadable(XTFileRef ref, uint8_t* readable) {
  if (ref == nullptr || readable == nullptr || App().profile().fails("xtfile 3524")) return -50;
  *readable = IsReadableFile(ref->path) ? 1 : 0;
  return 0;
}

XTResult GetFileFSRef(XTFileRef ref, fm::FSRef* out) {
  if (ref == nullptr || out == nullptr || App().profile().fails("xtfile 3519")) return -50;
  return fm::FSPathMakeRef(ref->path.c_str(), out, nullptr);
}

XTResult IsFSRefReadable(const fm::FSRef* ref, uint8_t* readable) {
  if (ref == nullptr || readable == nullptr || App().profile().fails("xtfile 3518")) return -50;
  *readable = IsReadableFile(fm::FSRefPath(*ref)) ? 1 : 0;
  return 0;
}

// Only a single name inside the folder: a name read from a file never leads out of it.
XTResult MakeFileRefInFolder(int16_t volume, int32_t folder, const char* name, XTFileRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (name == nullptr || App().profile().fails("xtfile 3331")) return -50;
  fm::FSSpec spec;
  const fm::OSErr err = fm::FSMakeFSSpec(volume, folder, name, &spec);
  if (err != 0 && err != fm::fnfErr) return err;
  *out = new XTFileRefRec;
  (*out)->path = (std::filesystem::path(fm::FSPathOfFolderId(folder)) / name).string();
  App().countObject(kFileRefKind, +1);
  return 0;
}

// The host keeps no EPS facts of its pictures yet: every box answers that it has none.
XTResult GetEPSInfo(boxid, int16_t, uint8_t* record, uint8_t* none) {
  if (record == nullptr || none == nullptr || App().profile().fails("xtdocmeasure 4893")) return -50;
  *none = 1;
  return 0;
}

XTResult ReleaseEPSInfo(uint8_t* record) { return record == nullptr ? -50 : 0; }

void ClearMemory(void* p, int32_t count) {
  if (p != nullptr && count > 0) std::memset(p, 0, static_cast<std::size_t>(count));
}

}  // namespace

void RegisterClassicPictureFileCalls(GroupRegistry& groups) {
  groups.implement<xtfile::GetFileVolume>(&GetFileVolume);
  groups.implement<xtfile::GetFileFolderId>(&GetFileFolderId);
  groups.implement<xtfile::IsFileRefReadable>(&IsFileRefReadable);
  groups.implement<xtfile::GetFileFSRef>(&GetFileFSRef);
  groups.implement<xtfile::IsFSRefReadable>(&IsFSRefReadable);
  groups.implement<xtfile::MakeFileRefInFolder>(&MakeFileRefInFolder);
  groups.implement<xtmemory::ClearMemory>(&ClearMemory);
  groups.implement<xtdocmeasure::GetEPSInfo>(&GetEPSInfo);
  groups.implement<xtdocmeasure::ReleaseEPSInfo>(&ReleaseEPSInfo);
}

}  // namespace host

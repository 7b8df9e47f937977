// xtfile calls of the classic picture information: the picture file's volume and folder id, its File Manager
// reference and whether it can be read, and a file reference for a name in a folder; xtmemory 823; and the EPS
// information calls of xtdocmeasure.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host/groups/picture_host.h"
#include "host/io/pictures/eps_info.h"
#include "platform/carbon/Files.h"
#include "platform/cocoa/PictureServices.h"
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

// A single name inside a folder: a name read from a file never leads out of it. Volume 0 and folder 0 take a full
// colon-separated path, which only the host's own paths give.
XTResult MakeFSSpec(int16_t volume, int32_t folder, const char* name, fm::FSSpec* out) {
  if (out == nullptr || name == nullptr || App().profile().fails("xtfile 3331")) return -50;
  if (volume != 0 || folder != 0) return fm::FSMakeFSSpec(volume, folder, name, out);
  std::string hfs(name);
  if (hfs.empty()) return fm::bdNamErr;
  if (hfs.back() == ':') hfs.pop_back();
  const std::optional<std::string> posix = platform::cocoa::PictureServices::posixPathFromHFS(hfs);
  if (!posix || posix->empty() || (*posix)[0] != '/') return fm::bdNamErr;
  const std::filesystem::path p = std::filesystem::path(*posix).lexically_normal();
  if (!p.has_relative_path() || p.filename().empty()) {
    // A volume: the FSSpec of its folder, with no name of its own.
    const int32_t id = fm::FSFolderIdOfPath(p.string());
    if (id == 0) return fm::dirNFErr;
    *out = fm::FSSpec{};
    out->vRefNum = fm::kVolumeRefNum;
    out->parID = id;
    return 0;
  }
  const int32_t parent = fm::FSFolderIdOfPath(p.parent_path().string());
  if (parent == 0) return fm::dirNFErr;
  return fm::FSMakeFSSpec(fm::kVolumeRefNum, parent, p.filename().string(), out);
}

XTResult ReducePathToName(QXMutableStringRef path) {
  if (path == nullptr || App().profile().fails("xtfile 4939")) return -50;
  const char16_t separator = App().profile().info().modern ? u'/' : u':';
  std::u16string& text = path->text;
  while (text.size() > 1 && text.back() == separator) text.pop_back();
  const std::size_t cut = text.rfind(separator);
  if (cut != std::u16string::npos) text.erase(0, cut + 1);
  return 0;
}

void Put32(uint8_t* record, std::size_t at, uint32_t v) { std::memcpy(record + at, &v, sizeof v); }
uint32_t Get32(const uint8_t* record, std::size_t at) {
  uint32_t v;
  std::memcpy(&v, record + at, sizeof v);
  return v;
}

// The EPS facts of a box's picture read from its file's header: an EPS file of a picture box that is there.
std::optional<pictures::EPSInfo> BoxEPSInfo(boxid box) {
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || !IsPictureItem(*item) || item->picture.link == model::PictureLink::kNoDiskFile) return {};
  const std::filesystem::path path = PictureFilePath(App().model(), box);
  if (path.empty() || CachedPictureFacts(path).format != pictures::PictureFormat::kEPS) return {};
  pictures::EPSInfo eps = pictures::ReadEPSInfoFromFile(path);
  if (!eps.readable) return {};
  return eps;
}

// One block of consecutive length-prefixed names (each at most 255 bytes, as the reader caps them).
XTHandle NameBlock(const std::vector<std::string>& names) {
  std::size_t size = 0;
  for (const std::string& n : names) size += n.size() + 1;
  XTHandle block = NewMemoryBlock(static_cast<int32_t>(size), true);
  if (block == nullptr) return nullptr;
  std::size_t at = 0;
  for (const std::string& n : names) {
    block->bytes[at++] = static_cast<uint8_t>(n.size());
    std::memcpy(block->bytes.data() + at, n.data(), n.size());
    at += n.size();
  }
  return block;
}

// The EPS information record of a box's picture. `what` 1 gives the font names only, 2 the colour names only,
// anything else both.
XTResult GetEPSInfo(boxid box, int16_t what, uint8_t* record, uint8_t* none) {
  if (record == nullptr || none == nullptr || App().profile().fails("xtdocmeasure 4893")) return -50;
  *none = 1;
  const std::optional<pictures::EPSInfo> found = BoxEPSInfo(box);
  if (!found) return 0;
  const pictures::EPSInfo& eps = *found;
  std::memset(record, 0, epsinfo::kSize);
  std::memcpy(record + epsinfo::kFlags, &eps.flags, sizeof eps.flags);
  Put32(record, epsinfo::kPostScriptOffset, eps.postScriptOffset);
  Put32(record, epsinfo::kPostScriptLength, eps.postScriptLength);
  Put32(record, epsinfo::kTIFFPreviewOffset, eps.tiffOffset);
  Put32(record, epsinfo::kTIFFPreviewLength, eps.tiffLength);
  Put32(record, epsinfo::kBoxLeft, static_cast<uint32_t>(eps.left));
  Put32(record, epsinfo::kBoxBottom, static_cast<uint32_t>(eps.bottom));
  Put32(record, epsinfo::kBoxRight, static_cast<uint32_t>(eps.right));
  Put32(record, epsinfo::kBoxTop, static_cast<uint32_t>(eps.top));
  if (what != 2) {
    XTHandle names = NameBlock(eps.fonts);
    if (names == nullptr) return -108;
    Put32(record, epsinfo::kFontNames, static_cast<uint32_t>(names->id));
  }
  if (what != 1) {
    std::vector<std::u16string> colours;
    for (const std::string& c : eps.colours) colours.push_back(MacRomanToUtf16(c));
    Put32(record, epsinfo::kColourNames, NewStringArray(std::move(colours)));
  }
  *none = 0;
  return 0;
}

// Releases the record's font-name block and colour-name array; a second release finds nothing left.
XTResult ReleaseEPSInfo(uint8_t* record) {
  if (record == nullptr) return -50;
  if (const uint32_t fonts = Get32(record, epsinfo::kFontNames); fonts != 0) DisposeMemoryBlock(HandleById(fonts));
  if (const uint32_t colours = Get32(record, epsinfo::kColourNames); colours != 0) ReleaseStringArray(colours);
  Put32(record, epsinfo::kFontNames, 0);
  Put32(record, epsinfo::kColourNames, 0);
  return 0;
}

// The older hosts' lists of an EPS picture's fonts (1) or colours (2), each answered only by its own host version.
XTResult EPSNameList(HostVersion version, const char* call, boxid box, int16_t what, XTHandle* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (App().profile().version != version || App().profile().fails(call) || (what != 1 && what != 2)) return -50;
  const std::optional<pictures::EPSInfo> eps = BoxEPSInfo(box);
  if (!eps) return -50;
  *out = NameBlock(what == 1 ? eps->fonts : eps->colours);
  return *out == nullptr ? -108 : 0;
}

XTResult GetEPSNameList(boxid box, int16_t what, XTHandle* out) {
  return EPSNameList(HostVersion::k7, "xteps 525", box, what, out);
}

XTResult GetEPSNameListHost6(boxid box, int16_t what, XTHandle* out) {
  return EPSNameList(HostVersion::k6, "xteps 619", box, what, out);
}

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
  groups.implement<xtfile::MakeFSSpec>(&MakeFSSpec);
  groups.implement<xtfile::ReducePathToName>(&ReducePathToName);
  groups.implement<xtmemory::ClearMemory>(&ClearMemory);
  groups.implement<xtdocmeasure::GetEPSInfo>(&GetEPSInfo);
  groups.implement<xtdocmeasure::ReleaseEPSInfo>(&ReleaseEPSInfo);
  groups.implement<xteps::GetEPSNameList>(&GetEPSNameList);
  groups.implement<xteps::GetEPSNameListHost6>(&GetEPSNameListHost6);
}

}  // namespace host

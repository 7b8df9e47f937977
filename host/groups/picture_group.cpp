// xtpicture: a box's picture, its link status and the facts of its file, and re-importing it.
//
// A picture reference is owned by the host, one per box, and names the box; the facts are read from the file when
// asked (header facts only, cached by the file's size and time).
#include <cctype>
#include <filesystem>
#include <string>
#include <map>
#include <memory>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "host/groups/host_strings.h"
#include "host/groups/picture_host.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/calls/pictures.h"

struct XTPictureRefRec {
  boxid box = 0;
};

namespace host {

namespace {

// POSIX seconds to seconds since 1 January 1904 00:00 GMT.
constexpr int64_t kMacEpochOffset = 2082844800;

HostApp& App() { return *HostApp::Current(); }

std::map<boxid, std::unique_ptr<XTPictureRefRec>>& PictureRefs() {
  static std::map<boxid, std::unique_ptr<XTPictureRefRec>> refs;
  return refs;
}

model::Item* PictureItem(boxid box) {
  model::Item* item = App().model().FindItem(box);
  return item != nullptr && IsPictureItem(*item) ? item : nullptr;
}

// The item of a reference whose box still holds a picture.
model::Item* ItemOfRef(XTPictureRef ref) {
  if (ref == nullptr) return nullptr;
  const auto it = PictureRefs().find(ref->box);
  if (it == PictureRefs().end() || it->second.get() != ref) return nullptr;
  return PictureItem(ref->box);
}

// The facts of a reference's file: null for a picture without a readable file.
const pictures::PictureFacts* FactsOfRef(XTPictureRef ref) {
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr || item->picture_path.empty()) return nullptr;
  const pictures::PictureFacts& f = CachedPictureFacts(PictureFilePath(App().model(), item->id));
  return f.readable ? &f : nullptr;
}

XTResult ReimportPicture(boxid box, uint8_t) {
  model::Item* item = PictureItem(box);
  if (item == nullptr || item->picture_path.empty()) return -50;
  // A refused re-import is reported by the host itself.
  if (App().profile().fails("xtpicture 888") || item->picture.refuse_reimport) {
    App().reportError(-43);
    return -43;
  }
  App().noteCall("xtpicture 888");
  if (const std::optional<int64_t> t = FileModificationTime(PictureFilePath(App().model(), box))) {
    item->picture.linked_mtime = *t;
    item->picture.linked_type = pictures::FileTypeCode(CachedPictureFacts(PictureFilePath(App().model(), box)).format);
    item->picture.stale = false;
    App().model().NoteChanged(item->layout);
  }
  return 0;
}

XTResult GetPictureRef(boxid box, XTPictureRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::Item* item = PictureItem(box);
  if (item == nullptr || App().profile().fails("xtpicture 3515")) return -50;
  if (item->picture_path.empty() && item->picture.link != model::PictureLink::kNoDiskFile) return -50;
  std::unique_ptr<XTPictureRefRec>& ref = PictureRefs()[box];
  if (!ref) ref = std::make_unique<XTPictureRefRec>(XTPictureRefRec{box});
  *out = ref.get();
  return 0;
}

XTResult GetColorSpace(XTPictureRef ref, FourCC* out) {
  if (out == nullptr) return -50;
  const pictures::PictureFacts* f = FactsOfRef(ref);
  if (f == nullptr || App().profile().fails("xtpicture 3979")) return -50;
  const std::string code = pictures::ColourSpaceCode(f->colour);
  if (code.size() != 4) return -50;
  *out = FourCC::FromText(code);
  return 0;
}

XTResult IsReferenceUnusable(XTPictureRef ref, uint8_t* flag) {
  if (flag == nullptr) return -50;
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr) return -50;
  *flag = item->picture.unusable_reference ? 1 : 0;
  return 0;
}

XTResult GetResolution(XTPictureRef ref, double* out) {
  if (out == nullptr) return -50;
  const pictures::PictureFacts* f = FactsOfRef(ref);
  if (f == nullptr || App().profile().fails("xtpicture 4073")) return -50;
  // A file that names no resolution is placed at 72 dpi.
  *out = f->xResolution > 0 ? f->xResolution : 72.0;
  return 0;
}

// The type a file of that name was stored with, for a picture whose file was never seen (a layout naming a file
// that is gone): by its extension.
uint32_t TypeCodeOfName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const struct {
    const char* ext;
    pictures::PictureFormat format;
  } kTypes[] = {{".jpg", pictures::PictureFormat::kJPEG}, {".jpeg", pictures::PictureFormat::kJPEG},
                {".tif", pictures::PictureFormat::kTIFF}, {".tiff", pictures::PictureFormat::kTIFF},
                {".png", pictures::PictureFormat::kPNG},  {".eps", pictures::PictureFormat::kEPS},
                {".psd", pictures::PictureFormat::kPhotoshop}, {".gif", pictures::PictureFormat::kGIF},
                {".pdf", pictures::PictureFormat::kPDF},  {".bmp", pictures::PictureFormat::kBMP}};
  for (const auto& t : kTypes) {
    if (ext == t.ext) return pictures::FileTypeCode(t.format);
  }
  return 0;
}

XTResult GetFileType(XTPictureRef ref, uint32_t* out) {
  if (out == nullptr) return -50;
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr || item->picture_path.empty()) return -50;
  if (item->picture.type_override) {
    *out = *item->picture.type_override;
    return 0;
  }
  // A file that is gone (or cannot be read) keeps the type it had.
  const pictures::PictureFacts& f = CachedPictureFacts(PictureFilePath(App().model(), item->id));
  *out = f.format != pictures::PictureFormat::kUnknown ? pictures::FileTypeCode(f.format) : item->picture.linked_type;
  if (*out == 0) *out = TypeCodeOfName(item->picture_path);
  return 0;
}

XTResult GetModificationDate(XTPictureRef ref, uint32_t* out) {
  if (out == nullptr) return -50;
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr || App().profile().fails("xtpicture 4153")) return -50;
  // A file that is gone keeps the date it had when it was last seen.
  std::optional<int64_t> t = FileModificationTime(PictureFilePath(App().model(), item->id));
  if (!t && item->picture.linked_mtime != model::kLinkTimeUnknown) t = item->picture.linked_mtime;
  if (!t) return -43;
  const int64_t mac = *t + kMacEpochOffset;
  if (mac < 0 || mac > int64_t{UINT32_MAX}) return -50;
  *out = static_cast<uint32_t>(mac);
  return 0;
}

// The folder of the project's file is the volume its pictures lie on, named after the project, so the host names
// a picture's folders the same wherever the project is kept.
void MountProjectFolder(const model::Item& item) {
  const model::Layout* layout = App().model().FindLayout(item.layout);
  const model::Project* project = layout != nullptr ? App().model().FindProject(layout->project) : nullptr;
  if (project == nullptr || project->file_path.empty()) return;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(project->file_path, ec).lexically_normal().parent_path();
  if (ec || folder.empty()) return;
  platform::cocoa::PictureServices::mountVolume(folder.string(),
                                                project->name.empty() ? folder.filename().string() : project->name);
}

XTResult GetPictureFile(XTPictureRef ref, XTFileRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr || item->picture_path.empty() || App().profile().fails("xtpicture 4154")) return -43;
  MountProjectFolder(*item);
  auto* file = new XTFileRefRec;
  file->path = PictureFilePath(App().model(), item->id).string();
  App().countObject(kFileRefKind, +1);
  *out = file;
  return 0;
}

XTResult GetPictureBounds(XTPictureRef ref, fixedrect* out) {
  if (out == nullptr) return -50;
  const model::Item* item = ItemOfRef(ref);
  if (item == nullptr || App().profile().fails("xtpicture 4264")) return -50;
  if (item->picture.link != model::PictureLink::kNoDiskFile && FactsOfRef(ref) == nullptr) return -50;
  const std::optional<fixedpoint> size = PictureSizeAt100(App().model(), *item);
  if (!size) return -50;
  *out = fixedrect{0, 0, size->v, size->h};
  return 0;
}

XTResult GetPictureSource(boxid box, QXStringRef* name, int16_t* kind) {
  if (name != nullptr) *name = nullptr;
  const model::Item* item = PictureItem(box);
  if (item == nullptr || kind == nullptr) return -50;
  switch (item->picture.link) {
    case model::PictureLink::kNoDiskFile:
      *kind = picsource::kNoDiskFile;
      break;
    case model::PictureLink::kEmbedded:
      *kind = picsource::kEmbedded;
      break;
    case model::PictureLink::kFile:
      *kind = picsource::kFile;
      break;
  }
  if (name != nullptr) *name = MakeHostString(Utf8ToUtf16(item->picture_path));
  return 0;
}

XTResult GetPictureStatus(boxid box, int16_t, int16_t* status) {
  if (status == nullptr) return -50;
  model::Item* item = PictureItem(box);
  if (item == nullptr || App().profile().fails("xtpicture 4322")) return -50;
  *status = PictureLinkStatus(App().model(), *item);
  return 0;
}

}  // namespace

void RegisterPictureCalls(GroupRegistry& groups) {
  groups.implement<xtpicture::ReimportPicture>(&ReimportPicture);
  groups.implement<xtpicture::GetPictureRef>(&GetPictureRef);
  groups.implement<xtpicture::GetColorSpace>(&GetColorSpace);
  groups.implement<xtpicture::IsReferenceUnusable>(&IsReferenceUnusable);
  groups.implement<xtpicture::GetResolution>(&GetResolution);
  groups.implement<xtpicture::GetFileType>(&GetFileType);
  groups.implement<xtpicture::GetModificationDate>(&GetModificationDate);
  groups.implement<xtpicture::GetPictureFile>(&GetPictureFile);
  groups.implement<xtpicture::GetPictureBounds>(&GetPictureBounds);
  groups.implement<xtpicture::GetPictureSource>(&GetPictureSource);
  groups.implement<xtpicture::GetPictureStatus>(&GetPictureStatus);
}

}  // namespace host

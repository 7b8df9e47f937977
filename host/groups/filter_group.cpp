// xtfilter: the PNG export filter and a picture box's preview written through it, and importing a file into a
// picture box.
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "host/groups/picture_host.h"
#include "sdk/calls/picture_filters.h"

namespace host {

// Declared outside the unnamed namespace on purpose: inside it, this would name a separate
// function local to this file.
std::string PathOfURI(XTURI uri);

namespace {

HostApp& App() { return *HostApp::Current(); }

constexpr uint32_t kPNGType = FourCC("PNGf").ToOSType();
// GetExportFilter hands out this id and ExportBoxPicture insists on it; 0 is kept for no filter.
constexpr int32_t kPNGFilterId = 1;
constexpr int kPreviewSide = 16;

// A 16 × 16 grey preview; the host draws no picture content.
bool WritePreviewPNG(const std::string& path) {
  // Opening with "wb" empties an existing file at once, so a later failure does not bring its old
  // content back.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = png != nullptr && info != nullptr;
  // With no error handlers given, libpng reports a failure by jumping back here, where setjmp then
  // returns non-zero. This must therefore come before the writing calls; the jump skips them and
  // goes on to the cleanup.
  if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, kPreviewSide, kPreviewSide, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // At 8 bits of grey a pixel is one byte, so this one row of 16 bytes serves for all 16 lines.
    png_byte row[kPreviewSide];
    for (int x = 0; x < kPreviewSide; ++x) row[x] = 0xC0;
    for (int y = 0; y < kPreviewSide; ++y) png_write_row(png, row);
    png_write_end(png, nullptr);
  }
  // Reached after success and failure alike, so the libpng structures and the file are released
  // either way.
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

// An unknown type is not an error: the result is 0 and the id stays 0, so callers must test the id
// as well.
XTResult GetExportFilter(uint32_t type, int32_t* id) {
  if (id == nullptr) return -50;
  *id = 0;
  if (App().profile().fails("xtfilter 2813")) return -50;
  if (type == kPNGType) *id = kPNGFilterId;
  return 0;
}

// The type and filter must be the pair GetExportFilter answers with. A file that cannot be opened
// or written gives -43, other refusals -50.
XTResult ExportBoxPicture(boxid box, XTFileRef file, uint32_t type, int32_t filter, int32_t, int32_t, int32_t) {
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || !IsPictureItem(*item) || file == nullptr || type != kPNGType || filter != kPNGFilterId) {
    return -50;
  }
  if (App().profile().fails("xtfilter 2740")) return -50;
  return WritePreviewPNG(file->path) ? 0 : -43;
}

// Links the picture box to the file: a new picture, up to date from now on.
XTResult ImportPicture(boxid box, XTURI uri, int32_t, int32_t, int16_t* value) {
  if (value != nullptr) *value = 0;
  model::Item* item = App().model().FindItem(box);
  if (item == nullptr || !IsPictureItem(*item) || App().profile().fails("xtfilter 6008")) return -50;
  const std::string path = PathOfURI(uri);
  std::error_code ec;
  // The error_code overload makes an unreadable path count as no regular file, giving -43 instead
  // of an exception.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return -43;
  // Stored absolute, so the link survives a change of working directory. The clean-up works on the
  // text alone: /a/./b/../c.png becomes /a/c.png, and symbolic links are not resolved.
  item->picture_path = std::filesystem::absolute(path, ec).lexically_normal().string();
  item->picture.link = model::PictureLink::kFile;
  item->picture.stale = false;
  item->picture.linked_mtime = model::kLinkTimeUnknown;
  item->picture.linked_type = 0;
  // Noted only after the link fields are all set; the failing paths above return before touching
  // the item.
  App().model().NoteChanged(item->layout);
  return 0;
}

}  // namespace

void RegisterFilterCalls(GroupRegistry& groups) {
  groups.implement<xtfilter::GetExportFilter>(&GetExportFilter);
  groups.implement<xtfilter::ExportBoxPicture>(&ExportBoxPicture);
  groups.implement<xtfilter::ImportPicture>(&ImportPicture);
}

}  // namespace host

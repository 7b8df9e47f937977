/*
 * Resolves a picture item's file to an absolute path and derives from it the link status, the
 * natural size and the picture fields of the item's box record. Parsed facts live in one
 * process-wide map keyed by path, which the status and size code both go through, so a file is
 * parsed again only when its size or time changes. RenderPictureFields writes the item into the
 * record through PictureSizeAt100, and ApplyPictureFields is its counterpart for the stored
 * fields. The picture rectangle goes one way only, because it is derived from size and scale.
 */
#include "host/groups/picture_host.h"

#include <sys/stat.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/cocoa/FileMetadata.h"

namespace host {

namespace {

struct CacheEntry {
  int64_t mtime = 0;
  // No real file has size -1, so a fresh entry never matches and the first lookup reads the file,
  // even an empty one.
  int64_t size = -1;
  pictures::PictureFacts facts;
};

// Map nodes stay put when others are inserted, which lets CachedPictureFacts hand out references
// into the map. A later re-read of the same path changes the facts behind such a reference.
std::map<std::string, CacheEntry>& FactCache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

int gFactReads = 0;

// The one bit of the record's picture flags that rendering sets or clears and applying tests.
constexpr uint16_t kSuppressPictPrintBit = 0x0400;

}  // namespace

std::filesystem::path PictureFilePath(const model::Model& m, model::BoxId id) {
  const std::filesystem::path p = m.PictureFile(id);
  if (p.empty()) return {};
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(p, ec);
  // Normalising is purely textual: "/a/b/../c.tif" becomes "/a/c.tif" and symbolic links are not
  // followed. If no absolute form can be made, the path goes back as the model holds it.
  return ec ? p : full.lexically_normal();
}

// Through the file metadata stand-in, so a scripted run's fixed file date applies to pictures too.
std::optional<int64_t> FileModificationTime(const std::filesystem::path& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const std::optional<platform::cocoa::FileFacts> facts = platform::cocoa::FileMetadata::factsForPath(path.string());
  // The date may carry a fraction. Rounding down keeps whole seconds in order on both sides of
  // 1970: 12.7 gives 12 and -0.5 gives -1.
  if (facts && facts->contentChangeDate) return static_cast<int64_t>(std::floor(*facts->contentChangeDate));
  return static_cast<int64_t>(st.st_mtime);
}

const pictures::PictureFacts& CachedPictureFacts(const std::filesystem::path& path) {
  static const pictures::PictureFacts kNone{};
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kNone;
  CacheEntry& e = FactCache()[path.string()];
  // Compares with the time from stat, not with FileModificationTime, so a fixed file date from the
  // metadata does not hide a real change on disk.
  if (e.size != static_cast<int64_t>(st.st_size) || e.mtime != static_cast<int64_t>(st.st_mtime)) {
    // The result is kept even when the file could not be parsed, so a damaged file is not read
    // again until its size or time changes.
    e.facts = pictures::ReadPictureFactsFromFile(path);
    e.size = static_cast<int64_t>(st.st_size);
    e.mtime = static_cast<int64_t>(st.st_mtime);
    ++gFactReads;
  }
  return e.facts;
}

int PictureFactReads() { return gFactReads; }

bool IsPictureItem(const model::Item& item) {
  return (item.kind == model::ItemKind::kBox || item.kind == model::ItemKind::kCell) &&
         item.content == model::Content::kPicture;
}

int16_t PictureLinkStatus(model::Model& m, model::Item& item) {
  model::PictureState& p = item.picture;
  if (p.link == model::PictureLink::kEmbedded) return 7;
  if (p.link == model::PictureLink::kNoDiskFile || item.picture_path.empty()) return 0;
  const std::optional<int64_t> mtime = FileModificationTime(PictureFilePath(m, item.id));
  if (!mtime) return 1;
  // Once recorded, the time equals the one just read, so the first ask answers 0 unless the
  // picture is already stale.
  if (p.linked_mtime == model::kLinkTimeUnknown) p.linked_mtime = *mtime;
  if (p.linked_type == 0) p.linked_type = pictures::FileTypeCode(CachedPictureFacts(PictureFilePath(m, item.id)).format);
  // The condition groups as (stale or times differ). Any difference counts, so a file replaced by
  // an older one is also reported as modified.
  return p.stale || *mtime != p.linked_mtime ? 2 : 0;
}

std::optional<fixedpoint> PictureSizeAt100(const model::Model& m, const model::Item& item) {
  if (!IsPictureItem(item)) return std::nullopt;
  const bool noFile = item.picture.link == model::PictureLink::kNoDiskFile;
  if (!noFile && item.picture_path.empty()) return std::nullopt;
  // A fixedpoint takes the vertical value first, so height comes before width here and in the
  // result below.
  const fixedpoint boxSize{FixSub(item.bounds.bottom, item.bounds.top), FixSub(item.bounds.right, item.bounds.left)};
  if (noFile) return boxSize;
  const pictures::PictureFacts& f = CachedPictureFacts(PictureFilePath(m, item.id));
  if (!f.readable || f.width <= 0 || f.height <= 0) return boxSize;
  const bool isPoints = f.format == pictures::PictureFormat::kEPS;
  // EPS sizes are already in points, and 72 dpi leaves them unchanged. A missing vertical
  // resolution takes the horizontal one: 600 by 300 pixels at 300 dpi gives 144 by 72 points.
  const double xdpi = isPoints || f.xResolution <= 0 ? 72.0 : f.xResolution;
  const double ydpi = isPoints || f.yResolution <= 0 ? xdpi : f.yResolution;
  const double w = static_cast<double>(f.width) * 72.0 / xdpi;
  const double h = static_cast<double>(f.height) * 72.0 / ydpi;
  // A Fixed has a 16-bit integer part that ends below 32768, so a huge picture is capped at 32000
  // points before conversion.
  auto toFixed = [](double d) { return Float64ToFixed(d > 32000.0 ? 32000.0 : d); };
  return fixedpoint{toFixed(h), toFixed(w)};
}


void RenderPictureFields(const model::Model& m, const model::Item& item, BoxView& view) {
  if (!IsPictureItem(item)) return;
  const model::PictureState& p = item.picture;
  const std::optional<fixedpoint> size = PictureSizeAt100(m, item);
  // The rectangle starts at the origin and leaves out offset and angle, which have their own
  // fields. A height of 72 points at a vertical scale of 0.5 gives a bottom of 36.
  const fixedrect rect =
      size ? fixedrect{0, 0, FixMul(size->v, p.scale_v), FixMul(size->h, p.scale_h)} : fixedrect{0, 0, 0, 0};
  view.setPictRect(rect);
  const BoxLayout& l = view.layout();
  view.setFixedAt(l.pictAngle, p.angle);
  // Every build keeps the picture's skew right after its angle.
  view.setFixedAt(l.pictAngle + 4, p.skew);
  view.setFixedAt(l.pictOffsetH, p.offset_h);
  view.setFixedAt(l.pictOffsetV, p.offset_v);
  view.setFixedAt(l.pictScaleH, p.scale_h);
  view.setFixedAt(l.pictScaleV, p.scale_v);
  uint16_t flags = view.pictFlags();
  // Changes the print bit alone and keeps the record's other flags: clearing it in 0x0403 leaves
  // 0x0003.
  flags = p.suppress_print ? static_cast<uint16_t>(flags | kSuppressPictPrintBit)
                           : static_cast<uint16_t>(flags & ~kSuppressPictPrintBit);
  view.setPictFlags(flags);
}

void ApplyPictureFields(model::Item& item, const BoxView& view) {
  if (!IsPictureItem(item)) return;
  const BoxLayout& l = view.layout();
  item.picture.suppress_print = (view.pictFlags() & kSuppressPictPrintBit) != 0;
  item.picture.angle = view.fixedAt(l.pictAngle);
  item.picture.scale_h = view.fixedAt(l.pictScaleH);
  item.picture.scale_v = view.fixedAt(l.pictScaleV);
  item.picture.skew = view.fixedAt(l.pictAngle + 4);
  item.picture.offset_h = view.fixedAt(l.pictOffsetH);
  item.picture.offset_v = view.fixedAt(l.pictOffsetV);
}

}  // namespace host

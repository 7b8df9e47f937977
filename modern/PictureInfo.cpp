/*
 * Reads the facts of a picture box from the host into a picinfo record and turns its numbers into
 * display text. GetPictureInfo comes first and fills size, scale, status and file facts. The EPS
 * functions then refine the same record, dividing by the width and scales already in it, so they
 * depend on that order. Host calls answer 0 on success, and a failed one mostly leaves its field
 * alone. The number texts share LocaleNumber for rounding and the decimal separator.
 */
#include "modern/PictureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <sstream>
#include <vector>

#include "modern/HostWrappers.h"
#include "modern/PlatformString.h"
#include "platform/cocoa/NumberFormatter.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layers_colour.h"
#include "sdk/calls/picture_files.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/strings.h"
#include "sdk/fixed.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr int64_t kMacEpochOffset = 2082844800;

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf.
std::string Format(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// Formats 0.5 and takes the character before the last digit: "0,5" gives a comma. A text too short
// to hold a separator gives a full stop.
char LocaleDecimalSeparator() {
  platform::cocoa::NumberFormatter f;
  f.setMaximumFractionDigits(1);
  const std::string half = f.stringFromNumber(0.5);
  return half.size() >= 2 ? half[half.size() - 2] : '.';
}

struct FileTypeName {
  const char* code;
  const char* text;
};

constexpr FileTypeName kFileTypes[] = {{"..CT", "CT"},   {"8BPS", "Photoshop"}, {"EPSF", "EPS"}, {"EPSP", "EPS"},
                                       {"GIFf", "GIF"},  {"JPEG", "JPEG"},      {"PICT", "PICT"}, {"PNGf", "PNG"},
                                       {"TIFF", "TIFF"}, {"pcd!", "Photo CD"}};

struct ColourSpaceName {
  const char* code;
  const char* text;
};

constexpr ColourSpaceName kColourSpaces[] = {{"QLAB", "CIELAB D50"}, {"QRGB", "RGB"},       {"QHSB", "HSB"},
                                             {"QCMK", "CMYK"},       {"QDVN", "DeviceN"},   {"QGRY", "Grayscale"},
                                             {"QXYZ", "CIE XYZ"},    {"PnHx", "Hexachrome"}};

// The system's text for a type code the table has no name for.
std::string TypeCodeText(uint32_t code) { return platform::cocoa::PictureServices::typeCodeDescription(code); }

// Adding 0x8000, half a point in 16.16, before the shift rounds to the nearest point: 1.5 is
// 0x18000, becomes 0x20000 and gives 2. The subtraction is done in 64 bits so it cannot overflow,
// and the result is then narrowed to 16 bits.
int64_t RoundedPoints(Fixed from, Fixed to) {
  const int64_t v = (static_cast<int64_t>(to) - from + 0x8000) >> 16;
  return static_cast<int16_t>(v);
}

// Two spaces in a row yield an empty field between them, which shifts the later indexes, and an
// empty line yields one empty field. Tabs do not separate.
std::vector<std::string> SplitAtSpaces(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t sp = line.find(' ', start);
    fields.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) break;
    start = sp + 1;
  }
  return fields;
}

// EPS values usually follow their colon after a space. Without trimming, SplitAtSpaces would
// return an empty first field and every index would be off by one.
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  const std::size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The first line after the first occurrence of the comment; none when the comment is absent.
bool LineAfter(const std::string& text, const std::string& comment, std::string* line) {
  const std::size_t at = text.find(comment);
  if (at == std::string::npos) return false;
  const std::size_t start = at + comment.size();
  const std::size_t end = text.find_first_of("\r\n", start);
  *line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

// Reads the leading digits only: "12.7" gives 12, text without a number gives 0, and a value out
// of range stops at the limits of long.
long ToInteger(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

}  // namespace

std::string GetLayerString(const picinfo& info) {
  if (info.pageInput > 0) return "-";
  int16_t layer = 0;
  if (XTCall<layersxt::GetBoxLayer>(info.box, &layer) != 0) return "?";
  // The layer name is looked up in the current document, so the box must belong to it.
  const int32_t doc = XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>());
  QXStringRef name = nullptr;
  // A name that arrives with an error is still taken, so its reference is not dropped.
  if (XTCall<layersxt::GetLayerName>(doc, layer, &name) != 0 && name == nullptr) return "?";
  return TakePlatformString(name, "?");
}

std::string GetColorProfileString(const picinfo& info) {
  cmprofilerec rec;
  const XTResult result = XTCall<colourxt::GetBoxProfiles>(info.box, &rec);
  // Both names are the caller's whatever the answer.
  const std::string first = TakePlatformString(rec.firstName, "");
  const std::string second = TakePlatformString(rec.secondName, "");
  if (result != 0) return "-";
  std::string text;
  // With flag bit 4 set the second name is shown with a plus sign and the first is ignored. An
  // empty choice ends as "-".
  if ((rec.flags & 4) != 0) {
    if (!second.empty()) text = second + "+";
  } else {
    text = first;
  }
  return text.empty() ? "-" : text;
}

void GetPictureInfo(picinfo* info) {
  if (info == nullptr) return;
  info->status = 0;
  info->fileSize = 0;
  // The copied record must reach disposextbox at the end, so no plain return may be added after
  // the null test.
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, info->box, int32_t{0});
  if (record == nullptr) return;
  BoxView view(*record, kBoxLayout);

  if (info->pageInput != 0) {
    // A page input of 1003 means page 3, and the host is then not asked for the page.
    info->pageNumber = info->pageInput - 1000;
    info->pageFromInput = 1;
  } else {
    pagenumdata page;
    if (XTCall<xtxtbox::GetBoxPage>(info->box, int32_t{0}, &page) == 0) {
      if (page.page >= 2001) {
        info->pageNumber = page.pageAlt;
        info->pageFromAlternate = 1;
      } else {
        info->pageNumber = page.page;
      }
    }
    info->pageFromInput = 0;
  }

  QXStringRef boxName = nullptr;
  if (XTCall<xtxtbox::GetBoxString>(info->box, &boxName) == 0 || boxName != nullptr) {
    info->boxString = TakePlatformString(boxName, "");
  }

  int16_t status = 0;
  if (XTCall<xtpicture::GetPictureStatus>(info->box, int16_t{1}, &status) == 0) info->status = status;

  info->printFlag = (view.pictFlags() & 0x400) != 0 ? 1 : 0;
  const BoxLayout& l = view.layout();
  // 0x640000 is 100 in 16.16, so the stored factor becomes a percentage: 0x8000, a half, gives 50.
  info->scaleX = static_cast<float>(FixedToFloat64(FixMul(view.fixedAt(l.pictScaleH), 0x640000)));
  info->scaleY = static_cast<float>(FixedToFloat64(FixMul(view.fixedAt(l.pictScaleV), 0x640000)));
  info->angle = static_cast<float>(FixedToFloat64(view.fixedAt(l.pictAngle)));

  // Both helpers read the box from the record, and the layer text depends on pageInput as well.
  info->layerText = GetLayerString(*info);
  info->profileText = GetColorProfileString(*info);

  XTFileRef file = nullptr;
  if (IsNoDiskPicture(info->box)) {
    // Replaces the host's status read above. The size comes from the box record, as there is no
    // file to ask about.
    info->status = picturestatus::kNoDiskFile;
    const fixedrect r = view.pictRect();
    info->pixelWidth = RoundedPoints(r.left, r.right);
    info->pixelHeight = RoundedPoints(r.top, r.bottom);
    info->dimensionsKnown = 1;
  } else {
    // The lambda lets each failed step stop the reading while control still reaches the disposal
    // of the record and file below.
    [&] {
      XTPictureRef ref = nullptr;
      if (XTCall<xtpicture::GetPictureRef>(info->box, &ref) != 0 || ref == nullptr) return;
      uint8_t unusable = 0;
      if (XTCall<xtpicture::IsReferenceUnusable>(ref, &unusable) != 0 || unusable != 0) return;
      fixedrect bounds{};
      // Read before the file tests, so the size is known even when the file is gone.
      if (XTCall<xtpicture::GetPictureBounds>(ref, &bounds) == 0) {
        info->pixelWidth = RoundedPoints(bounds.left, bounds.right);
        info->pixelHeight = RoundedPoints(bounds.top, bounds.bottom);
        info->dimensionsKnown = 1;
      }
      if (XTCall<xtpicture::GetPictureFile>(ref, &file) != 0 || file == nullptr) return;
      uint8_t exists = 0;
      if (XTCall<xtfile::FileRefExists>(file, &exists) != 0 || exists == 0) return;
      QXStringRef path = nullptr;
      const XTResult pathResult = XTCall<xtfile::GetFileRefPath>(file, &path);
      // The string is taken before the result is looked at, then overwritten if the call failed.
      info->hostPath = TakePlatformString(path, "Path Error");
      if (pathResult != 0) info->hostPath = "Path Error";
      uint32_t seconds = 0;
      if (XTCall<xtpicture::GetModificationDate>(ref, &seconds) == 0) {
        // Widened to 64 bits before subtracting, so a date before 1970 becomes negative instead of
        // wrapping.
        info->modificationDate = static_cast<int64_t>(seconds) - kMacEpochOffset;
      }
      uint32_t type = 0;
      if (XTCall<xtpicture::GetFileType>(ref, &type) == 0) {
        const FourCC code = FourCC::FromOSType(type);
        // The system's text goes in first as a fallback, and a matching table entry replaces it.
        info->formatText = TypeCodeText(type);
        for (const FileTypeName& t : kFileTypes) {
          if (code.Text() == t.code) info->formatText = t.text;
        }
        info->isEPS = code.Text() == "EPSF" || code.Text() == "EPSP" ? 1 : 0;
        info->isTIFF = code.Text() == "TIFF" ? 1 : 0;
      }
      FourCC space;
      if (XTCall<xtpicture::GetColorSpace>(ref, &space) == 0) {
        for (const ColourSpaceName& c : kColourSpaces) {
          if (std::equal(space.bytes.begin(), space.bytes.end(), c.code)) {
            info->colorSpaceText = c.text;
            info->colorSpaceKnown = 1;
          }
        }
      }
      double dpi = 0;
      // Depends on the colour space loop above: a space missing from the table leaves
      // colorSpaceKnown at 0, and the resolution is then not stored.
      if (XTCall<xtpicture::GetResolution>(ref, &dpi) == 0 && dpi > 0 && info->colorSpaceKnown != 0) {
        info->resolution = static_cast<float>(dpi);
      }
      if (info->status != picturestatus::kMissing) {
        uint32_t creator = 0, flags = 0, fileType = 0, size = 0;
        if (XTCall<xtfile::GetFileInfo>(file, &creator, &flags, &fileType, &size) == 0) info->fileSize = size;
      }
    }();
  }
  disposextbox(record, 1);
  if (file != nullptr) XTCall<xtfile::DisposeFileRef>(file);
}

std::string LocaleNumber(double value, int decimals) {
  // Any decimals value other than 0 gives one decimal. No thousands separators are written, so the
  // replacement touches just the decimal point: 12.5 becomes "12,5" where a comma is used.
  std::string s = Format(decimals == 0 ? "%.0f" : "%.1f", value);
  const char sep = LocaleDecimalSeparator();
  if (sep != '.') std::replace(s.begin(), s.end(), '.', sep);
  return s;
}

std::string ScaleText(float scaleX, float scaleY) {
  // Exact comparison works because equal fixed scales convert to equal floats. 50 and 50 give
  // "50.0%" once.
  if (scaleX == scaleY) return LocaleNumber(scaleX, 1) + "%";
  return LocaleNumber(scaleX, 1) + "%\u2009×\u2009" + LocaleNumber(scaleY, 1) + "%";
}

// A resolution that is not finite or not positive is no resolution: it shows as unknown.
std::string DpiText(float dpi) { return std::isfinite(dpi) && dpi > 0 ? LocaleNumber(dpi, 0) + " dpi" : "-"; }

float EffectiveResolution(float resolution, float scaleX, float scaleY) {
  // The larger scale spreads the pixels most and so sets the lowest resolution: 300 dpi at 50% by
  // 200% gives 300 × 100 / 200 = 150. Absolute values let a negative scale count by its size.
  const float larger = std::max(std::fabs(scaleX), std::fabs(scaleY));
  if (!std::isfinite(resolution) || resolution <= 0 || scaleX == 0 || scaleY == 0 || !(larger > 0)) return 0;
  const float effective = resolution * 100.0f / larger;
  return std::isfinite(effective) ? effective : 0;
}

std::string StringFromFileSize(int64_t bytes) {
  // The steps change just below 1024, so rounding cannot show "1024.0 KB": 1023 bytes becomes "1.0
  // KB" and 1023.5 KB becomes "1.0 MB".
  if (bytes <= 1022) return std::to_string(bytes) + " bytes";
  double x = static_cast<double>(bytes) / 1024.0;
  if (x < 1023) return LocaleNumber(x, 1) + " KB";
  x /= 1024.0;
  if (x < 1023) return LocaleNumber(x, 1) + " MB";
  x /= 1024.0;
  return LocaleNumber(x, 1) + " GB";
}

namespace {

// Each factor is units per point: 72 points in unit 0 give 72 × 0.0138888889, shown as "1.0 in". A
// code not in the table gives empty text.
std::string UnitText(int64_t value, uint8_t unit) {
  struct Unit {
    uint8_t code;
    double factor;
    const char* suffix;
  };
  static constexpr Unit kUnits[] = {{0, 0.0138888889, " in"}, {5, 0.0138888889, " in"}, {1, 0.352777778, " mm"},
                                    {3, 0.0833333333, "p"},    {4, 1, " pt"},           {6, 0.0781923408, "c"},
                                    {7, 0.0352777778, " cm"},  {10, 0.1944, " ag"}};
  for (const Unit& u : kUnits) {
    if (u.code == unit) {
      const float v = static_cast<float>(static_cast<double>(static_cast<float>(value)) * u.factor);
      return LocaleNumber(v, 1) + u.suffix;
    }
  }
  return {};
}

}  // namespace

std::string FormattedDimensionsString(int64_t width, int64_t height, uint8_t hUnit, uint8_t vUnit) {
  // A size turned inside out, or beyond any page, shows as unknown rather than as a number.
  constexpr int64_t kMaxPoints = int64_t{1} << 31;
  if (width < 0 || height < 0 || width > kMaxPoints || height > kMaxPoints) return "-";
  return UnitText(width, hUnit) + " × " + UnitText(height, vUnit);
}

void ParseEPSText(const std::string& text, picinfo* info) {
  std::string line;
  if (LineAfter(text, "%BoundingBox:", &line)) {
    const std::vector<std::string> f = SplitAtSpaces(Trim(line));
    // A deferred value such as "(atend)" is a single field, so the size already in the record
    // stays.
    if (f.size() >= 4) {
      // Numbers beyond a long give no size rather than a wrapped one.
      long w = 0, h = 0;
      // Width is the third field less the first and height the fourth less the second: "10 20 110
      // 220" gives 100 by 200.
      if (!__builtin_sub_overflow(ToInteger(f[2]), ToInteger(f[0]), &w) &&
          !__builtin_sub_overflow(ToInteger(f[3]), ToInteger(f[1]), &h)) {
        info->pixelWidth = w;
        info->pixelHeight = h;
        info->dimensionsKnown = 1;
      }
    }
  }
  if (!LineAfter(text, "%ImageData:", &line) || line.empty()) return;
  const std::vector<std::string> f = SplitAtSpaces(Trim(line));
  // With too few fields the host's colour space, format and resolution stay untouched.
  if (f.size() < 6) return;
  const float columns = std::strtof(f[0].c_str(), nullptr);
  const long bits = ToInteger(f[2]);
  const long mode = ToInteger(f[3]);
  const long fifth = ToInteger(f[4]);
  const long sixth = ToInteger(f[5]);
  info->epsImageDataFound = 1;
  if (fifth == 0 && sixth == 1) info->formatText = "EPS JPEG Compressed";
  switch (mode) {
    case 1:
      info->colorSpaceText = bits == 1 ? "Bitmap" : "Grayscale";
      break;
    case 2:
      info->colorSpaceText = "LAB Color";
      break;
    case 3:
      info->colorSpaceText = "RGB";
      break;
    case 4:
      info->colorSpaceText = "CMYK";
      break;
    case 5:
      info->colorSpaceText = "Multichannel";
      break;
    default:
      info->colorSpaceText = "Unknown";
      break;
  }
  // Only a box of positive width divides: an inverted box or a column count that is not finite gives no resolution.
  const float resolution = info->pixelWidth > 0 ? columns / static_cast<float>(info->pixelWidth) * 72.0f : 0.0f;
  if (info->dimensionsKnown != 0 && info->pixelWidth != 0 && std::isfinite(resolution) && resolution > 0) {
    info->resolution = resolution;
    info->resolutionText = DpiText(info->resolution);
    const float effective = EffectiveResolution(info->resolution, info->scaleX, info->scaleY);
    // A 0 means a scale was 0 or the result unusable, and the effective fields then keep what they
    // held.
    if (effective != 0) {
      info->effectiveResolution = effective;
      info->effectiveResolutionText = DpiText(effective);
    }
  }
}

// The comments are read from the head of the PostScript (inside the DOS EPS binary header when there is one) up to
// the first line that is not a comment, or until both comments were seen, never the whole file: an EPS may carry
// hundreds of megabytes of image data after them.
void ParseEPSFile(const std::string& posixPath, picinfo* info) {
  std::ifstream in(posixPath, std::ios::binary);
  if (!in) return;
  uint64_t start = 0, length = UINT64_MAX;
  unsigned char head[12] = {};
  if (in.read(reinterpret_cast<char*>(head), sizeof head) && std::memcmp(head, "\xC5\xD0\xD3\xC6", 4) == 0) {
    auto le32 = [](const unsigned char* p) {
      // Each byte is widened to unsigned 32 bits before its shift, as shifting a promoted int by
      // 24 could reach the sign bit. Bytes 20 00 00 00 in hex give 32.
      return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    };
    start = le32(head + 4);
    length = le32(head + 8);
  }
  // A file shorter than 12 bytes leaves the stream failed, and the seek would fail too without
  // this.
  in.clear();
  if (!in.seekg(static_cast<std::streamoff>(start))) return;
  constexpr std::size_t kMaxCommentBytes = 1u << 20;
  std::string text;
  std::size_t scanned = 0;
  bool box = false, data = false, done = false;
  char block[4096];
  while (!done && text.size() < kMaxCommentBytes && text.size() < length) {
    // The last block is cut to what remains of the PostScript section. The loop condition keeps
    // text shorter than length, so the subtraction cannot wrap.
    const auto want = static_cast<std::streamsize>(std::min<uint64_t>(sizeof block, length - text.size()));
    in.read(block, want);
    const auto n = static_cast<std::size_t>(in.gcount());
    // After a short read the stream has failed, so the next pass gets 0 bytes and ends here.
    if (n == 0) break;
    text.append(block, n);
    // The scan position stays at the start of an unfinished line, so a line split between two
    // blocks is examined whole once its end arrives.
    for (std::size_t end; !done && (end = text.find_first_of("\r\n", scanned)) != std::string::npos; scanned = end + 1) {
      const std::string_view line(text.data() + scanned, end - scanned);
      // Empty lines do not stop the scan, which matters for CR LF endings: each pair shows up as a
      // line followed by an empty one.
      if (!line.empty() && line[0] != '%') {
        // Drops this line and what follows, so ParseEPSText cannot match comment names inside the
        // program or its data.
        text.resize(scanned);
        done = true;
        break;
      }
      box = box || line.find("%BoundingBox:") != std::string_view::npos;
      data = data || line.find("%ImageData:") != std::string_view::npos;
      // The flags just decide when to stop reading. The values are taken from the collected text
      // afterwards.
      done = box && data;
    }
  }
  ParseEPSText(text, info);
}

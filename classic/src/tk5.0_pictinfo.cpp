// The classic picture information.
#include "classic/src/tk5.0_pictinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "common/PictureBoxes.h"
#include "platform/carbon/DateTime.h"
#include "platform/carbon/LaunchServices.h"
#include "sdk/box_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/classic_pictures.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/files.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layers_colour.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/string_objects.h"
#include "sdk/calls/picture_files.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/strings.h"
#include "sdk/fourcc.h"
#include "sdk/host_version.h"
#include "sdk/glue/xtglue.h"

namespace fm = platform::carbon;
using namespace picattr;

namespace {

// Packs four characters with the first in the high byte, so "TIFF" gives 0x54494646. The array
// size of 5 accepts only literals of four characters, and constexpr lets the result serve as a
// case label.
constexpr uint32_t OSType(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}

// 0.3937 in 16.16: centimetres to inches.
constexpr int64_t kInchPerCentimetre = 0x64C9;
constexpr uint32_t kSizeInMegabytesFrom = 10490881;

void SetText(picattribute& a, std::string_view text) { pstr::Assign(a.text, text); }

// Changes the states only; values and texts already stored stay.
void SetStates(picinfo& info, std::initializer_list<int> indexes, int16_t state) {
  for (int i : indexes) info.attributes[i].state = state;
}

// An unknown type is kept in `value2` so that it can be shown as its four characters; for known
// types `value2` is cleared.
int32_t FormatOfType(uint32_t type, int32_t& value2) {
  value2 = 0;
  switch (type) {
    case OSType("..CT"): return picformat::kCT;
    case OSType("8BPS"): return picformat::kPhotoshop;
    case OSType("EPSF"):
    case OSType("EPSP"): return picformat::kEPS;
    case OSType("GIFf"): return picformat::kGIF;
    case OSType("JPEG"): return picformat::kJPEG;
    case OSType("PICT"): return picformat::kPICT;
    case OSType("PNGf"): return picformat::kPNG;
    case OSType("TIFF"): return picformat::kTIFF;
    case OSType("pcd!"): return picformat::kPhotoCD;
    default: value2 = static_cast<int32_t>(type); return picformat::kOther;
  }
}

void AppendFourChars(std::string& s, int32_t code) {
  // High byte first, the reverse of OSType: 0x54494646 appends "TIFF". The unsigned cast keeps a
  // code with its top bit set from shifting in sign bits.
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((static_cast<uint32_t>(code) >> shift) & 0xFF));
}

std::string TableString(int16_t index) {
  Str255 s;
  GETSTRING(s, index, 255);
  return std::string(pstr::View(s));
}

}  // namespace

// Lets the host format a 16.16 value as text. The unit is the host's code: this file passes 105
// for the picture angle and 101 for the scales.
std::string MeasureText(Fixed value, int16_t unit) {
  QXStringRef s = nullptr;
  uint8_t ok = 0;
  XTCall<xtnumstr::FixedToMeasureText>(value, &s, unit, int32_t{0}, &ok);
  Str255 local;
  GetLocalStringFromQXStringRef(s, local);
  // The string object belongs to this routine once the host has made it, so it is released after
  // its text is copied out.
  if (s != nullptr) XTCall<qxstring::Release>(s);
  return std::string(pstr::View(local));
}

namespace {

std::string Number(int64_t v) { return std::to_string(v); }

}  // namespace

// Asks Launch Services which application opens the file, then uses the catalog call only to turn
// the answer into an FSSpec. A result other than 0 makes GetPictureInfo keep the creator code
// instead of a name.
int16_t FindApplicationFromDocument(const fm::FSRef& file, fm::FSSpec* app) {
  fm::FSRef application;
  const fm::OSStatus err = fm::LSGetApplicationForItem(&file, fm::kLSRolesAll, &application, nullptr);
  if (err != 0) return static_cast<int16_t>(err);
  return fm::FSGetCatalogInfo(&application, fm::kFSCatInfoNone, nullptr, nullptr, app, nullptr);
}

// Gives the name as the user sees it. `out` is emptied first and again if the conversion fails, so
// a failure leaves an empty name.
void GetFileNameFromFileFSSpec(const fm::FSSpec& spec, Str255& out) {
  out[0] = 0;
  fm::FSRef ref;
  if (fm::FSpMakeFSRef(&spec, &ref) != 0) return;
  fm::CFStringRef name = nullptr;
  if (fm::LSCopyDisplayNameForRef(&ref, &name) != 0 || name == nullptr) return;
  // 256 is the whole buffer: the length byte and 255 characters.
  if (!fm::CFStringGetPascalString(name, out, 256, fm::kCFStringEncodingMacRoman)) out[0] = 0;
  // The name came from a Copy call, so it is owned here and must be released.
  fm::CFRelease(name);
}

void GetNotOKStatusPictureAttributeString(int16_t state, Str255& out) {
  switch (state) {
    case picstate::kNotApplicable: pstr::Assign(out, " - "); break;
    case picstate::kNotReadable: pstr::Assign(out, " ? "); break;
    case picstate::kNotAsked: pstr::Assign(out, "?"); break;
    // Any other state leaves `out` as it was, so the caller must have set it before.
    default: break;
  }
}

// Puts back the state before any reading. `box` and `pageInput` are left alone, because they are
// the caller's inputs and GetPictureInfo reads them right after this.
void ResetPictureInfo(picinfo& info) {
  for (picattribute& a : info.attributes) a = picattribute{};
  SetStates(info, {kColourCount, kFontCount, kSecondFontCount}, picstate::kNotApplicable);
  info.pathText[0] = 0;
  info.fileType = 0;
  info.volumeRef = 0;
  info.folderId = 0;
  info.fileRef = fm::FSRef{};
  info.creatorAppSpec = fm::FSSpec{};
  SetText(info.attributes[kPlaceholder], " - ");
  // These texts stand until something replaces them; 30, for one, is changed for a picture without
  // a disk file.
  for (int i = 23; i <= 27; ++i) SetText(info.attributes[i], " - ");
  for (int i = 28; i <= 30; ++i) SetText(info.attributes[i], " ? ");
}

// Works out whole dots per inch, rounded to the nearest. 300/1 with unit 2 gives 300. 118/1 with
// unit 3 (per centimetre) is divided by 0.3937, giving about 299.7 and so 300. On false `dpi` is
// not touched.
bool TIFFResolutionDpi(const TIFFFacts& f, int32_t& dpi) {
  if (f.resolutionNumerator == -1 || f.resolutionDenominator == -1 || f.resolutionUnit == -1) return false;
  if (f.resolutionDenominator == 0) return false;
  // 16.16 quotient in 64 bits, so that no numerator the file gives can overflow.
  const long double perUnit = static_cast<long double>(f.resolutionNumerator) * 65536.0L / f.resolutionDenominator;
  // Only unit 3 is converted; any other unit is taken as per inch.
  const long double fixedDpi = f.resolutionUnit == 3 ? perUnit * 65536.0L / kInchPerCentimetre : perUnit;
  const long double whole = std::floor(fixedDpi / 65536.0L + 0.5L);
  // The upper bound matters because GetPictureAttributeString narrows the resolution to 16 bits.
  // Numerators that turned negative in ReadTIFFRational are refused here too.
  if (!std::isfinite(whole) || whole < 0 || whole > 32767) return false;
  dpi = static_cast<int32_t>(whole);
  return true;
}

// Cuts the fraction off, unlike the TIFF path, which rounds: 299.9 gives 299. The range test must
// come before the cast, since converting NaN or a value too large for the integer is undefined.
bool HostResolutionDpi(double resolution, int32_t& dpi) {
  if (!std::isfinite(resolution) || resolution < 0 || resolution >= 32768) return false;
  dpi = static_cast<int32_t>(resolution);
  return true;
}

// Refines what GetPictureInfo has stored from the file type; a TIFF with compression 1 keeps the
// plain TIFF format.
void ApplyTIFFFacts(picinfo& info, const TIFFFacts& f, uint8_t flagByte) {
  picattribute& format = info.attributes[kFormat];
  switch (f.compression) {
    case 1: break;
    case 6: format.value = picformat::kTIFFJPEG; break;
    case 5: format.value = picformat::kTIFFLZW; break;
    default: format.value = picformat::kTIFFCompressed; break;
  }
  if (f.photometric != -1) {
    picattribute& model = info.attributes[kColourModel];
    switch (f.photometric) {
      // Photometric 0 and 1 cover both line art and greys; the box's flag byte tells them apart, 1
      // meaning bitmap.
      case 0:
      case 1: model.value = flagByte == 1 ? picmodel::kBitmap : picmodel::kGray; break;
      case 2: model.value = picmodel::kRGB; break;
      case 3: model.value = picmodel::kPalette; break;
      case 5: model.value = picmodel::kCMYK; break;
      default: model.value = picmodel::kOther; break;
    }
    model.state = picstate::kValid;
  }
  // Separates a resolution the file does not give from one that is given but out of range. Only
  // the second is marked not readable; otherwise the states stay as they were.
  const bool given = f.resolutionNumerator != -1 && f.resolutionDenominator != -1 && f.resolutionUnit != -1 &&
                     f.resolutionDenominator != 0;
  int32_t dpi = 0;
  if (TIFFResolutionDpi(f, dpi)) {
    info.attributes[kResolution].value = dpi;
    SetStates(info, {kResolution, kEffectiveResolution}, picstate::kValid);
  } else if (given) {
    SetStates(info, {kResolution, kEffectiveResolution}, picstate::kNotReadable);
  }
}

// Turns the numbers of the image-data comment into format, colour model and resolution.
// ReadEPSFacts must have stored the colour count first, because it decides between two kinds of
// grey.
void ApplyEPSImageFacts(picinfo& info, const EPSFacts& f, uint16_t plates, int32_t boxLeft, int32_t boxRight) {
  if (f.extraChannels == 0 && f.sixth == 1) info.attributes[kFormat].value = picformat::kEPSJPEG;
  int32_t model = picmodel::kOther;
  // The plate flags outrank the mode in the comment: a file with CMYK plates is CMYK whatever its
  // mode says.
  if ((plates & epsinfo::kPlatesCMYK) != 0) {
    model = picmodel::kCMYK;
  } else if ((plates & epsinfo::kPlatesMultichannel) != 0) {
    model = picmodel::kMultichannel;
  } else {
    switch (f.mode) {
      case 1:
        // In mode 1 a depth of 1 means bitmap. At other depths a colour count other than 0 makes
        // it grey with inks, and 0 makes it plain grey.
        model = f.depth == 1 ? picmodel::kBitmap
                : static_cast<int16_t>(info.attributes[kColourCount].value) != 0 ? picmodel::kGrayInks
                                                                                  : picmodel::kGray;
        break;
      case 2: model = picmodel::kLab; break;
      case 3: model = picmodel::kRGB; break;
      case 4: model = picmodel::kCMYK; break;
      case 5: model = picmodel::kMultichannel; break;
      default: break;
    }
  }
  info.attributes[kColourModel].value = model;
  info.attributes[kColourModel].state = picstate::kValid;
  // A bounding box without width gives no resolution rather than a division by zero.
  const int64_t width = int64_t{boxRight} - boxLeft;
  // Image columns over the box width in points, 72 to the inch: 1200 columns across 288 points
  // give 300 dpi. The width is taken in 64 bits so that extreme box edges cannot overflow.
  const long double dpi = width > 0 ? std::floor(static_cast<long double>(f.columns) / width * 72.0L + 0.5L) : -1;
  if (width > 0 && dpi >= 0 && dpi <= 32767) {
    info.attributes[kResolution].value = static_cast<int32_t>(dpi);
    SetStates(info, {kResolution, kEffectiveResolution}, picstate::kValid);
  } else {
    SetStates(info, {kResolution, kEffectiveResolution}, picstate::kNotReadable);
  }
}

// Each name is a length byte followed by that many characters. The bytes 3 a b c 2 d e 0 give 2.
// Counting ends at a zero length, at the end of the data or at a name that would run past it,
// which is not counted.
int32_t CountLengthPrefixedNames(std::span<const uint8_t> names) {
  int32_t count = 0;
  std::size_t at = 0;
  // The first test has to stay first: it keeps the index in range and the unsigned subtraction
  // from wrapping.
  while (at < names.size() && names[at] != 0 && names.size() - at - 1 >= names[at]) {
    at += std::size_t{names[at]} + 1;
    ++count;
  }
  return count;
}

// Guards names that are joined to the picture's folder: a plate name comes out of the EPS file
// itself and must not lead to another folder.
bool IsSingleFileName(const Str255& name) {
  const std::string_view n = pstr::View(name);
  if (n.empty() || n == "." || n == "..") return false;
  // The length of 3 is given because the set includes a null byte, at which a plain literal would
  // end. A null inside a name would also cut it short when it is passed on as a C string.
  return n.find_first_of(std::string_view("/:\0", 3)) == std::string_view::npos;
}

// Formats one attribute from what GetPictureInfo stored. Only the layer is asked of the host at
// this point. A null `info` or an index out of range gives an empty text.
void GetPictureAttributeString(int16_t attribute, const picinfo* info, Str255& out) {
  out[0] = 0;
  if (info == nullptr || attribute < 0 || attribute >= kCount) return;
  const picattribute& a = info->attributes[attribute];
  // For attributes that mean something only when valid: otherwise it writes the mark for the state
  // into `out`, and the caller returns at once so that the mark is not overwritten.
  auto validOnly = [&]() {
    if (a.state == picstate::kValid) return true;
    GetNotOKStatusPictureAttributeString(a.state, out);
    return false;
  };
  std::string text;
  switch (attribute) {
    case kAngle: text = MeasureText(a.value, 105); break;
    case kPlaceholder:
    case kFileName:
    case kPage: text = pstr::View(a.text); break;
    case kCreator:
      if (!validOnly()) return;
      // 0 means the text holds the application's name; 1 means that none was found and `value2`
      // holds the creator code, shown in quotes.
      if (a.value == 0) text = pstr::View(a.text);
      if (a.value == 1) {
        text = "Missing : '";
        AppendFourChars(text, a.value2);
        text += "'";
      }
      break;
    case kEffectiveResolution: {
      if (!validOnly()) return;
      const picattribute& scale = info->attributes[kScale];
      // The larger scale spreads the dots furthest and so gives the lowest resolution. Widening
      // before abs keeps the most negative 32-bit scale from overflowing, and a mirrored picture
      // counts by its size.
      const int64_t larger = std::max(std::abs(int64_t{scale.value}), std::abs(int64_t{scale.value2}));
      // A scale of 0 in both directions would divide by zero below.
      if (larger == 0) {
        GetNotOKStatusPictureAttributeString(picstate::kNotReadable, out);
        return;
      }
      const int64_t res = static_cast<int16_t>(info->attributes[kResolution].value);
      // Scales are 16.16, with 65536 for 100%: 300 dpi at 50% (32768) gives 600, and at 200%
      // (131072) gives 150.
      text = Number(static_cast<int64_t>(std::floor(static_cast<long double>(res) * 65536.0L / larger + 0.5L))) +
             " dpi";
      break;
    }
    case kColourCount:
    case kFontCount:
    case kSecondFontCount:
      if (!validOnly()) return;
      text = Number(static_cast<int16_t>(a.value));
      break;
    case kFontTotal: {
      // The total is not stored but added up on request, and it depends on the state of the first
      // font count.
      const picattribute& fonts = info->attributes[kFontCount];
      if (fonts.state != picstate::kValid) {
        GetNotOKStatusPictureAttributeString(a.state, out);
        return;
      }
      text = Number(static_cast<int16_t>(static_cast<int16_t>(fonts.value) +
                                         static_cast<int16_t>(info->attributes[kSecondFontCount].value)));
      break;
    }
    case kFormat:
      if (!validOnly()) return;
      switch (a.value) {
        case picformat::kPICT: text = TableString(10); break;
        case picformat::kEPS: text = TableString(8); break;
        case picformat::kTIFF: text = "TIFF"; break;
        case picformat::kJPEG: text = TableString(37); break;
        case picformat::kCT: text = TableString(11); break;
        case picformat::kPhotoCD: text = TableString(12); break;
        case picformat::kGIF: text = TableString(13); break;
        case picformat::kPhotoshop: text = TableString(35); break;
        case picformat::kTIFFLZW: text = "TIFF LZW"; break;
        case picformat::kTIFFJPEG: text = "TIFF JPEG"; break;
        case picformat::kTIFFCompressed: text = "TIFF Compressed"; break;
        case picformat::kEPSPlates: text = TableString(22); break;
        case picformat::kEPSTIFFPreview: text = "EPS TIFF Prev"; break;
        case picformat::kEPSJPEG: text = "EPS JPEG Comp"; break;
        case picformat::kPNG: text = "PNG"; break;
        // An unknown type is shown as the four characters FormatOfType or GetPictureInfo kept.
        case picformat::kOther: AppendFourChars(text, a.value2); break;
        default: break;
      }
      break;
    case kLayer: {
      // With a page given by the caller there is no layer to look up, and the host is not asked.
      if (info->pageInput > 0) {
        text = "-";
        break;
      }
      int16_t layer = -1;
      if (XTCall<layersxt::GetBoxLayer>(info->box, &layer) != 0 || layer < 0) {
        text = "?";
        break;
      }
      // The layer number is turned into a name through the current document, so that must be the
      // one the box belongs to.
      const int32_t doc = XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>());
      QXStringRef name = nullptr;
      XTCall<layersxt::GetLayerNameClassic>(doc, layer, &name);
      if (name == nullptr) {
        text = "?";
        break;
      }
      GetLocalStringFromQXStringRef(name, out);
      XTCall<qxstring::Release>(name);
      // Returns here because the name is already in `out`; the assignment at the end would replace
      // it with the empty `text`.
      return;
    }
    case kColourModel:
      if (!validOnly()) return;
      switch (a.value) {
        case picmodel::kBitmap: text = TableString(17); break;
        case picmodel::kGray: text = "Grayscale"; break;
        case picmodel::kGrayInks: text = TableString(18); break;
        case picmodel::kLab: text = TableString(19); break;
        case picmodel::kRGB: text = "RGB"; break;
        case picmodel::kPalette: text = TableString(20); break;
        case picmodel::kCMYK: text = "CMYK"; break;
        case picmodel::kMultichannel: text = TableString(21); break;
        case picmodel::kUnknown: text = "Unknown"; break;
        default: break;
      }
      break;
    case kDate: {
      if (!validOnly()) return;
      Str255 date, time;
      // The date is held in a signed field; the cast gives back the unsigned seconds that were
      // stored.
      fm::DateString(static_cast<uint32_t>(a.value), fm::shortDate, date);
      fm::TimeString(static_cast<uint32_t>(a.value), false, time);
      text = std::string(pstr::View(date)) + " " + std::string(pstr::View(time));
      break;
    }
    case kPrint: text = (a.value & 0xFF) != 0 ? "Suppress Print" : "Print"; break;
    case kResolution:
      if (!validOnly()) return;
      text = Number(static_cast<int16_t>(a.value)) + " dpi";
      break;
    case kScale: {
      const std::string h = MeasureText(a.value, 101);
      const std::string v = MeasureText(a.value2, 101);
      // Equal scales are shown once. The texts are compared, not the numbers, so scales that
      // differ by less than the format shows also count as equal.
      text = h == v ? h : h + " x " + v;
      break;
    }
    case kFileSize: {
      if (!validOnly()) return;
      // The size as the unsigned number it is: files of 2 GB and more show as such.
      const uint32_t size = static_cast<uint32_t>(a.value);
      // Both shifts round down: 10490880 bytes show as 10245 in the smaller unit, and one byte
      // more shows as 10 in the larger.
      text = size < kSizeInMegabytesFrom ? Number(size >> 10) + TableString(16) : Number(size >> 20) + TableString(15);
      break;
    }
    case kLinkStatus: {
      static const char* const kStatus[] = {"OK",        "Missing",   "Modified",    "In Use",    "No Access",
                                            "Can't Open", "Wrong Type", "Embedded", "XT Missing"};
      // The bounds check keeps a status beyond the nine texts from reading past the table.
      text = a.value >= 0 && a.value <= 8 ? kStatus[a.value] : "Error";
      break;
    }
    case kPath:
      // The path has its own field in the record, not the attribute's text. In the not-readable
      // state that field is shown as it stands, which is empty unless a path was read.
      if (a.state == picstate::kNotApplicable) {
        text = " - ";
      } else {
        text = pstr::View(info->pathText);
      }
      break;
    case 28:
    case 29: text = a.state == picstate::kNotApplicable ? std::string(" - ") : std::string(pstr::View(a.text)); break;
    default: break;
  }
  pstr::Assign(out, text);
}

namespace {

// A file in the picture's folder read for its image data from its start. Without the folder's id (0 would make the
// name a full path) nothing is read.
int16_t ReadEPSInFolder(const picinfo& info, const Str255& name, EPSFacts& facts, Str255& plate) {
  if (!IsSingleFileName(name) || info.folderId == 0) return -1;
  const std::string cName(pstr::View(name));
  fm::FSSpec spec;
  if (XTCall<xtfile::MakeFSSpec>(info.volumeRef, info.folderId, cName.c_str(), &spec) != 0) return -1;
  fm::FSRef file;
  if (fm::FSpMakeFSRef(&spec, &file) != 0) return -1;
  // Starts at 0, as the PostScript offset in the host's record belongs to the picture's own file,
  // not to this one.
  return MyParsePhotoshopEPS(0, &file, &facts.columns, &facts.depth, &facts.mode, &facts.extraChannels,
                             &facts.sixth, plate);
}

// Step 18 for EPS files: the host's EPS record, then the image data of the file, its cyan plate or its ".1" file.
void ReadEPSFacts(picinfo& info) {
  uint8_t record[epsinfo::kSize];
  XTCall<xtmemory::ClearMemory>(record, static_cast<int32_t>(sizeof record));
  std::memset(record, 0, sizeof record);
  uint8_t none = 1;
  if (XTCall<xtdocmeasure::GetEPSInfo>(info.box, epsinfo::kGatherAll, record, &none) != 0 || none != 0) {
    XTCall<xtdocmeasure::ReleaseEPSInfo>(record);
    return;
  }
  // The record is plain bytes, so fields are copied out instead of being read through a pointer
  // that might be misaligned.
  auto i32 = [&](std::size_t at) {
    int32_t v;
    std::memcpy(&v, record + at, sizeof v);
    return v;
  };
  uint16_t flags;
  std::memcpy(&flags, record + epsinfo::kFlags, sizeof flags);
  const uint16_t plates = flags & (epsinfo::kPlatesCMYK | epsinfo::kPlatesMultichannel);
  if (plates != 0) info.attributes[kFormat].value = picformat::kEPSPlates;
  // The later assignment wins: a TIFF preview replaces the plates format, and ApplyEPSImageFacts
  // may still replace both with the JPEG one.
  if (i32(epsinfo::kTIFFPreviewOffset) != 0 && i32(epsinfo::kTIFFPreviewLength) != 0) {
    info.attributes[kFormat].value = picformat::kEPSTIFFPreview;
  }
  // The id goes through an unsigned type so that one with its top bit set is not widened to a
  // negative number.
  XTHandle fonts = XTCall<xtmemory::HandleFromId>(int64_t{static_cast<uint32_t>(i32(epsinfo::kFontNames))});
  const int32_t fontBytes = fonts == nullptr ? 0 : XTCall<xtmemory::GetHandleSize>(fonts);
  const uint8_t* fontData = fonts == nullptr ? nullptr : XTCall<xtmemory::HandleData>(fonts);
  info.attributes[kFontCount].value =
      fontData == nullptr || fontBytes <= 0
          ? 0
          : CountLengthPrefixedNames(std::span<const uint8_t>(fontData, static_cast<std::size_t>(fontBytes)));
  // Must come before ApplyEPSImageFacts, which reads the count. If the call fails or finds none,
  // the value from the reset stays.
  int32_t colours = 0;
  if (XTCall<qxstringarray::Count>(static_cast<uint32_t>(i32(epsinfo::kColourNames)), &colours) == 0 &&
      colours != 0) {
    info.attributes[kColourCount].value = colours;
  }

  EPSFacts facts;
  Str255 plate;
  // Begins at the offset where the host says the PostScript starts. Even when it returns -1,
  // `plate` may hold the cyan plate's name for the next attempt.
  int16_t result = MyParsePhotoshopEPS(i32(epsinfo::kPostScriptOffset), &info.fileRef, &facts.columns, &facts.depth,
                                       &facts.mode, &facts.extraChannels, &facts.sixth, plate);
  // With plates the image data may lie in a separate file. The named cyan plate is tried first,
  // then the picture's own name with ".1" added: "photo.eps" leads to "photo.eps.1". `ignored`
  // takes the plate names found in those files, which are not followed further.
  if (result != 0 && plates != 0) {
    Str255 ignored;
    result = ReadEPSInFolder(info, plate, facts, ignored);
    if (result != 0) {
      Str255 numbered;
      pstr::Assign(numbered, pstr::View(info.attributes[kFileName].text));
      pstr::Append(numbered, ".1");
      result = ReadEPSInFolder(info, numbered, facts, ignored);
    }
  }
  if (result != 0) {
    // Without image data there is no colour model and no resolution to show.
    SetStates(info, {kColourModel, kResolution, kEffectiveResolution}, picstate::kNotApplicable);
    SetStates(info, {kFontCount, kColourCount, kSecondFontCount}, picstate::kValid);
  } else {
    ApplyEPSImageFacts(info, facts, plates, i32(epsinfo::kBoxLeft), i32(epsinfo::kBoxRight));
  }
  XTCall<xtdocmeasure::ReleaseEPSInfo>(record);
}

}  // namespace

// Fills the record for the box in `info.box`; the caller sets that and `pageInput` beforehand. It
// runs from cheap to costly: box fields, the picture reference, the file's own facts and last a
// reader chosen by type. Each stage that fails ends the reading but leaves what was already
// stored.
void GetPictureInfo(picinfo* infoPtr) {
  if (infoPtr == nullptr) return;
  picinfo& info = *infoPtr;
  ResetPictureInfo(info);
  picattribute* at = info.attributes;
  // Works on a copy of the box, which is owned here and disposed of at the end. Without one the
  // record stays as the reset left it.
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, info.box, int32_t{0});
  if (rec == nullptr) return;
  const BoxView view(*rec, kBoxLayout);
  XTFileRef file = nullptr;

  // The steps sit in a lambda so that an early return still reaches the two disposals after it.
  [&] {
    if (info.pageInput != 0) {
      at[kPage].value = info.pageInput;
    } else {
      pagenumdata page;
      if (XTCall<xtxtbox::GetBoxPage>(info.box, int32_t{0}, &page) == 0) {
        // From 2001 up the number in `page` is not the one to store, and `pageAlt` takes its
        // place.
        at[kPage].value = page.page >= 2001 ? page.pageAlt : page.page;
      }
    }
    QXStringRef boxName = nullptr;
    XTCall<xtxtbox::GetBoxString>(info.box, &boxName);
    GetLocalStringFromQXStringRef(boxName, at[kPage].text);
    if (boxName != nullptr) XTCall<qxstring::Release>(boxName);
    at[kPage].state = picstate::kValid;

    int16_t status = 0;
    XTCall<xtpicture::GetPictureStatus>(info.box, int16_t{1}, &status);
    at[kLinkStatus].value = status;
    // Bit 0x400 of the picture flags means that the picture is not printed.
    at[kPrint].value = (view.pictFlags() & 0x400) != 0 ? 1 : 0;
    at[kScale].value = view.fixedAt(kBoxLayout.pictScaleH);
    at[kScale].value2 = view.fixedAt(kBoxLayout.pictScaleV);
    at[kAngle].value = view.fixedAt(kBoxLayout.pictAngle);
    SetStates(info, {kLinkStatus, kPrint, kScale, kAngle}, picstate::kValid);

    // A picture held only in the document has no file to ask: format, colour model and 72 dpi are
    // fixed values, and the size comes from the box. It must end here, before the file calls.
    if (IsNoDiskPicture(info.box)) {
      at[kDiskFile].value = 0;
      SetText(at[kFileName], "No Disk File");
      at[kFormat].value = picformat::kPICT;
      at[kColourModel].value = picmodel::kRGB;
      at[kResolution].value = 72;
      SetStates(info, {kPath, kFileSize, kDate, kCreator, 28, 29}, picstate::kNotApplicable);
      SetText(at[30], " - ");
      const fixedrect r = view.pictRect();
      at[kSize].value = FixSub(r.right, r.left);
      at[kSize].value2 = FixSub(r.bottom, r.top);
      SetStates(info, {kFileName, kFormat, kColourModel, kResolution, kEffectiveResolution, 30, kSize},
                picstate::kValid);
      return;
    }
    // 0 stands for no disk file, 1 for a file and 2 for one that could not be reached or read.
    at[kDiskFile].value = 1;
    const bool missing = status == picstatus::kMissing;
    // Marked first, so that later steps can still turn single attributes valid, such as the path,
    // if the host knows them although the file is missing.
    if (missing) {
      SetStates(info, {kPath, kFileSize, kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount,
                       kColourCount, kSecondFontCount},
                picstate::kNotReadable);
    }
    // Only sets the mark; a caller that wants to stop must return as well. The path step below
    // does not, so the date and type are still read when the path fails.
    auto unreadable = [&] { at[kDiskFile].value = 2; };
    XTPictureRef picture = nullptr;
    uint8_t unusable = 1;
    if (XTCall<xtpicture::GetPictureRef>(info.box, &picture) != 0 || picture == nullptr ||
        XTCall<xtpicture::IsReferenceUnusable>(picture, &unusable) != 0 || unusable != 0) {
      return unreadable();
    }
    fixedrect bounds{};
    if (XTCall<xtpicture::GetPictureBounds>(picture, &bounds) == 0) {
      at[kSize].value = FixSub(bounds.right, bounds.left);
      at[kSize].value2 = FixSub(bounds.bottom, bounds.top);
      at[kSize].state = picstate::kValid;
    }
    uint8_t exists = 0;
    // `file` is declared outside the lambda, so a reference obtained here is disposed of even when
    // the existence test fails.
    if (XTCall<xtpicture::GetPictureFile>(picture, &file) != 0 || file == nullptr ||
        XTCall<xtfile::FileRefExists>(file, &exists) != 0 || exists == 0) {
      return unreadable();
    }
    // ReadEPSInFolder needs the volume and folder to find plate files beside the picture.
    XTCall<xtfile::GetFileVolume>(file, &info.volumeRef);
    XTCall<xtfile::GetFileFolderId>(file, &info.folderId);
    QXStringRef path = nullptr;
    if (XTCall<xtfile::GetFileRefPath>(file, &path) != 0 || path == nullptr) {
      unreadable();
    } else {
      GetLocalStringFromQXStringRef(path, info.pathText);
      at[kPath].state = picstate::kValid;
      QXMutableStringRef name = nullptr;
      // The name is cut out of a copy, because ReducePathToName changes the string it is given.
      // Both strings are released.
      if (XTCall<qxmutable::Copy>(path, &name) == 0 && name != nullptr) {
        if (XTCall<xtfile::ReducePathToName>(name) == 0) {
          GetLocalStringFromQXStringRef(XTCall<qxmutable::Text>(name), at[kFileName].text);
          at[kFileName].state = picstate::kValid;
        }
        XTCall<qxmutable::Release>(name);
      }
      XTCall<qxstring::Release>(path);
    }
    uint32_t date = 0;
    if (XTCall<xtpicture::GetModificationDate>(picture, &date) == 0) {
      at[kDate].value = static_cast<int32_t>(date);
      at[kDate].state = picstate::kValid;
    }
    uint32_t type = 0;
    XTCall<xtpicture::GetFileType>(picture, &type);
    // With a type of 0 this stores the unknown format for now; the file's own type may fill it in
    // below.
    at[kFormat].value = FormatOfType(type, at[kFormat].value2);
    at[kFormat].state = picstate::kValid;
    // What follows needs the file itself.
    if (missing) return;

    uint32_t creator = 0, flags = 0, fileTypeCode = 0, size = 0;
    if (XTCall<xtfile::GetFileInfo>(file, &creator, &flags, &fileTypeCode, &size) != 0) return unreadable();
    info.fileType = fileTypeCode;
    // When the picture gives no type, the file's type takes over. It selects the reader below,
    // while the format is shown as its four characters.
    if (type == 0) {
      type = fileTypeCode;
      at[kFormat].value = picformat::kOther;
      at[kFormat].value2 = static_cast<int32_t>(fileTypeCode);
    }
    at[kFileSize].value = static_cast<int32_t>(size);
    at[kFileSize].state = picstate::kValid;
    uint8_t readable = 0, refReadable = 0;
    // Cleared because it still holds the answer of the first test. The file is tested again, both
    // by reference and by FSRef, before anything opens it.
    exists = 0;
    if (XTCall<xtfile::FileRefExists>(file, &exists) != 0 || exists == 0 ||
        XTCall<xtfile::IsFileRefReadable>(file, &readable) != 0 || readable == 0 ||
        XTCall<xtfile::GetFileFSRef>(file, &info.fileRef) != 0 || info.fileRef.id == 0 ||
        XTCall<xtfile::IsFSRefReadable>(&info.fileRef, &refReadable) != 0 || refReadable == 0) {
      return unreadable();
    }

    if (FindApplicationFromDocument(info.fileRef, &info.creatorAppSpec) == 0) {
      at[kCreator].value = 0;
      GetFileNameFromFileFSSpec(info.creatorAppSpec, at[kCreator].text);
    } else {
      fm::FSSpec spec;
      fm::FInfo finder;
      at[kCreator].value = 1;
      // The host's creator code is the fallback; the Finder's replaces it when it can be read.
      at[kCreator].value2 = static_cast<int32_t>(creator);
      if (fm::FSGetCatalogInfo(&info.fileRef, fm::kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) == 0 &&
          fm::FSpGetFInfo(&spec, &finder) == 0) {
        at[kCreator].value2 = static_cast<int32_t>(finder.fdCreator);
      }
    }
    at[kCreator].state = picstate::kValid;

    // For JPEG and Photoshop files the host supplies resolution and colour space, so the file is
    // not parsed here.
    if (type == OSType("JPEG") || type == OSType("8BPS")) {
      double dpi = 0;
      FourCC space = FourCC("QRGB");
      XTCall<xtpicture::GetResolution>(picture, &dpi);
      // A colour space that cannot be read counts as RGB; one that is read but not among the three
      // below counts as unknown.
      if (XTCall<xtpicture::GetColorSpace>(picture, &space) != 0) space = FourCC("QRGB");
      if (space == FourCC("QRGB")) at[kColourModel].value = picmodel::kRGB;
      else if (space == FourCC("QCMK")) at[kColourModel].value = picmodel::kCMYK;
      else if (space == FourCC("QGRY")) at[kColourModel].value = picmodel::kGray;
      else at[kColourModel].value = picmodel::kUnknown;
      at[kColourModel].state = picstate::kValid;
      if (int32_t whole = 0; HostResolutionDpi(dpi, whole)) {
        at[kResolution].value = whole;
        SetStates(info, {kResolution, kEffectiveResolution}, picstate::kValid);
      } else {
        SetStates(info, {kResolution, kEffectiveResolution}, picstate::kNotReadable);
      }
    } else if (type == OSType("EPSF") || type == OSType("EPSP")) {
      ReadEPSFacts(info);
    } else if (type == OSType("TIFF")) {
      TIFFFacts facts;
      // A failed reading leaves the format from the file type in place and the colour model and
      // resolution as they were.
      if (MyParseTIFF(&info.fileRef, &facts.photometric, &facts.resolutionNumerator, &facts.resolutionDenominator,
                      &facts.resolutionUnit, &facts.compression) == 0) {
        // The third byte of the picture flags tells a bitmap from a grey image. It is read from
        // the box copy, which is therefore disposed of only after the lambda.
        ApplyTIFFFacts(info, facts, rec->bytes[static_cast<std::size_t>(kBoxLayout.pictFlags) + 2]);
      }
    } else {
      // No reader handles the other formats, so their colour model and resolution do not apply.
      SetStates(info, {kColourModel, kResolution, kEffectiveResolution}, picstate::kNotApplicable);
    }
  }();

  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
  // Null when the reading ended before a file reference was obtained.
  if (file != nullptr) XTCall<xtfile::DisposeFileRef>(file);
}

/*
 * Turns a box into a row of comparable integers and turns the pane's typed or chosen value into an
 * integer of the same kind. A search step first calls GetExtraBoxInfo for the item's geometry,
 * then TransferBoxDataToStructure with that result to fill the vector. GetAttributeValueToFind
 * stores the other side of the comparison in G_FINDSTATUS.target. Both sides must agree entry by
 * entry on unit, scale and numbering, so a change to how an entry is read needs the matching
 * change in the target's case. The picture entries also depend on G_FINDSTATUS.pictureAttribute,
 * which has to be set before the vector is filled.
 */
#include "classic/src/tk5.0_find_attributes.h"

#include <cstring>
#include <memory>

#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_picture_texts.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_find_status.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "common/ProxyGeometry.h"
#include "platform/carbon/TextUtils.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/fourcc.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

// Offsets of the box record that the vector reads, from the build's box layout: the header is the same in every
// classic build; the text and picture fields lie four bytes further on in the host-7 and host-6 records.
namespace off {
// A blend is the 32-bit value straight after its shade, hence the + 4 on the shade's offset.
inline constexpr int kItemFlags = kBoxLayout.itemFlags, kAngle = kBoxLayout.itemAngle, kSkew = kBoxLayout.itemSkew,
                     kFrameWidth = kBoxLayout.frameWidth, kFrameFlags = kBoxLayout.frameFlags,
                     kFrameDash = kBoxLayout.frameDash, kFrameShade = kBoxLayout.frameShade,
                     kFrameBlend = kBoxLayout.frameShade + 4, kFrameColour = kBoxLayout.frameColour,
                     kBounds = kBoxLayout.bounds, kCorner = kBoxLayout.cornerValue,
                     kShade = kBoxLayout.backgroundShade, kBlend = kBoxLayout.backgroundShade + 4,
                     kColour = kBoxLayout.backgroundColour;
// Text boxes.
inline constexpr int kGutter = kBoxLayout.gutter, kInsets = kBoxLayout.insets, kTextAngle = kBoxLayout.textAngle,
                     kTextSkew = kBoxLayout.textSkew, kColumns = kBoxLayout.columns,
                     kVertAlign = kBoxLayout.vertAlign, kFirstBaseline = kBoxLayout.firstBaseline;
// Picture boxes.
inline constexpr int kPictFlags = kBoxLayout.pictFlags, kPictRect = kBoxLayout.pictRect,
                     kPictAngle = kBoxLayout.pictAngle, kPictSkew = kBoxLayout.pictAngle + 4,
                     kOffsetAcross = kBoxLayout.pictOffsetH, kOffsetDown = kBoxLayout.pictOffsetV,
                     kScaleAcross = kBoxLayout.pictScaleH, kScaleDown = kBoxLayout.pictScaleV;
}  // namespace off
// The host-9 record's offsets, as the vector has always read them.
static_assert(kBoxLayoutHost9.frameShade + 4 == 0x36 && kBoxLayoutHost9.backgroundShade + 4 == 0xBA &&
              kBoxLayoutHost9.pictAngle + 4 == 0x19E && kBoxLayoutHost9.pictOffsetH == 0x1A2 &&
              kBoxLayoutHost9.pictScaleV == 0x1AE && kBoxLayoutHost9.gutter == 0x18A && kBoxLayoutHost9.columns == 0x1A6);

// The first two masks are tested on the item flags, the third on the separate picture flags word.
constexpr uint16_t kNoBackground = 0x0001, kItemSuppressed = 0x0010, kPictureSuppressed = 0x0400;
// Must differ from kNone: -3 says the box has no colour, which a search can look for, while -1
// marks an entry that was never filled.
constexpr int32_t kNoColour = -3;
constexpr int32_t kNone = -1;
constexpr int16_t kFieldItem = 6;
constexpr XDListID kValuePopup = 8;

// The record is a plain byte array and offsets such as 0x36 are not multiples of four, so fields
// are loaded by offset and not through a struct pointer.
int32_t I32(const BOX& r, int o) { return byterec::Load<int32_t>(r.bytes.data(), o); }
int16_t I16(const BOX& r, int o) { return byterec::Load<int16_t>(r.bytes.data(), o); }
uint16_t U16(const BOX& r, int o) { return byterec::Load<uint16_t>(r.bytes.data(), o); }
uint8_t U8(const BOX& r, int o) { return r.bytes[static_cast<std::size_t>(o)]; }

fixedrect RectAt(const uint8_t* data, int o) {
  return {byterec::Load<int32_t>(data, o), byterec::Load<int32_t>(data, o + 4), byterec::Load<int32_t>(data, o + 8),
          byterec::Load<int32_t>(data, o + 12)};
}

// The bounds the position and size are measured on, in spread coordinates; false when the shape data is missing.
bool MeasuredBounds(BOX& record, const extraxtboxrec& extra, fixedrect* out) {
  // The shape decides where the bounds live: lines carry them in the extra record, Bézier and
  // freehand boxes in a separate shape block, and the remaining shapes in the box record itself.
  const uint8_t shape = BoxView(record, kBoxLayout).shape();
  if (shape == boxshape::kBezierLine || shape == boxshape::kFreehandLine) {
    *out = extra.lineRect();
    return true;
  }
  if (shape == boxshape::kBezierBox || shape == boxshape::kFreehandBox) {
    XTHandle h = XTCall<xtmemory::HandleFromId>(BoxView(record, kBoxLayout).shapeHandle());
    // The size is checked before the header is read, so a short or stale block gives false and not
    // bytes from beyond its end.
    if (h == nullptr || XTCall<xtmemory::GetHandleSize>(h) < shapedata::kHeaderSize) return false;
    const uint8_t* data = XTCall<xtmemory::HandleData>(h);
    if (data == nullptr) return false;
    *out = shapedata::BoundsOf(data);
    return true;
  }
  // The adjustment is made on a local copy, so the record keeps its stored bounds.
  fixedrect r = RectAt(record.bytes.data(), off::kBounds);
  MyAdd1Point(&r);
  *out = r;
  return true;
}

// Without bounds the four entries keep the -1 they were filled with. Only the top left corner goes
// through the item's geometry; width and height are plain differences of the unmapped bounds, so a
// rotated box keeps its own size.
void PositionAndSize(BOX& record, const extraxtboxrec& extra, FindVector& v) {
  fixedrect bounds;
  if (!MeasuredBounds(record, extra, &bounds)) return;
  xtgeometryrec geometry;
  std::memcpy(geometry.bytes.data(), extra.bytes.data() + extraxtboxrec::kGeometry, geometry.bytes.size());
  const fixedpoint topLeft{bounds.top, bounds.left};
  fixedpoint p = topLeft;
  // A failed mapping may have written part of p, so it is set back to the unmapped corner.
  if (XTCall<xtgeometry::MapPoint>(&topLeft, &geometry, &p) != 0) p = topLeft;
  // Comes after the mapping, because the mapping works in spread coordinates and the pane shows
  // page coordinates.
  ConvertPointToPageCoords(&p);
  v[findattr::kX] = p.h;
  v[findattr::kY] = p.v;
  v[findattr::kWidth] = FixSub(bounds.right, bounds.left);
  v[findattr::kHeight] = FixSub(bounds.bottom, bounds.top);
}

XTAssetSet ProjectAssets() {
  int32_t project = -1;
  XTCall<xtproject::GetCurProjectID>(&project);
  return XTCall<xtxas::GetProjectAssetSet>(project);
}

// Translates a position in the project's dash list into the asset's id. The box side and the
// target side both go through here, so ids are compared with ids.
int32_t FrameStyleId(int32_t index) {
  int32_t id = kNone;
  XTCall<xtxas::GetAssetId>(ProjectAssets(), assetkind::kDashes, index, &id);
  return id;
}

// The rectangle is four 16-bit values; a single non-zero one means there is a picture.
bool PictureRectEmpty(const BOX& r) {
  for (int i = 0; i < 4; ++i) {
    if (I16(r, off::kPictRect + 2 * i) != 0) return false;
  }
  return true;
}

// The picture rows that read the picture's file: format, colour model, resolution and status.
bool NeedsPictureFacts(int32_t pictureRow) { return pictureRow >= 21 && pictureRow <= 24; }

void PictureFacts(boxid item, const BOX& record, FindVector& v) {
  if (PictureRectEmpty(record)) return;  // an empty picture box has none of them
  auto info = std::make_unique<picinfo>();
  info->box = item;
  info->pageInput = 0;
  GetPictureInfo(info.get());
  const picattribute* at = info->attributes;
  const int32_t status = at[picattr::kLinkStatus].value;
  v[findattr::kStatus] = status;
  // With status 1 the colour model and resolution stay at -1, while the format is still stored
  // below.
  if (status != 1) {
    v[findattr::kColourModel] = GetPictureModelIndex(*info);
    // A resolution that was not read keeps its start value, which no comparison may see.
    if (at[picattr::kResolution].state == picstate::kValid) v[findattr::kResolution] = at[picattr::kResolution].value;
  }
  v[findattr::kFormat] = GetPictureFormatIndex(*info);
}

}  // namespace

void GetExtraBoxInfo(boxid item, const BOX&, extraxtboxrec& extra) {
  // Cleared first so that an item without geometry leaves zeros and not the previous item's
  // values. The line rectangle in front is not touched.
  std::memset(extra.bytes.data() + extraxtboxrec::kGeometry, 0, extraxtboxrec::kGeometrySize);
  if (const xtgeometryrec* g = XTCall<xtgeometry::GetItemGeometry>(item); g != nullptr) {
    std::memcpy(extra.bytes.data() + extraxtboxrec::kGeometry, g->bytes.data(), extraxtboxrec::kGeometrySize);
  }
}

void TransferBoxDataToStructure(boxid item, BOX& record, const extraxtboxrec& extra, FindVector& v) {
  // Needed before anything else: each branch below writes only the entries its kind of box has,
  // and a vector reused from the last item would otherwise keep old values in the rest.
  v.fill(kNone);
  const BoxView view(record, kBoxLayout);
  const bool line = boxshape::IsLineLike(view.shape());
  const uint16_t flags = U16(record, off::kItemFlags);

  PositionAndSize(record, extra, v);
  // A line has its colour in the frame fields, so the general colour, shade and blend entries are
  // read from there, and the frame entries at the end repeat them.
  if (line) {
    v[findattr::kColour] = (U8(record, off::kFrameFlags) & 1) != 0 ? kNoColour : I16(record, off::kFrameColour);
    v[findattr::kShade] = I32(record, off::kFrameShade);
    v[findattr::kBlend] = I32(record, off::kFrameBlend);
  } else {
    // The 16-bit colour is sign-extended here, as the target's colour is, so negative ids compare
    // equal too.
    v[findattr::kColour] = (flags & kNoBackground) != 0 ? kNoColour : I16(record, off::kColour);
    v[findattr::kShade] = I32(record, off::kShade);
    v[findattr::kBlend] = I32(record, off::kBlend);
  }
  v[findattr::kAngle] = I32(record, off::kAngle);
  v[findattr::kSkew] = I32(record, off::kSkew);
  v[findattr::kCorner] = I32(record, off::kCorner);
  v[findattr::kSuppress] = (flags & kItemSuppressed) != 0 ? 1 : 0;

  if (view.content() == boxcontent::kText) {
    v[findattr::kColumns] = U8(record, off::kColumns);
    v[findattr::kGutter] = I32(record, off::kGutter);
    // Fills entries 22 to 25 from four consecutive 32-bit values; for i = 3 that is kInsetRight
    // from kInsets + 12.
    for (int i = 0; i < 4; ++i) v[findattr::kInsetTop + i] = I32(record, off::kInsets + 4 * i);
    v[findattr::kTextAngle] = I32(record, off::kTextAngle);
    v[findattr::kTextSkew] = I32(record, off::kTextSkew);
    v[findattr::kFirstBaseline] = I32(record, off::kFirstBaseline);
    v[findattr::kVertAlign] = U8(record, off::kVertAlign);
  } else if (view.content() == boxcontent::kPicture) {
    v[findattr::kPictureEmpty] = PictureRectEmpty(record) ? 1 : 0;
    v[findattr::kOffsetAcross] = I32(record, off::kOffsetAcross);
    v[findattr::kOffsetDown] = I32(record, off::kOffsetDown);
    v[findattr::kScaleAcross] = I32(record, off::kScaleAcross);
    v[findattr::kScaleDown] = I32(record, off::kScaleDown);
    v[findattr::kPictureAngle] = I32(record, off::kPictAngle);
    v[findattr::kPictureSkew] = I32(record, off::kPictSkew);
    v[findattr::kSuppressPicture] = (U16(record, off::kPictFlags) & kPictureSuppressed) != 0 ? 1 : 0;
    // Reading picture facts means a GetPictureInfo call for each box, so it is made only when the
    // stored row needs it; otherwise entries 41 to 44 stay -1.
    if (NeedsPictureFacts(G_FINDSTATUS.pictureAttribute)) PictureFacts(item, record, v);
  }

  v[findattr::kFrameWidth] = I32(record, off::kFrameWidth);
  // The record holds the dash's position in the list, which is turned into its id to match the
  // target.
  v[findattr::kFrameStyle] = FrameStyleId(I16(record, off::kFrameDash));
  v[findattr::kFrameColour] = I16(record, off::kFrameColour);
  v[findattr::kFrameShade] = I32(record, off::kFrameShade);
  v[findattr::kFrameBlend] = I32(record, off::kFrameBlend);
}

namespace {

// Being constexpr, it lets four-letter codes stand as case labels.
constexpr uint32_t OSType(FourCC code) { return code.ToOSType(); }

// The older hosts' format class: by the picture file's type code.
[[maybe_unused]] int32_t FormatClassOfType(uint32_t type) {
  switch (type) {
    case OSType("EPSF"): return 0;
    case OSType("TIFF"): return 1;
    case OSType("JPEG"): return 2;
    case OSType("8BPS"): return 3;
    case OSType("GIFf"): return 4;
    case OSType("PDF "): return 5;
    case OSType("PICT"): return 6;
    default: return 7;
  }
}

// The picture file's type code; for a file that could not be read (a missing picture), the code of the type the
// host keeps for the picture, so that its format class is still known.
[[maybe_unused]] uint32_t PictureTypeCode(const picinfo& info) {
  // The file's own type wins. If it is 0 and the kept format is kOther, value2 holds the type
  // code, so a kept "PDF " still ends up in class 5; a result of 0 falls into class 7.
  if (info.fileType != 0) return info.fileType;
  const picattribute& format = info.attributes[picattr::kFormat];
  if (format.state != picstate::kValid) return 0;
  switch (format.value) {
    case picformat::kEPS: return OSType("EPSF");
    case picformat::kTIFF: return OSType("TIFF");
    case picformat::kJPEG: return OSType("JPEG");
    case picformat::kPhotoshop: return OSType("8BPS");
    case picformat::kGIF: return OSType("GIFf");
    case picformat::kPICT: return OSType("PICT");
    case picformat::kOther: return static_cast<uint32_t>(format.value2);
    default: return 0;
  }
}

// The older hosts' colour-model class: the picture's colour-model text against the names of the classes, in class
// order, from the XTension's string list or the host's own words.
[[maybe_unused]] int32_t ModelClassOfText(const picinfo& info) {
  Str255 text;
  GetPictureAttributeString(picattr::kColourModel, &info, text);
  if (text[0] == 0) return kNone;
  struct Name {
    bool hostWord;
    int16_t index;
  };
  // The position in this table is the class number, so the order must match GetPictureModelIndex.
  // String 20 stands fifth and gives class 4, while string 18 stands sixth and gives class 5.
  constexpr Name kNames[] = {{false, 17}, {true, 414}, {true, 415}, {true, 417},
                             {false, 20}, {false, 18}, {false, 19}, {false, 21}};
  for (int32_t c = 0; c < static_cast<int32_t>(std::size(kNames)); ++c) {
    Str255 name;
    pstr::Clear(name);
    if (kNames[c].hostWord) {
      if constexpr (build::kOlderHost) GetQuarkString(name, kNames[c].index, edition::kHostWordList);
    } else {
      GETSTRING(name, kNames[c].index, 255);
    }
    // A name that could not be loaded is empty and must be skipped.
    if (name[0] != 0 && StringsAreEqual(text, name)) return c;
  }
  return kNone;
}

}  // namespace

int32_t GetPictureFormatIndex(const picinfo& info) {
  if constexpr (build::kOlderHost) return FormatClassOfType(PictureTypeCode(info));
  switch (info.attributes[picattr::kFormat].value) {
    case picformat::kEPS:
    case picformat::kEPSPlates:
    case picformat::kEPSTIFFPreview:
    case picformat::kEPSJPEG:
      return 0;
    case picformat::kTIFF:
    case picformat::kTIFFLZW:
    case picformat::kTIFFJPEG:
    case picformat::kTIFFCompressed:
      return 1;
    case picformat::kJPEG:
      return 2;
    case picformat::kPhotoshop:
      return 3;
    case picformat::kGIF:
      return 4;
    case picformat::kOther:
      // The host has no format value of its own for PDF here; the file type separates it from the
      // other unknown formats.
      return info.fileType == FourCC("PDF ").ToOSType() ? 5 : 7;
    case picformat::kPICT:
      return 6;
    default:
      return 7;
  }
}

// The results follow the popup's order and not the host's model values, because the target for
// this attribute is the bare row number.
int32_t GetPictureModelIndex(const picinfo& info) {
  if constexpr (build::kOlderHost) return ModelClassOfText(info);
  switch (info.attributes[picattr::kColourModel].value) {
    case picmodel::kBitmap: return 0;
    case picmodel::kGray: return 1;
    case picmodel::kGrayInks: return 5;
    case picmodel::kLab: return 6;
    case picmodel::kRGB: return 2;
    case picmodel::kPalette: return 4;
    case picmodel::kCMYK: return 3;
    case picmodel::kMultichannel: return 7;
    default: return kNone;
  }
}

// Reads both the field and the popup whatever the attribute is; the switch then uses the one that
// applies. An index without a case leaves the previous target in place.
void GetAttributeValueToFind() {
  Str255 text;
  pstr::Clear(text);
  Fixed ignored = 0;
  uint8_t flag = 0;
  xd_edt_get(kFieldItem, &text, &ignored, &flag);
  int32_t row = -1;
  if (XTCall<xtxdctllst::GetChosenRow>(kValuePopup, &row) != 0) row = -1;
  Str255 rowText;
  pstr::Clear(rowText);
  if (row >= 0) {
    QXStringRef s = nullptr;
    if (XTCall<xtxdctllst::GetChosenRowText>(kValuePopup, row, &s) == 0) GetLocalStringFromQXStringRef(s, rowText);
    // Released even when the call reported an error, as long as it handed out a string.
    if (s != nullptr) XTCall<qxstring::Release>(s);
  }
  auto parsed = [&text](int16_t unit) { return str2valbufEX(text, unit); };
  auto number = [&text] {
    int32_t n = 0;
    platform::carbon::StringToNum(text, &n);
    return n;
  };
  int32_t& target = G_FINDSTATUS.target;
  switch (G_FINDSTATUS.attributeIndex) {
    // Horizontal measures (x, width, gutter, offset across) share one unit code, and the vertical
    // ones in the next case share another, so each is parsed as its axis requires.
    case 0: case 2: case 21: case 32:
      target = parsed(115);
      break;
    case 1: case 3: case 28: case 33:
      target = parsed(116);
      break;
    case 5: case 6: case 34: case 35: case 52: case 53:
      target = parsed(101);
      break;
    case 7: case 8: case 26: case 27: case 38: case 39:
      target = parsed(105);
      break;
    case 22: case 23: case 24: case 25:
      target = parsed(113);
      break;
    case 49:
      target = parsed(108);
      break;
    // A parsed 196608 becomes 393216. The doubling is done unsigned because signed overflow would
    // be undefined.
    case 9:
      // The record keeps twice the corner radius.
      target = static_cast<int32_t>(static_cast<uint32_t>(parsed(102)) * 2u);
      break;
    // Row 0 is the entry for no colour. Any other row is looked up by name, and the cast narrows
    // the id to the 16 bits the record stores.
    case 4: case 51:
      target = row == 0 ? kNoColour : static_cast<int16_t>(color_findbyname(0, rowText, 0));
      break;
    // Row 0 is the "yes" answer, matching the 1 the vector stores for a set flag.
    case 10: case 31: case 40:
      target = row == 0 ? 1 : 0;
      break;
    case 20:
      // The whole number: the field takes up to 1000 columns.
      target = number();
      break;
    case 43:
      target = static_cast<int16_t>(number());
      break;
    // The row is used as the value itself, so these popups must list their rows in the numbering
    // the vector uses.
    case 29: case 41: case 42: case 44:
      target = row;
      break;
    // The row is taken as the dash's list position, so the popup needs the same order as the
    // project's list, with no extra rows on top.
    case 50:
      target = FrameStyleId(row);
      break;
    default:
      break;
  }
}

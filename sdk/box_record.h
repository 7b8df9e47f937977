// The box record BOX: a 512-byte image of one item, copied from the host (xtxtbox 3008), read and written at byte
// offsets, stored back (3010) and disposed (3009). The offsets differ per host build; one layout per build.
#pragma once

#include <array>
#include <cstdint>

#include "sdk/byte_record.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

struct BOX {
  std::array<uint8_t, 512> bytes{};
};
static_assert(sizeof(BOX) == 512);

// Content codes (byte at BoxLayout::content).
namespace boxcontent {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kTable = 2;
inline constexpr uint8_t kText = 3;
inline constexpr uint8_t kPicture = 4;
}  // namespace boxcontent

// Shape codes (byte at BoxLayout::shape).
namespace boxshape {
inline constexpr uint8_t kOrthogonalLine = 1;
inline constexpr uint8_t kStraightLine = 2;
inline constexpr uint8_t kBezierLine = 3;
inline constexpr uint8_t kFreehandLine = 4;
inline constexpr uint8_t kRectangle = 5;
inline constexpr uint8_t kRoundedRectangle = 6;
inline constexpr uint8_t kBeveledRectangle = 7;
inline constexpr uint8_t kConcaveRectangle = 8;
inline constexpr uint8_t kOval = 9;
inline constexpr uint8_t kBezierBox = 10;
inline constexpr uint8_t kFreehandBox = 11;
inline constexpr uint8_t kRectangleForm = 12;
// Shapes whose bounds field holds a shape handle instead of the rectangle.
constexpr bool HasShapeHandle(uint8_t s) { return s == 3 || s == 4 || s == 10 || s == 11; }
constexpr bool IsLineLike(uint8_t s) { return s >= 1 && s <= 4; }
}  // namespace boxshape

// Byte offsets of one build's record; -1: the build's record has no such field.
struct BoxLayout {
  int itemFlags;        // u16: 0x0001 no background colour, 0x0010 item printout suppressed
  int itemFlags2;       // u16: 0x2000 part of a table
  int content;          // u8
  int shape;            // u8
  int bounds;           // fixedrect, or a shape-handle id for shapes 3, 4, 10, 11
  int afterBounds;      // 8 bytes the host keeps after the bounds
  int tableLink;        // null unless the item is a table cell
  int tableLinkSize;    // 8 (modern 64-bit) or 4
  int pictFlags;        // u16: 0x0400 suppress picture printout, 0x1000 greek picture
  int pictRect;         // picture rectangle
  int pictRectUnit;     // 4: four Fixed; 2: four whole-point i16
  int insets;           // 4 x Fixed: top, left, bottom, right
  int textFlags;        // u16: 0x0400 multiple insets
  int textAngle;        // Fixed
  int columns;          // u8
  int pictAngle;        // Fixed
  int pictOffsetH;      // Fixed
  int pictOffsetV;      // Fixed
  int pictScaleH;       // Fixed, 1.0 = 100 %
  int pictScaleV;       // Fixed
  // The item's look (classic builds): -1 in the builds whose record does not give them.
  int itemAngle;        // Fixed, degrees: the item's rotation
  int itemSkew;         // Fixed, degrees
  int frameWidth;       // Fixed: the frame's, or a line's own width
  int frameFlags;       // u8: bit 0 the frame (a line) has no colour
  int frameKind;        // u8: non-zero the frame uses no dash or stripe
  int frameDash;        // i16: index among the project's dashes and stripes
  int frameShade;       // Fixed, 1.0 = 100 %
  int frameColour;      // i16 colour id
  int runaround;        // u8: 0-8
  int cornerValue;      // Fixed: twice the corner radius
  int backgroundShade;  // Fixed
  int backgroundColour; // i16 colour id
  // Text boxes (content 3) and text paths, in the union with the picture fields.
  int gutter;           // Fixed: space between columns
  int textSkew;         // Fixed
  int vertAlign;        // u8: 0 top, 1 centre, 2 bottom, 3 justified
  int firstBaseline;    // Fixed: the least distance from the inner top to the first baseline
  int pathOrientation;  // 2 x u8: text-path orientation flags
  int pathAlignment;    // u8: text-path alignment
};

// Bits of the text flag word (BoxLayout::textFlags).
inline constexpr uint16_t kMultipleInsetsBit = 0x0400;

// The host-2015/2016 build (64-bit).
inline constexpr BoxLayout kBoxLayout2016{
    .itemFlags = 4, .itemFlags2 = 0x32, .content = 0x34, .shape = 0x35, .bounds = 0xA2, .afterBounds = 0xB2,
    .tableLink = 0xEA, .tableLinkSize = 8, .pictFlags = 0x1B6, .pictRect = 442, .pictRectUnit = 4, .insets = 450,
    .textFlags = 444, .textAngle = 466, .columns = 474, .pictAngle = 470, .pictOffsetH = 478, .pictOffsetV = 482,
    .pictScaleH = 486, .pictScaleV = 490,
    .itemAngle = -1, .itemSkew = -1, .frameWidth = -1, .frameFlags = -1, .frameKind = -1, .frameDash = -1,
    .frameShade = -1, .frameColour = -1, .runaround = -1, .cornerValue = -1, .backgroundShade = -1, .backgroundColour = -1,
    .gutter = -1, .textSkew = -1, .vertAlign = -1, .firstBaseline = -1,
    .pathOrientation = -1, .pathAlignment = -1};

// The host-9 and host-8 builds (32-bit).
inline constexpr BoxLayout kBoxLayoutHost9{
    .itemFlags = 4, .itemFlags2 = 0x26, .content = 0x28, .shape = 0x29, .bounds = 0x92, .afterBounds = 0xA2,
    .tableLink = 0xD2, .tableLinkSize = 4, .pictFlags = 0x182, .pictRect = 390, .pictRectUnit = 2, .insets = 398,
    .textFlags = 392, .textAngle = 414, .columns = 422, .pictAngle = 410, .pictOffsetH = 418, .pictOffsetV = 422,
    .pictScaleH = 426, .pictScaleV = 430,
    .itemAngle = 0x0E, .itemSkew = 0x12, .frameWidth = 0x2A, .frameFlags = 0x2E, .frameKind = 0x2F, .frameDash = 0x30,
    .frameShade = 0x32, .frameColour = 0x3A, .runaround = 0x3C, .cornerValue = 0xA2, .backgroundShade = 0xB6,
    .backgroundColour = 0xBE,
    .gutter = 394, .textSkew = 418, .vertAlign = 423, .firstBaseline = 430,
    .pathOrientation = 446, .pathAlignment = 448};

// The host-10 build: the host-9 header, its own picture and text union.
inline constexpr BoxLayout kBoxLayoutHost10{
    .itemFlags = 4, .itemFlags2 = 0x26, .content = 0x28, .shape = 0x29, .bounds = 0x92, .afterBounds = 0xA2,
    .tableLink = 0xD2, .tableLinkSize = 4, .pictFlags = 382, .pictRect = 386, .pictRectUnit = 4, .insets = 394,
    .textFlags = 388, .textAngle = 410, .columns = 418, .pictAngle = 414, .pictOffsetH = 422, .pictOffsetV = 426,
    .pictScaleH = 430, .pictScaleV = 434,
    .itemAngle = -1, .itemSkew = -1, .frameWidth = -1, .frameFlags = -1, .frameKind = -1, .frameDash = -1,
    .frameShade = -1, .frameColour = -1, .runaround = -1, .cornerValue = -1, .backgroundShade = -1, .backgroundColour = -1,
    .gutter = 390, .textSkew = 414, .vertAlign = 419, .firstBaseline = 426,
    .pathOrientation = 442, .pathAlignment = 444};

// The host-7 and host-6 builds: the host-9 header, picture fields four bytes on.
inline constexpr BoxLayout kBoxLayoutHost7{
    .itemFlags = 4, .itemFlags2 = 0x26, .content = 0x28, .shape = 0x29, .bounds = 0x92, .afterBounds = 0xA2,
    .tableLink = 0xD2, .tableLinkSize = 4, .pictFlags = 390, .pictRect = 394, .pictRectUnit = 2, .insets = 402,
    .textFlags = 396, .textAngle = 418, .columns = 426, .pictAngle = 414, .pictOffsetH = 422, .pictOffsetV = 426,
    .pictScaleH = 430, .pictScaleV = 434,
    .itemAngle = 0x0E, .itemSkew = 0x12, .frameWidth = 0x2A, .frameFlags = 0x2E, .frameKind = 0x2F, .frameDash = 0x30,
    .frameShade = 0x32, .frameColour = 0x3A, .runaround = 0x3C, .cornerValue = 0xA2, .backgroundShade = 0xB6,
    .backgroundColour = 0xBE,
    .gutter = 398, .textSkew = 422, .vertAlign = 427, .firstBaseline = 434,
    .pathOrientation = 450, .pathAlignment = 452};

// The offsets the XTensions read.
static_assert(kBoxLayout2016.itemFlags2 == 0x32 && kBoxLayout2016.content == 0x34 && kBoxLayout2016.shape == 0x35);
static_assert(kBoxLayout2016.bounds == 0xA2 && kBoxLayout2016.afterBounds == 0xB2 && kBoxLayout2016.tableLink == 0xEA);
static_assert(kBoxLayout2016.pictFlags == 0x1B6 && kBoxLayout2016.pictRect == 442 && kBoxLayout2016.insets == 450);
static_assert(kBoxLayout2016.pictRect == kBoxLayoutHost9.pictRect + 52 && kBoxLayout2016.insets == kBoxLayoutHost9.insets + 52);
static_assert(kBoxLayoutHost9.bounds == 0x92 && kBoxLayoutHost9.content == 0x28 && kBoxLayoutHost9.shape == 0x29);
static_assert(kBoxLayoutHost9.itemFlags2 == 0x26 && kBoxLayoutHost9.tableLink == 0xD2 && kBoxLayoutHost9.pictFlags == 0x182);
static_assert(kBoxLayoutHost10.pictRect == 386 && kBoxLayoutHost7.pictRect == 394);
static_assert(kBoxLayoutHost9.itemAngle == 0x0E && kBoxLayoutHost9.itemSkew == 0x12 &&
              kBoxLayoutHost9.frameWidth == 0x2A && kBoxLayoutHost9.frameFlags == 0x2E &&
              kBoxLayoutHost9.frameDash == 0x30 && kBoxLayoutHost9.frameShade == 0x32 &&
              kBoxLayoutHost9.frameColour == 0x3A && kBoxLayoutHost9.cornerValue == 0xA2 &&
              kBoxLayoutHost9.backgroundShade == 0xB6 && kBoxLayoutHost9.backgroundColour == 0xBE);
static_assert(kBoxLayoutHost9.textFlags == 392 && kBoxLayoutHost9.gutter == 394 && kBoxLayoutHost9.insets == 398);
static_assert(kBoxLayoutHost9.textAngle == 414 && kBoxLayoutHost9.textSkew == 418 && kBoxLayoutHost9.columns == 422);
static_assert(kBoxLayoutHost9.vertAlign == 423 && kBoxLayoutHost9.firstBaseline == 430);
static_assert(kBoxLayoutHost9.pathOrientation == 446 && kBoxLayoutHost9.pathAlignment == 448);
static_assert(kBoxLayoutHost7.insets == kBoxLayoutHost9.insets + 4 && kBoxLayoutHost7.firstBaseline == kBoxLayoutHost9.firstBaseline + 4);
static_assert(kBoxLayoutHost10.insets == kBoxLayoutHost9.insets - 4 && kBoxLayoutHost10.firstBaseline == kBoxLayoutHost9.firstBaseline - 4);
// The bounds and what follows them stay inside the header; the picture rectangle overlaps the insets (a union).
static_assert(kBoxLayout2016.bounds + 16 <= kBoxLayout2016.afterBounds && kBoxLayout2016.afterBounds + 8 <= kBoxLayout2016.tableLink);
static_assert(kBoxLayout2016.pictRect < kBoxLayout2016.insets && kBoxLayout2016.insets < kBoxLayout2016.pictRect + 16);
static_assert(kBoxLayout2016.pictScaleV + 4 <= 512 && kBoxLayoutHost10.pictScaleV + 4 <= 512);

// Typed access to a record through one build's layout.
class BoxView {
 public:
  BoxView(BOX& rec, const BoxLayout& layout) : b_(rec.bytes.data()), l_(layout) {}

  uint8_t content() const { return b_[l_.content]; }
  void setContent(uint8_t v) { b_[l_.content] = v; }
  uint8_t shape() const { return b_[l_.shape]; }
  void setShape(uint8_t v) { b_[l_.shape] = v; }
  uint16_t itemFlags() const { return byterec::Load<uint16_t>(b_, l_.itemFlags); }
  void setItemFlags(uint16_t v) { byterec::Store(b_, l_.itemFlags, v); }
  uint16_t itemFlags2() const { return byterec::Load<uint16_t>(b_, l_.itemFlags2); }
  void setItemFlags2(uint16_t v) { byterec::Store(b_, l_.itemFlags2, v); }
  bool isTablePart() const { return (itemFlags2() & 0x2000) != 0; }

  fixedrect bounds() const { return RectAt(l_.bounds); }
  void setBounds(const fixedrect& r) { SetRectAt(l_.bounds, r); }
  // For shapes 3, 4, 10 and 11 the bounds field holds the id of the item's shape data.
  int64_t shapeHandle() const {
    return l_.tableLinkSize == 8 ? byterec::Load<int64_t>(b_, l_.bounds) : byterec::Load<int32_t>(b_, l_.bounds);
  }
  void setShapeHandle(int64_t id) {
    if (l_.tableLinkSize == 8) {
      byterec::Store<int64_t>(b_, l_.bounds, id);
    } else {
      byterec::Store<int32_t>(b_, l_.bounds, static_cast<int32_t>(id));
    }
  }
  int64_t tableLink() const {
    return l_.tableLinkSize == 8 ? byterec::Load<int64_t>(b_, l_.tableLink) : byterec::Load<int32_t>(b_, l_.tableLink);
  }
  void setTableLink(int64_t v) {
    if (l_.tableLinkSize == 8) {
      byterec::Store<int64_t>(b_, l_.tableLink, v);
    } else {
      byterec::Store<int32_t>(b_, l_.tableLink, static_cast<int32_t>(v));
    }
  }

  uint16_t pictFlags() const { return byterec::Load<uint16_t>(b_, l_.pictFlags); }
  void setPictFlags(uint16_t v) { byterec::Store(b_, l_.pictFlags, v); }
  // The picture rectangle in Fixed, whatever the build's unit.
  fixedrect pictRect() const {
    if (l_.pictRectUnit == 4) return RectAt(l_.pictRect);
    auto w = [&](int i) { return IntToFixed(byterec::Load<int16_t>(b_, l_.pictRect + 2 * i)); };
    return {w(0), w(1), w(2), w(3)};
  }
  void setPictRect(const fixedrect& r) {
    if (l_.pictRectUnit == 4) {
      SetRectAt(l_.pictRect, r);
      return;
    }
    const Fixed v[4] = {r.top, r.left, r.bottom, r.right};
    for (int i = 0; i < 4; ++i) byterec::Store<int16_t>(b_, l_.pictRect + 2 * i, static_cast<int16_t>(FixRound(v[i])));
  }
  fixedrect insets() const { return RectAt(l_.insets); }
  void setInsets(const fixedrect& r) { SetRectAt(l_.insets, r); }
  uint16_t wordAt(int offset) const { return byterec::Load<uint16_t>(b_, offset); }
  void setWordAt(int offset, uint16_t v) { byterec::Store(b_, offset, v); }
  Fixed fixedAt(int offset) const { return byterec::Load<int32_t>(b_, offset); }
  void setFixedAt(int offset, Fixed v) { byterec::Store<int32_t>(b_, offset, v); }
  int16_t int16At(int offset) const { return byterec::Load<int16_t>(b_, offset); }
  void setInt16At(int offset, int16_t v) { byterec::Store<int16_t>(b_, offset, v); }
  uint8_t byteAt(int offset) const { return b_[offset]; }
  void setByteAt(int offset, uint8_t v) { b_[offset] = v; }
  const BoxLayout& layout() const { return l_; }

 private:
  fixedrect RectAt(int o) const {
    return {byterec::Load<int32_t>(b_, o), byterec::Load<int32_t>(b_, o + 4), byterec::Load<int32_t>(b_, o + 8),
            byterec::Load<int32_t>(b_, o + 12)};
  }
  void SetRectAt(int o, const fixedrect& r) {
    byterec::Store<int32_t>(b_, o, r.top);
    byterec::Store<int32_t>(b_, o + 4, r.left);
    byterec::Store<int32_t>(b_, o + 8, r.bottom);
    byterec::Store<int32_t>(b_, o + 12, r.right);
  }

  uint8_t* b_;
  const BoxLayout& l_;
};

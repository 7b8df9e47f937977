// Item geometry: rectangle offsets, item transformations, the shapes of lines and Bézier items, and spread-to-page
// conversion.
//
// Coordinates: a box record's bounds are record coordinates; shape bounds, shape data and mapped points are spread
// coordinates, record + (1 pt, 1 pt).
#pragma once

#include <array>
#include <cstdint>

#include "sdk/byte_record.h"
#include "sdk/geometry.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// An item's transformation as the host returns it: a 16-bit kind (0 identity, 1 affine), then m11, m12, m21, m22
// and the translation tv, th as Fixed. A point (v, h) maps to (m11·v + m12·h + tv, m21·v + m22·h + th).
struct xtgeometryrec {
  std::array<uint8_t, 26> bytes{};

  static constexpr int kKind = 0;
  static constexpr int kMatrix = 2;  // m11, m12, m21, m22
  static constexpr int kTranslation = 18;  // tv, th

  int16_t kind() const { return byterec::Load<int16_t>(bytes.data(), kKind); }
  Fixed matrix(int i) const { return byterec::Load<int32_t>(bytes.data(), kMatrix + 4 * i); }
  Fixed tv() const { return byterec::Load<int32_t>(bytes.data(), kTranslation); }
  Fixed th() const { return byterec::Load<int32_t>(bytes.data(), kTranslation + 4); }
};
static_assert(sizeof(xtgeometryrec) == 26);

// The data of a shape handle (shapes 3, 4, 10 and 11): a u32 point count, the bounds in spread coordinates, then the
// path's points as fixedpoint pairs.
namespace shapedata {
inline constexpr int kPointCount = 0;
inline constexpr int kBounds = 4;
inline constexpr int kPath = 20;
inline constexpr int kHeaderSize = 20;

inline fixedrect BoundsOf(const uint8_t* data) {
  return {byterec::Load<int32_t>(data, kBounds), byterec::Load<int32_t>(data, kBounds + 4),
          byterec::Load<int32_t>(data, kBounds + 8), byterec::Load<int32_t>(data, kBounds + 12)};
}
inline void SetBounds(uint8_t* data, const fixedrect& r) {
  byterec::Store<int32_t>(data, kBounds, r.top);
  byterec::Store<int32_t>(data, kBounds + 4, r.left);
  byterec::Store<int32_t>(data, kBounds + 8, r.bottom);
  byterec::Store<int32_t>(data, kBounds + 12, r.right);
}
}  // namespace shapedata

// A shape object handed out by xtshape 1295 and freed by 1270.
struct XTShapeRec;
using XTShape = XTShapeRec*;

namespace xtfixedrect {
// Offsets the rectangle in place by (dh, dv).
XT_HOSTCALL(xtfixedrect, 617, OffsetFixedRect, XTResult, (fixedrect*, Fixed, Fixed))
}  // namespace xtfixedrect

namespace xtgeometry {
// The item's transformation: rotation by its angle and skew about the centre of its bounds. Owned by the host and
// valid until the next call for the same item; never freed by the caller. Null for an unknown item.
XT_HOSTCALL(xtgeometry, 661, GetItemGeometry, const xtgeometryrec*, (boxid))
// The transformation of the box's picture: picture-local points (v, h) from (0, 0) to (height, width) into spread
// coordinates through the picture's offset, scale, angle and skew and the box's own rotation; held like 661's.
XT_HOSTCALL(xtgeometry, 666, GetPictureGeometry, const xtgeometryrec*, (boxid))
// Maps a point (a rectangle's top and left serve) through a geometry into the out point.
XT_HOSTCALL(xtgeometry, 672, MapPoint, XTResult, (const fixedpoint*, const xtgeometryrec*, fixedpoint*))
}  // namespace xtgeometry

namespace xtshape {
// The bounds of a shape object, in spread coordinates.
XT_HOSTCALL(xtshape, 1238, GetShapeBounds, XTResult, (XTShape, fixedrect*))
// Frees a shape object (address of the shape, cleared).
XT_HOSTCALL(xtshape, 1270, DisposeShape, XTResult, (XTShape*))
// Offsets the shape data of a shape handle by (dh, dv): its bounds and its path.
XT_HOSTCALL(xtshape, 1275, OffsetShape, XTResult, (XTHandle, Fixed, Fixed))
// Scales the path of a shape handle from the old bounds to the new; the caller writes the new bounds itself.
XT_HOSTCALL(xtshape, 1289, ReshapeShape, XTResult, (XTHandle, const fixedrect*, const fixedrect*))
// The item's shape as a new object the caller frees with 1270, (box, 0, 0 or 1, 0, 0); null when it has none.
XT_HOSTCALL(xtshape, 1295, GetItemShape, XTShape, (boxid, int32_t, int32_t, int32_t, int32_t))
}  // namespace xtshape

namespace xtspread {
// Converts a rectangle in place from spread to page coordinates of the document (value): subtracts the top-left of
// the page its top-left lies on (the nearest page for a pasteboard point), in the current item's spread.
XT_HOSTCALL(xtspread, 1312, SpreadToPageRect, XTResult, (int32_t, fixedrect*))
}  // namespace xtspread

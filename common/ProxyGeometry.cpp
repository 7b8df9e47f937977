/*
 * Finds an item's bounds and reference point in spread coordinates, converts points for the
 * rulers, and moves or resizes a box record. The shape code decides where a rectangle lives: in
 * the record, in the shape data behind its handle, or, for line shapes, in what the host reports.
 * Line bounds and the geometry mapping are taken from the current box, so the record passed in
 * must belong to that box.
 */
#include "common/ProxyGeometry.h"

#include "sdk/calls/documents.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

constexpr Fixed kTwo = 0x20000;

bool IsLineShape(uint8_t shape) { return shape == boxshape::kBezierLine || shape == boxshape::kFreehandLine; }
bool IsBezierBox(uint8_t shape) { return (shape & ~1) == boxshape::kBezierBox; }

// The bounds of the current item's shape as the host reports them.
bool CurrentShapeBounds(fixedrect* out) {
  // The shape obtained here is disposed of on both outcomes, and `out` is written only on success.
  XTShape shape = XTCall<xtshape::GetItemShape>(ProxyCurrentBox(), int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0});
  if (shape == nullptr) return false;
  fixedrect r;
  const bool ok = XTCall<xtshape::GetShapeBounds>(shape, &r) == 0;
  XTCall<xtshape::DisposeShape>(&shape);
  if (ok) *out = r;
  return ok;
}

// The record's shape data, when it holds the bounds.
uint8_t* ShapeData(BOX& record, XTHandle* handle) {
  *handle = XTCall<xtmemory::HandleFromId>(BoxView(record, kBoxLayout).shapeHandle());
  // The size check guards the reads and writes of the bounds in the block's header.
  if (*handle == nullptr || XTCall<xtmemory::GetHandleSize>(*handle) < shapedata::kHeaderSize) return nullptr;
  return XTCall<xtmemory::HandleData>(*handle);
}

}  // namespace

void MyAdd1Point(fixedrect* r) {
  r->top = FixAdd(r->top, fixed::kOne);
  r->left = FixAdd(r->left, fixed::kOne);
  r->bottom = FixAdd(r->bottom, fixed::kOne);
  r->right = FixAdd(r->right, fixed::kOne);
}

void MySubstract1Point(fixedrect* r) {
  r->top = FixSub(r->top, fixed::kOne);
  r->left = FixSub(r->left, fixed::kOne);
  r->bottom = FixSub(r->bottom, fixed::kOne);
  r->right = FixSub(r->right, fixed::kOne);
}

bool GetItemSpreadBounds(BOX& record, fixedrect* out) {
  BoxView view(record, kBoxLayout);
  const uint8_t shape = view.shape();
  if (IsLineShape(shape)) return CurrentShapeBounds(out);
  if (IsBezierBox(shape)) {
    XTHandle handle = nullptr;
    const uint8_t* data = ShapeData(record, &handle);
    if (data == nullptr) return false;
    *out = shapedata::BoundsOf(data);
    return true;
  }
  fixedrect r = view.bounds();
  MyAdd1Point(&r);
  *out = r;
  return true;
}

fixedpoint ProxyPointOfBounds(const fixedrect& b, ProxyPoint point) {
  switch (point) {
    case ProxyPoint::kTopLeft:
      return {b.top, b.left};
    case ProxyPoint::kBottomLeft:
      return {b.bottom, b.left};
    case ProxyPoint::kTopRight:
      return {b.top, b.right};
    case ProxyPoint::kBottomRight:
      return {b.bottom, b.right};
    case ProxyPoint::kCentre:
      // Half the extent is added to the near edge: top 10 pt and bottom 30 pt give 10 + 20 / 2 =
      // 20 pt.
      return {FixAdd(b.top, FixDiv(FixSub(b.bottom, b.top), kTwo)),
              FixAdd(b.left, FixDiv(FixSub(b.right, b.left), kTwo))};
  }
  // Reached only by a value outside the enumeration, which counts as top left.
  return {b.top, b.left};
}

bool GetSpreadCoordsOfProxyPoint(BOX& record, ProxyPoint point, fixedpoint* out) {
  fixedrect bounds;
  if (!GetItemSpreadBounds(record, &bounds)) return false;
  const fixedpoint p = ProxyPointOfBounds(bounds, point);
  fixedpoint mapped = p;
  const xtgeometryrec* geometry = XTCall<xtgeometry::GetItemGeometry>(ProxyCurrentBox());
  // Without geometry, or when the mapping fails, the unmapped point is the answer, so false is
  // returned only for missing bounds.
  if (geometry == nullptr || XTCall<xtgeometry::MapPoint>(&p, geometry, &mapped) != 0) mapped = p;
  *out = mapped;
  return true;
}

void ConvertPointToPageCoords(fixedpoint* p) {
  uint8_t spreadRuler = 0;
  ProxySpreadRuler(&spreadRuler);
  const int32_t docValue = XTCall<xtdoc::GetDocValue>(ProxyCurrentDocument());
  // The host's page conversion takes a rectangle, so the point travels as its top-left corner; the
  // bottom and right are fillers and are not read back.
  fixedrect r{p->v, p->h, 0, 0};
  fixedpoint origin;
  if (spreadRuler != 0) {
    origin = XTCall<xtdoc::GetSpreadOrigin>(docValue);
  } else {
    XTCall<xtspread::SpreadToPageRect>(docValue, &r);
    origin = XTCall<xtdoc::GetPageOrigin>(docValue);
  }
  // Takes off the 1 pt between spread and record coordinates. With the spread ruler and an origin
  // of 0, 73 pt becomes 72 pt.
  MySubstract1Point(&r);
  p->v = FixSub(r.top, origin.v);
  p->h = FixSub(r.left, origin.h);
}

void SetNewProxyXYCoordinate(BOX& record, Fixed oldX, Fixed oldY, Fixed newX, Fixed newY) {
  const Fixed dx = FixSub(newX, oldX);
  const Fixed dy = FixSub(newY, oldY);
  BoxView view(record, kBoxLayout);
  // For these shapes the move is applied to the shape behind the handle, and the record's own
  // bounds are not touched.
  if (boxshape::HasShapeHandle(view.shape())) {
    XTCall<xtshape::OffsetShape>(XTCall<xtmemory::HandleFromId>(view.shapeHandle()), dx, dy);
    return;
  }
  fixedrect bounds = view.bounds();
  XTCall<xtfixedrect::OffsetFixedRect>(&bounds, dx, dy);
  view.setBounds(bounds);
}

// Top and left stay fixed while right and bottom are computed from the new size. For shapes with a
// handle, the old bounds are needed first, because the reshape works from the old rectangle to the
// new one.
bool SetNewProxyWHDimension(BOX& record, Fixed width, Fixed height) {
  BoxView view(record, kBoxLayout);
  const uint8_t shape = view.shape();
  if (!boxshape::HasShapeHandle(shape)) {
    fixedrect bounds = view.bounds();
    bounds.right = FixAdd(bounds.left, width);
    bounds.bottom = FixAdd(bounds.top, height);
    view.setBounds(bounds);
    return true;
  }
  XTHandle handle = nullptr;
  uint8_t* data = ShapeData(record, &handle);
  if (data == nullptr) return false;
  fixedrect old;
  if (IsLineShape(shape)) {
    if (!CurrentShapeBounds(&old)) return false;
  } else {
    old = shapedata::BoundsOf(data);
  }
  const fixedrect resized{old.top, old.left, FixAdd(old.top, height), FixAdd(old.left, width)};
  XTCall<xtshape::ReshapeShape>(handle, &old, &resized);
  // The reshape may have moved the block's bytes.
  data = XTCall<xtmemory::HandleData>(handle);
  if (data == nullptr) return false;
  // The new rectangle is also written into the shape data, where `GetItemSpreadBounds` reads it
  // for shapes 10 and 11.
  shapedata::SetBounds(data, resized);
  return true;
}

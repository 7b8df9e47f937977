// xtshape: shape objects of items (bounds in spread coordinates) and the shape-data blocks of box-record copies.
#include <unordered_set>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/item_geometry.h"

// The record an XTShape points to. It holds a copy of the bounds, so moving the item later does
// not change a shape already handed out.
struct XTShapeRec {
  fixedrect bounds;
};

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

// Holds every shape not yet disposed. Callers pass raw pointers, so membership is tested before
// one is followed; a disposed or foreign pointer gives -50 instead of being read.
std::unordered_set<XTShape>& LiveShapes() {
  static std::unordered_set<XTShape> live;
  return live;
}

// The size check must pass before the bounds or the point count are read, since both lie in the
// header.
bool IsShapeBlock(XTHandle h) {
  return IsMemoryBlock(h) && h->bytes.size() >= static_cast<std::size_t>(shapedata::kHeaderSize);
}

// The points of the block's path that it holds.
std::size_t PathPoints(XTHandle h) {
  // A point takes 8 bytes, two 32-bit coordinates. Call only after IsShapeBlock, as a block
  // shorter than the header would make this subtraction wrap.
  const std::size_t held = (h->bytes.size() - shapedata::kHeaderSize) / 8;
  // The stored count is not relied on alone: a block that claims 10 points but has room for 4
  // yields 4.
  return std::min<std::size_t>(byterec::Load<uint32_t>(h->bytes.data(), shapedata::kPointCount), held);
}

XTShape GetItemShape(boxid box, int32_t, int32_t, int32_t, int32_t) {
  if (App().profile().fails("xtshape 1295")) return nullptr;
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || item->IsGroupLike()) return nullptr;
  const fixedrect& b = item->bounds;
  // Every edge moves by one whole unit, so the size stays the same: 10, 20, 110, 220 becomes 11,
  // 21, 111, 221.
  auto* shape = new XTShapeRec{{FixAdd(b.top, fixed::kOne), FixAdd(b.left, fixed::kOne), FixAdd(b.bottom, fixed::kOne),
                                FixAdd(b.right, fixed::kOne)}};
  // From here the caller owns the shape and has to give it back through DisposeShape, which also
  // evens out the object count.
  LiveShapes().insert(shape);
  App().countObject("shape", +1);
  return shape;
}

XTResult GetShapeBounds(XTShape shape, fixedrect* out) {
  if (LiveShapes().count(shape) == 0 || out == nullptr) return -50;
  *out = shape->bounds;
  return 0;
}

XTResult DisposeShape(XTShape* shape) {
  // Erasing both tests and removes the pointer. The caller's variable is then set to null, so
  // disposing through it again gives -50.
  if (shape == nullptr || LiveShapes().erase(*shape) == 0) return -50;
  delete *shape;
  *shape = nullptr;
  App().countObject("shape", -1);
  return 0;
}

XTResult OffsetShape(XTHandle block, Fixed dh, Fixed dv) {
  // Noted before the checks, so refused calls are counted too.
  App().noteCall("xtshape 1275");
  if (!IsShapeBlock(block)) return -50;
  uint8_t* d = block->bytes.data();
  fixedrect b = shapedata::BoundsOf(d);
  b = {FixAdd(b.top, dv), FixAdd(b.left, dh), FixAdd(b.bottom, dv), FixAdd(b.right, dh)};
  shapedata::SetBounds(d, b);
  for (std::size_t i = 0, n = PathPoints(block); i < n; ++i) {
    // A point stores its vertical coordinate first and the horizontal one 4 bytes later, hence dv
    // and then dh.
    const std::size_t o = shapedata::kPath + i * 8;
    byterec::Store<int32_t>(d, o, FixAdd(byterec::Load<int32_t>(d, o), dv));
    byterec::Store<int32_t>(d, o + 4, FixAdd(byterec::Load<int32_t>(d, o + 4), dh));
  }
  return 0;
}

// One coordinate carried from the old span to the new; a span of 0 moves with the span's start.
Fixed Rescale(Fixed x, Fixed oldStart, Fixed oldEnd, Fixed newStart, Fixed newEnd) {
  // Spans are taken in 64 bits, because the difference of two Fixed values can exceed 32.
  const int64_t oldSpan = int64_t{oldEnd} - oldStart;
  const int64_t newSpan = int64_t{newEnd} - newStart;
  if (oldSpan == 0) return FixAdd(newStart, FixSub(x, oldStart));
  // Multiplies before dividing to keep the fraction: 15 in the span 10 to 20, carried to 100 to
  // 200, gives 100 + 5 * 100 / 10 = 150. Points outside the old span are carried on in the same
  // proportion.
  return fixed::PinSum(newStart + (int64_t{x} - oldStart) * newSpan / oldSpan);
}

// Rescales the path's points on each axis separately. The bounds in the header are left as they
// are, whereas OffsetShape moves them along with the points.
XTResult ReshapeShape(XTHandle block, const fixedrect* from, const fixedrect* to) {
  if (!IsShapeBlock(block) || from == nullptr || to == nullptr) return -50;
  uint8_t* d = block->bytes.data();
  for (std::size_t i = 0, n = PathPoints(block); i < n; ++i) {
    const std::size_t o = shapedata::kPath + i * 8;
    byterec::Store<int32_t>(d, o, Rescale(byterec::Load<int32_t>(d, o), from->top, from->bottom, to->top, to->bottom));
    byterec::Store<int32_t>(d, o + 4,
                            Rescale(byterec::Load<int32_t>(d, o + 4), from->left, from->right, to->left, to->right));
  }
  return 0;
}

}  // namespace

void RegisterShapeCalls(GroupRegistry& groups) {
  groups.implement<xtshape::GetShapeBounds>(&GetShapeBounds);
  groups.implement<xtshape::DisposeShape>(&DisposeShape);
  groups.implement<xtshape::OffsetShape>(&OffsetShape);
  groups.implement<xtshape::ReshapeShape>(&ReshapeShape);
  groups.implement<xtshape::GetItemShape>(&GetItemShape);
}

}  // namespace host

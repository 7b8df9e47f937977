// Reference-point geometry: bounds by shape, reference points through the item's geometry, ruler coordinates,
// moving and resizing a record, against the simulated host.
#include <gtest/gtest.h>

#include "host/io/layout_file.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "common/ProxyGeometry.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"
#include "status_host.h"

namespace {

using statustest::BoundHost;

// Fixed holds 16.16 numbers, so one point is 0x10000 and Pt(20) is 0x140000. Negative whole points
// work too, as in Pt(-2).
constexpr Fixed Pt(int v) { return v * 0x10000; }

// A layout of two 612 × 792 pt pages in one spread, pasteboard 72 × 36, with items placed in page coordinates.
const char* kLayout = R"({
  "format": "tallisk-layout", "version": 1, "project": "Geometry",
  "layouts": [ { "name": "G", "page": { "width": 612, "height": 792 }, "units": { "horizontal": "points", "vertical": "points" },
    "spreads": [ { "pages": 2, "items": [
      { "kind": "empty", "name": "Box", "bounds": [10, 20, 110, 220] },
      { "kind": "empty", "name": "Right", "bounds": [10, 632, 110, 832] },
      { "kind": "line", "name": "Curve", "bounds": [10, 20, 60, 220], "shape": "bezier-line" },
      { "kind": "empty", "name": "Blob", "bounds": [200, 20, 300, 120], "shape": "bezier-box" }
    ] } ] } ] })";

// Each test gets its own host with the layout loaded. A record from Current is a copy that the
// test owns: it must be released with disposextbox, and changes to it reach the item only through
// StoreBox.
class Geometry : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto r = host::io::LoadLayoutText(kLayout, "geometry.json", h.model());
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a layout that
    // did not load.
    ASSERT_TRUE(r.ok) << r.message;
  }
  // Makes the item current, takes the snapshot and copies its record.
  BOX* Current(const std::string& name) {
    // The selection has to come before GetDocStatus, because the snapshot describes whatever is
    // current when it is taken.
    h.select(name);
    GetDocStatus();
    return XTCall<xtxtbox::CopyBox>(int32_t{0}, h.item(name), int32_t{0});
  }
  // The reference point as the rulers show it.
  fixedpoint Shown(BOX* rec, ProxyPoint point) {
    fixedpoint p;
    // This is EXPECT and not ASSERT because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(GetSpreadCoordsOfProxyPoint(*rec, point, &p));
    ConvertPointToPageCoords(&p);
    return p;
  }
  // Reads the model directly, so a result is checked without the geometry code under test. The
  // rectangle is returned by value and keeps the old position after the item moves. The name must
  // exist, since the lookup is dereferenced at once.
  fixedrect Bounds(const std::string& name) { return h.model().FindItem(h.item(name))->bounds; }

  BoundHost h;
};

TEST_F(Geometry, ABoxAtTenTwentyShowsXTwentyYTen) {
  // The first page starts at the spread's left edge, so page and spread rulers must agree here.
  // The file's bounds run top, left, bottom, right: [10, 20, 110, 220] gives v = 10 and h = 20.
  for (bool spreadRuler : {false, true}) {
    h.model().CurrentLayout()->spread_ruler = spreadRuler;
    BOX* rec = Current("Box");
    ASSERT_NE(rec, nullptr);
    const fixedpoint p = Shown(rec, ProxyPoint::kTopLeft);
    EXPECT_EQ(p.h, Pt(20)) << spreadRuler;
    EXPECT_EQ(p.v, Pt(10)) << spreadRuler;
    disposextbox(rec, 1);
  }
}

TEST_F(Geometry, EachReferencePoint) {
  BOX* rec = Current("Box");
  ASSERT_NE(rec, nullptr);
  struct Case {
    ProxyPoint point;
    Fixed v;
    Fixed h;
  };
  // Each case lists v before h. The centre of the box is v = (10 + 110) / 2 = 60 and h = (20 +
  // 220) / 2 = 120.
  for (const Case& c : {Case{ProxyPoint::kTopLeft, Pt(10), Pt(20)}, Case{ProxyPoint::kBottomLeft, Pt(110), Pt(20)},
                        Case{ProxyPoint::kTopRight, Pt(10), Pt(220)}, Case{ProxyPoint::kBottomRight, Pt(110), Pt(220)},
                        Case{ProxyPoint::kCentre, Pt(60), Pt(120)}}) {
    const fixedpoint p = Shown(rec, c.point);
    EXPECT_EQ(p.v, c.v) << static_cast<int>(c.point);
    EXPECT_EQ(p.h, c.h) << static_cast<int>(c.point);
  }
  disposextbox(rec, 1);
}

TEST_F(Geometry, TheCentreOfAnOddWidthHalvesThroughFixDiv) {
  // Widths of 3 and -3 units halve to 2 and -1 (halves round up).
  EXPECT_EQ(ProxyPointOfBounds({0, 100, 0, 103}, ProxyPoint::kCentre).h, 102);
  EXPECT_EQ(ProxyPointOfBounds({0, 100, 0, 97}, ProxyPoint::kCentre).h, 99);
  const fixedrect wide{0, Pt(20), Pt(5), Pt(20) + 0x30001};
  // The width is three points and one unit. Half of 0x30001 is 0x18000.8, which FixDiv rounds up
  // to 0x18001; a plain shift would give 0x18000 and miss by one unit.
  EXPECT_EQ(ProxyPointOfBounds(wide, ProxyPoint::kCentre).h, Pt(20) + FixDiv(0x30001, 0x20000));
  EXPECT_EQ(ProxyPointOfBounds(wide, ProxyPoint::kCentre).h, Pt(20) + 0x18001);
}

TEST_F(Geometry, ABoxOnTheSecondPageIsMeasuredFromThatPage) {
  BOX* rec = Current("Right");
  ASSERT_NE(rec, nullptr);
  fixedpoint p = Shown(rec, ProxyPoint::kTopLeft);
  EXPECT_EQ(p.h, Pt(20));
  EXPECT_EQ(p.v, Pt(10));
  // The left edge at 632 is 612 + 20: 20 pt into the second page, but 632 pt along the spread. The
  // ruler mode is switched without a new snapshot or record, so the conversion must read it at the
  // time of the call.
  h.model().CurrentLayout()->spread_ruler = true;
  p = Shown(rec, ProxyPoint::kTopLeft);
  EXPECT_EQ(p.h, Pt(632));
  disposextbox(rec, 1);
}

TEST_F(Geometry, RulerOriginsAreSubtracted) {
  // The origin is given as v, then h: 10 - 5 = 5 down and 20 - 7 = 13 across. Different values on
  // the two axes expose a swap.
  h.model().CurrentLayout()->page_ruler_origin = {Pt(5), Pt(7)};
  BOX* rec = Current("Box");
  ASSERT_NE(rec, nullptr);
  const fixedpoint p = Shown(rec, ProxyPoint::kTopLeft);
  EXPECT_EQ(p.v, Pt(5));
  EXPECT_EQ(p.h, Pt(13));
  disposextbox(rec, 1);
}

TEST_F(Geometry, ALineShapeIsShownOnePointUpAndLeftOfItsHostBounds) {
  BOX* rec = Current("Curve");
  ASSERT_NE(rec, nullptr);
  // The host reports the shape's bounds in spread coordinates: 11 pt, 21 pt from the page's corner.
  XTShape shape = XTCall<xtshape::GetItemShape>(h.item("Curve"), int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0});
  fixedrect reported;
  ASSERT_EQ(XTCall<xtshape::GetShapeBounds>(shape, &reported), 0);
  // This shape was borrowed by the test itself and has to go back before the live count at the
  // end, which would otherwise blame the geometry code. The bounds are already copied into
  // reported.
  XTCall<xtshape::DisposeShape>(&shape);
  const host::model::Layout& layout = *h.model().CurrentLayout();
  EXPECT_EQ(reported.top - layout.slop_length, Pt(11));
  EXPECT_EQ(reported.left - layout.slop_width, Pt(21));
  // No point is added for a line shape, and one is taken away for every shape.
  const fixedpoint p = Shown(rec, ProxyPoint::kTopLeft);
  EXPECT_EQ(p.h, Pt(20));
  EXPECT_EQ(p.v, Pt(10));
  disposextbox(rec, 1);
  // With the test's own shape gone, zero means that finding the reference point also gave back
  // every shape it took.
  EXPECT_EQ(h.app().liveObjects("shape"), 0);
}

TEST_F(Geometry, ABezierBoxTakesItsBoundsFromTheShapeData) {
  BOX* rec = Current("Blob");
  ASSERT_NE(rec, nullptr);
  fixedrect b;
  ASSERT_TRUE(GetItemSpreadBounds(*rec, &b));
  const fixedrect host = Bounds("Blob");
  // The shape data lies one point below and to the right of the host's bounds. All four edges
  // shift alike, so the size is unchanged, and GetItemSpreadBounds leaves that point in.
  EXPECT_EQ(b, (fixedrect{host.top + Pt(1), host.left + Pt(1), host.bottom + Pt(1), host.right + Pt(1)}));
  disposextbox(rec, 1);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
}

TEST_F(Geometry, ARotatedItemMapsItsReferencePoint) {
  // The angle is a Fixed number of degrees, so Pt(90) is 90.0. It is set before Current because
  // the record is a copy and would keep the old angle.
  h.model().FindItem(h.item("Box"))->angle = Pt(90);
  BOX* rec = Current("Box");
  ASSERT_NE(rec, nullptr);
  // 200 × 100 about its centre (60, 120) on the page: the top-left corner turns to the bottom left of the rotated
  // outline, (60 + 100, 120 - 50).
  const fixedpoint p = Shown(rec, ProxyPoint::kTopLeft);
  // The corner lies 50 up and 100 left of the centre; the quarter turn puts it 100 down and 50
  // left. The tolerance is two units of 1/65536 pt, for rounding in the rotation.
  EXPECT_NEAR(p.v, Pt(160), 2);
  EXPECT_NEAR(p.h, Pt(70), 2);
  disposextbox(rec, 1);
}

TEST_F(Geometry, AMoveOfNothingStillOffsets) {
  BOX* rec = Current("Box");
  ASSERT_NE(rec, nullptr);
  // The count is compared with its value just before the move, so calls made while the record was
  // fetched do not matter.
  const int before = h.app().callCount("xtfixedrect 617");
  SetNewProxyXYCoordinate(*rec, Pt(20), Pt(10), Pt(20), Pt(10));
  EXPECT_EQ(h.app().callCount("xtfixedrect 617"), before + 1);
  disposextbox(rec, 1);

  rec = Current("Blob");
  ASSERT_NE(rec, nullptr);
  const int shapes = h.app().callCount("xtshape 1275");
  // A bezier box is offset through its shape and not through the rectangle call. The point (3, 3)
  // is not where the item lies: only the difference between old and new counts, here zero.
  SetNewProxyXYCoordinate(*rec, Pt(3), Pt(3), Pt(3), Pt(3));
  EXPECT_EQ(h.app().callCount("xtshape 1275"), shapes + 1);
  disposextbox(rec, 1);
}

TEST_F(Geometry, MovingARecordAndStoringItMovesTheItem) {
  const fixedrect before = Bounds("Box");
  BOX* rec = Current("Box");
  ASSERT_NE(rec, nullptr);
  // The arguments are old x, old y, new x, new y, the reverse of fixedpoint's v-first order. Here
  // x goes from 20 to 50 and y from 10 to 15, so the item moves 30 right and 5 down.
  SetNewProxyXYCoordinate(*rec, Pt(20), Pt(10), Pt(50), Pt(15));
  EXPECT_EQ(XTCall<xtxtbox::StoreBox>(rec, h.item("Box"), int32_t{0}, int16_t{1}), 0);
  disposextbox(rec, 1);
  EXPECT_EQ(Bounds("Box"), (fixedrect{before.top + Pt(5), before.left + Pt(30), before.bottom + Pt(5),
                                      before.right + Pt(30)}));
}

TEST_F(Geometry, MovingABezierBoxMovesItsShape) {
  const fixedrect before = Bounds("Blob");
  BOX* rec = Current("Blob");
  ASSERT_NE(rec, nullptr);
  SetNewProxyXYCoordinate(*rec, 0, 0, Pt(4), Pt(-2));
  EXPECT_EQ(XTCall<xtxtbox::StoreBox>(rec, h.item("Blob"), int32_t{0}, int16_t{1}), 0);
  disposextbox(rec, 1);
  EXPECT_EQ(Bounds("Blob"), (fixedrect{before.top - Pt(2), before.left + Pt(4), before.bottom - Pt(2),
                                       before.right + Pt(4)}));
}

TEST_F(Geometry, ResizingKeepsTheTopLeftCorner) {
  // The three names cover the three sources of bounds: the record's rectangle, a bezier box's
  // shape data and a line's shape.
  for (const char* name : {"Box", "Blob", "Curve"}) {
    const fixedrect before = Bounds(name);
    BOX* rec = Current(name);
    ASSERT_NE(rec, nullptr) << name;
    // Width comes before height, so the right edge becomes left + 50 and the bottom edge top + 40.
    ASSERT_TRUE(SetNewProxyWHDimension(*rec, Pt(50), Pt(40))) << name;
    EXPECT_EQ(XTCall<xtxtbox::StoreBox>(rec, h.item(name), int32_t{0}, int16_t{1}), 0) << name;
    disposextbox(rec, 1);
    EXPECT_EQ(Bounds(name), (fixedrect{before.top, before.left, before.top + Pt(40), before.left + Pt(50)})) << name;
  }
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
  EXPECT_EQ(h.app().liveObjects("shape"), 0);
}

TEST(GeometryWithoutShape, ALineWithNoShapeHasNoBoundsAndIsNotResized) {
  host::HostProfile profile;
  // The failing call has to be in the profile before the host is built, which is why this test
  // does not use the Geometry fixture with its default host.
  profile.failingCalls.insert("xtshape 1295");
  BoundHost h(profile);
  const auto r = host::io::LoadLayoutText(kLayout, "geometry.json", h.model());
  ASSERT_TRUE(r.ok) << r.message;
  h.select("Curve");
  GetDocStatus();
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, h.item("Curve"), int32_t{0});
  ASSERT_NE(rec, nullptr);
  const BOX before = *rec;
  // A recognisable value shows that a failed lookup leaves the caller's point untouched.
  fixedpoint p{Pt(7), Pt(7)};
  EXPECT_FALSE(GetSpreadCoordsOfProxyPoint(*rec, ProxyPoint::kTopLeft, &p));
  EXPECT_EQ(p, (fixedpoint{Pt(7), Pt(7)}));
  EXPECT_FALSE(SetNewProxyWHDimension(*rec, Pt(10), Pt(10)));
  EXPECT_EQ(rec->bytes, before.bytes);
  // The record holds only a handle to its shape data, so equal record bytes cannot show that the
  // data was left alone. The data is read through the handle: its bottom edge must still be the
  // host's 60 pt plus one.
  XTHandle data = XTCall<xtmemory::HandleFromId>(BoxView(*rec, kBoxLayout2016).shapeHandle());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(shapedata::BoundsOf(XTCall<xtmemory::HandleData>(data)).bottom, h.model().FindItem(h.item("Curve"))->bounds.bottom + Pt(1));
  disposextbox(rec, 1);
}

TEST(OnePoint, AddAndSubtractMoveTheRectangleKeepingItsSize) {
  fixedrect r{Pt(10), Pt(20), Pt(30), Pt(60)};
  MyAdd1Point(&r);
  EXPECT_EQ(r, (fixedrect{Pt(11), Pt(21), Pt(31), Pt(61)}));
  MySubstract1Point(&r);
  MySubstract1Point(&r);
  EXPECT_EQ(r, (fixedrect{Pt(9), Pt(19), Pt(29), Pt(59)}));
  // At the largest Fixed value the addition must stop at the limit; wrapping round would turn the
  // edge into a large negative coordinate.
  fixedrect edge{0x7FFFFFFF, 0, 0, 0};
  MyAdd1Point(&edge);
  EXPECT_EQ(edge.top, 0x7FFFFFFF);
}

}  // namespace

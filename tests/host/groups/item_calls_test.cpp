// Contract of the item calls: box-record copies per build, stores and their refusals, geometry, shapes, spread
// conversion, bringing an item into view, memory blocks and the text calls.
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/text_handles.h"
#include "host_calls.h"
#include "sdk/byte_record.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/text.h"

namespace {

using namespace hostcalls;

// Turns whole units into 16.16 fixed form. It serves for points and also for degrees, since an
// item's angle is held the same way.
constexpr Fixed Pt(int v) { return v * 0x10000; }

host::HostProfile Profile(HostVersion v) {
  host::HostProfile p;
  p.version = v;
  return p;
}

// Ties a build to the record layout its box records use. Reading a record with another build's
// layout would take fields from the wrong bytes, so the two always travel together.
struct RecordCase {
  HostVersion version;
  const BoxLayout* layout;
};

class BoxRecords : public ::testing::TestWithParam<RecordCase> {};

// Runs once for each build and layout pair, so the same facts must be readable from both record
// forms. It looks at a plain item, a table cell and the table itself.
TEST_P(BoxRecords, ACopyCarriesContentShapeBoundsAndTableFacts) {
  host::HostApp app(Profile(GetParam().version));
  ASSERT_TRUE(Open(app, "status.json"));
  auto copy = Fn<xtxtbox::CopyBox>(app);
  auto dispose = Fn<xtxtbox::DisposeBox>(app);
  const BoxLayout& layout = *GetParam().layout;

  BOX* rec = copy(0, Item(app, "Picture"), 0);
  ASSERT_NE(rec, nullptr);
  BoxView view(*rec, layout);
  EXPECT_EQ(view.content(), boxcontent::kPicture);
  EXPECT_EQ(view.shape(), boxshape::kRectangle);
  EXPECT_EQ(view.bounds(), app.model().FindItem(Item(app, "Picture"))->bounds);
  EXPECT_FALSE(view.isTablePart());
  EXPECT_EQ(view.tableLink(), 0);
  // The view reads the record's own bytes, so it is finished with before the record is disposed of
  // and the pointer is used for the next copy.
  EXPECT_EQ(dispose(rec, 1), 0);

  const auto table = Item(app, "Plain");
  const auto cell = app.model().CellAt(table, 1, 0);
  rec = copy(0, cell, 0);
  ASSERT_NE(rec, nullptr);
  BoxView cellView(*rec, layout);
  // A cell reports its own content, here a picture, and links to its table by the table's id. The
  // table's own record counts as a table part too, but its content is the table kind. An item
  // outside tables has a link of 0.
  EXPECT_TRUE(cellView.isTablePart());
  EXPECT_EQ(cellView.tableLink(), table);
  EXPECT_EQ(cellView.content(), boxcontent::kPicture);
  EXPECT_EQ(dispose(rec, 1), 0);

  rec = copy(0, table, 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(BoxView(*rec, layout).content(), boxcontent::kTable);
  EXPECT_TRUE(BoxView(*rec, layout).isTablePart());
  EXPECT_EQ(dispose(rec, 1), 0);
  EXPECT_EQ(app.liveObjects("box"), 0);
  EXPECT_EQ(copy(0, 999999, 0), nullptr);
}

// A further build needs an entry here with its matching layout to be covered by the record test.
INSTANTIATE_TEST_SUITE_P(Builds, BoxRecords,
                         ::testing::Values(RecordCase{HostVersion::k2016, &kBoxLayout2016},
                                           RecordCase{HostVersion::k10, &kBoxLayoutHost10}));

TEST(BoxRecordStore, UnknownBytesRoundTripAndTheBoundsAreApplied) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  auto copy = Fn<xtxtbox::CopyBox>(app);
  auto store = Fn<xtxtbox::StoreBox>(app);
  auto dispose = Fn<xtxtbox::DisposeBox>(app);
  const auto box = Item(app, "Text");
  BOX* rec = copy(0, box, 0);
  ASSERT_NE(rec, nullptr);
  // This byte stands for the parts of a record the host does not interpret. A store must keep it,
  // so that an XTension which changes one field does not lose the others.
  rec->bytes[300] = 0xAB;
  BoxView view(*rec, kBoxLayout2016);
  fixedrect b = view.bounds();
  b.right = FixAdd(b.right, Pt(10));
  view.setBounds(b);
  EXPECT_EQ(store(rec, box, 0, 1), 0);
  // The first record is gone before the second copy is made, so the byte checked below can only
  // have come from what the host kept.
  dispose(rec, 1);
  EXPECT_EQ(app.model().FindItem(box)->bounds, b);
  rec = copy(0, box, 0);
  EXPECT_EQ(rec->bytes[300], 0xAB);
  dispose(rec, 1);
}

// Each case writes new bounds into a fresh copy and stores it. A refusal must leave the item
// exactly as it was; an accepted store must give it exactly the bounds in the record.
TEST(BoxRecordStore, RefusesWhatTheHostCannotHold) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  auto copy = Fn<xtxtbox::CopyBox>(app);
  auto store = Fn<xtxtbox::StoreBox>(app);
  auto dispose = Fn<xtxtbox::DisposeBox>(app);
  const auto box = Item(app, "Empty");
  const fixedrect before = app.model().FindItem(box)->bounds;
  struct Case {
    const char* name;
    fixedrect bounds;
    int16_t result;
  };
  // 0x8000 is half a point in 16.16 form, hence too narrow. The inverted case swaps top and
  // bottom, and the one beyond the pasteboard lies wholly left of its edge at 0. The last case is
  // accepted because it stays on the pasteboard and is 10 pt each way.
  const Case cases[] = {
      {"unchanged", before, 0},
      {"under_a_point_wide", {before.top, before.left, before.bottom, before.left + 0x8000}, 1},
      {"inverted", {before.bottom, before.left, before.top, before.right}, 1},
      {"beyond_the_pasteboard", {before.top, Pt(-500), before.bottom, Pt(-400)}, 1},
      {"on_the_pasteboard", {Pt(2), Pt(2), Pt(12), Pt(12)}, 0},
  };
  for (const Case& c : cases) {
    BOX* rec = copy(0, box, 0);
    ASSERT_NE(rec, nullptr);
    // The item is not reset between cases, so the bounds to fall back on are read afresh each time
    // instead of using those from the start.
    const fixedrect was = app.model().FindItem(box)->bounds;
    BoxView(*rec, kBoxLayout2016).setBounds(c.bounds);
    EXPECT_EQ(store(rec, box, 0, 1), c.result) << c.name;
    EXPECT_EQ(app.model().FindItem(box)->bounds, c.result == 0 ? c.bounds : was) << c.name;
    dispose(rec, 1);
  }
  EXPECT_EQ(app.liveObjects("box"), 0);
}

TEST(BoxRecordStore, ABezierCopyNamesShapeDataThatItsDisposalFrees) {
  host::HostApp app({});
  ASSERT_TRUE(OpenText(app, R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
    {"name": "L", "page": {"width": 600, "height": 800}, "spreads": [{"pages": 1, "items": [
      {"kind": "empty", "name": "Blob", "bounds": [10, 20, 110, 220], "shape": "bezier-box"}]}]}]})"));
  const auto box = Item(app, "Blob");
  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, box, 0);
  ASSERT_NE(rec, nullptr);
  // Copying a bezier item creates a second object beside the record: a memory block with its shape
  // data. It belongs to the record, and disposing of the record frees both.
  EXPECT_EQ(app.liveObjects("handle"), 1);
  // The record holds an id for the shape data, not a pointer, so the id must be turned into a
  // handle before the data can be read.
  XTHandle data = Fn<xtmemory::HandleFromId>(app)(BoxView(*rec, kBoxLayout2016).shapeHandle());
  ASSERT_NE(data, nullptr);
  const fixedrect b = app.model().FindItem(box)->bounds;
  // Shape data is measured 1 pt further along both axes than the record's bounds, so an edge at 20
  // pt in the record stands at 21 pt in the shape data.
  EXPECT_EQ(shapedata::BoundsOf(Fn<xtmemory::HandleData>(app)(data)),
            (fixedrect{b.top + Pt(1), b.left + Pt(1), b.bottom + Pt(1), b.right + Pt(1)}));
  EXPECT_EQ(Fn<xtxtbox::DisposeBox>(app)(rec, 1), 0);
  EXPECT_EQ(app.liveObjects("handle"), 0);
  EXPECT_EQ(Fn<xtxtbox::DisposeBox>(app)(rec, 1), -50);  // a second disposal is refused, not a double free
}

TEST(Geometry, IdentityForAnUnrotatedItemAndARotationAboutTheCentre) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  const auto box = Item(app, "Empty");
  auto geometry = Fn<xtgeometry::GetItemGeometry>(app);
  auto map = Fn<xtgeometry::MapPoint>(app);
  const fixedpoint p{Pt(50), Pt(60)};
  fixedpoint out;
  const xtgeometryrec* g = geometry(box);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->kind(), 0);
  ASSERT_EQ(map(&p, g, &out), 0);
  EXPECT_EQ(out, p);

  host::model::Item& item = *app.model().FindItem(box);
  item.angle = Pt(180);
  // The geometry is fetched again after the angle is changed, because the earlier answer was given
  // for an unrotated item. Its kind goes from 0, which maps a point to itself, to 1.
  g = geometry(box);
  EXPECT_EQ(g->kind(), 1);
  // The mapped points use coordinates 1 pt above the item's bounds, as shape data does, so the
  // centre and the corner are both raised by 1 pt before they are compared.
  const fixedpoint centre{(item.bounds.top + item.bounds.bottom) / 2 + Pt(1),
                          (item.bounds.left + item.bounds.right) / 2 + Pt(1)};
  const fixedpoint corner{item.bounds.top + Pt(1), item.bounds.left + Pt(1)};
  ASSERT_EQ(map(&corner, g, &out), 0);
  // A half turn sends a point p to twice the centre minus p: with a centre at 50, a corner at 10
  // lands on 90. The tolerance of 2 is in units of 1/65536 pt and allows for rounding; the centre
  // itself must stay put.
  EXPECT_NEAR(out.v, 2 * centre.v - corner.v, 2);
  EXPECT_NEAR(out.h, 2 * centre.h - corner.h, 2);
  ASSERT_EQ(map(&centre, g, &out), 0);
  EXPECT_NEAR(out.v, centre.v, 2);
  EXPECT_EQ(geometry(424242), nullptr);
}

TEST(Shapes, OffsetAndReshapeWorkOnTheShapeData) {
  host::HostApp app({});
  // The 16 bytes beyond the header hold two points of 8 bytes, each a vertical value followed by a
  // horizontal one. They are set to opposite corners of the bounds, so points and bounds can be
  // followed together.
  XTHandle block = host::NewMemoryBlock(shapedata::kHeaderSize + 16);
  uint8_t* d = block->bytes.data();
  byterec::Store<uint32_t>(d, shapedata::kPointCount, 2);
  shapedata::SetBounds(d, {Pt(0), Pt(0), Pt(10), Pt(20)});
  byterec::Store<int32_t>(d, shapedata::kPath, Pt(0));
  byterec::Store<int32_t>(d, shapedata::kPath + 4, Pt(0));
  byterec::Store<int32_t>(d, shapedata::kPath + 8, Pt(10));
  byterec::Store<int32_t>(d, shapedata::kPath + 12, Pt(20));
  // The offset takes the horizontal distance first, while a rectangle starts with its top. A move
  // of 5 and 1 therefore turns 0, 0, 10, 20 into 1, 5, 11, 25.
  EXPECT_EQ(Fn<xtshape::OffsetShape>(app)(block, Pt(5), Pt(1)), 0);
  EXPECT_EQ(shapedata::BoundsOf(d), (fixedrect{Pt(1), Pt(5), Pt(11), Pt(25)}));
  const fixedrect from{Pt(1), Pt(5), Pt(11), Pt(25)};
  const fixedrect to{Pt(1), Pt(5), Pt(21), Pt(45)};
  // Reshaping maps each point from one rectangle to the other, and here both sides double. The
  // second point is at 11, 25 after the offset, so it goes to 1 + 10 × 2 = 21 down and 5 + 20 × 2
  // = 45 across.
  EXPECT_EQ(Fn<xtshape::ReshapeShape>(app)(block, &from, &to), 0);
  EXPECT_EQ(byterec::Load<int32_t>(d, shapedata::kPath + 8), Pt(21));
  EXPECT_EQ(byterec::Load<int32_t>(d, shapedata::kPath + 12), Pt(45));
  // A count beyond what the block holds is read only as far as the block goes.
  byterec::Store<uint32_t>(d, shapedata::kPointCount, 1000);
  // A thousand points would take 8000 bytes where only 16 are present, and the call still reports
  // success.
  EXPECT_EQ(Fn<xtshape::OffsetShape>(app)(block, Pt(1), 0), 0);
  EXPECT_TRUE(host::DisposeMemoryBlock(block));
  EXPECT_NE(Fn<xtshape::OffsetShape>(app)(nullptr, 0, 0), 0);
}

TEST(Spreads, APointIsConvertedToThePageItLiesOn) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "walk.json"));  // spread 2 holds pages 2 and 3, 612 pt wide; pasteboard 72 × 36
  const auto a = Item(app, "A");
  // The conversion is given a layout but no spread number, so which spread is meant depends on the
  // layout's state. Selecting A beforehand is there to settle that.
  ASSERT_TRUE(app.model().SelectOne(a));
  const int32_t value = host::DocValueOfLayout(app.model().current_layout());
  auto convert = Fn<xtspread::SpreadToPageRect>(app);
  // Only the top and left are of interest. Taking off the pasteboard gives 41 - 36 = 5 down, and
  // taking off the first page as well gives 691 - 72 - 612 = 7 across, so the point is measured
  // from the second page.
  fixedrect second{Pt(36 + 5), Pt(72 + 612 + 7), 0, 0};
  EXPECT_EQ(convert(value, &second), 0);
  EXPECT_EQ(second.top, Pt(5));
  EXPECT_EQ(second.left, Pt(7));
  fixedrect pasteboard{Pt(0), Pt(3), 0, 0};  // left of the first page: measured from it
  EXPECT_EQ(convert(value, &pasteboard), 0);
  // Nothing is clamped for a point outside the pages: 3 - 72 gives -69 and 0 - 36 gives -36.
  EXPECT_EQ(pasteboard.left, Pt(3 - 72));
  EXPECT_EQ(pasteboard.top, Pt(-36));
}

TEST(ShowBox, SelectsTheItemUnlessItIsOnAHiddenLayer) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "walk.json"));
  auto show = Fn<xtbox::ShowBox>(app);
  DocRef ref = host::RefOfLayout(app.model().current_layout());
  const auto e = Item(app, "E");  // on the pasteboard of spread 2: shown on the spread's first page
  uint8_t shown = 0;
  EXPECT_EQ(show(ref, e, 0, &shown), 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(app.model().CurrentLayout()->current_page, 2);

  app.model().CurrentLayout()->layers.front().visible = false;
  const auto a = Item(app, "A");
  // The flag still holds 1 from the first call, so it is cleared to make sure that the refused
  // call does not report the item as shown.
  shown = 0;
  EXPECT_NE(show(ref, a, 0, &shown), 0);
  EXPECT_EQ(shown, 0);
  // A refused call leaves the selection alone: E, selected by the earlier call, is still the
  // current item.
  EXPECT_EQ(app.model().CurrentItem(app.model().current_layout()), e);
}

TEST(Memory, BlocksAreSizedReadAndDisposedOf) {
  host::HostApp app({});
  XTHandle h = Fn<xtmemory::NewHandle>(app)(4);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(app.liveObjects("handle"), 1);
  EXPECT_EQ(Fn<xtmemory::GetHandleSize>(app)(h), 4);
  Fn<xtmemory::HandleData>(app)(h)[3] = 9;
  // Growing a block keeps its old bytes and fills the new ones with zero. The data pointer is
  // asked for again after the resize, since a block may move when its size changes.
  EXPECT_EQ(Fn<xtmemory::SetHandleSize>(app)(h, 8), 0);
  EXPECT_EQ(Fn<xtmemory::HandleData>(app)(h)[3], 9);
  EXPECT_EQ(Fn<xtmemory::HandleData>(app)(h)[7], 0);
  // A negative size is refused without harming the block, which can still be disposed of normally.
  EXPECT_NE(Fn<xtmemory::SetHandleSize>(app)(h, -1), 0);
  EXPECT_EQ(Fn<xtmemory::DisposeHandle>(app)(h), 0);
  EXPECT_EQ(app.liveObjects("handle"), 0);
  EXPECT_EQ(Fn<xtmemory::NewHandle>(app)(-1), nullptr);
  EXPECT_EQ(Fn<xtmemory::HandleFromId>(app)(0), nullptr);
}

TEST(VisibleOffsets, TheOutValueIsLeftAloneAtTheEnds) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  const auto box = Item(app, "Text");
  ASSERT_TRUE(app.model().SetText(box, u"abc"));
  auto visible = Fn<xthidden::GetVisibleOffset>(app);
  XTTextHandle text = host::TextHandleOfBox(box);
  // The value starts at -1, which is no offset, so an untouched result can be told from a written
  // one. A return of 0 alone does not mean that an offset was found.
  int32_t out = -1;
  // The text has three characters. Going forward from 3 or back from 0 finds nothing and is still
  // a success, going forward from 1 gives 2, and starting at 4, beyond the end, is an error.
  EXPECT_EQ(visible(text, 3, 1, 0, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(visible(text, 0, 0, 0, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(visible(text, 1, 1, 0, &out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_NE(visible(text, 4, 1, 0, &out), 0);
  // An item that holds no text has no text handle at all.
  EXPECT_EQ(host::TextHandleOfBox(Item(app, "Picture")), nullptr);
}

TEST(LineList, AnExactlyFullBoxIsNeitherOverflowingNorSpare) {
  host::HostApp app({});
  ASSERT_TRUE(OpenText(app, R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
    {"name": "L", "page": {"width": 600, "height": 800}, "spreads": [{"pages": 1, "items": [
      {"kind": "text", "name": "T", "bounds": [0, 0, 26.4, 60], "text": "one two three"}]}]}]})"));
  // 12-pt text in a 60 pt column: "one two " and "three", two lines that need 12 + 14.4 pt.
  const boxid box = Item(app, "T");
  // The caller supplies an empty block and the call sizes it to fit the list. Its data pointer is
  // therefore taken only after the call.
  XTHandle lines = host::NewMemoryBlock(0);
  int32_t first = -1;
  fixedpoint origin;
  ASSERT_EQ(Fn<xtgetsettext::GetLineList>(app)(&box, &first, 0, &origin, lines), 0);
  // Two lines give three records, because a closing one follows the last line. The offsets are 0,
  // then 8 after "one two " with its space, then 13, the length of the whole text.
  ASSERT_EQ(lines->bytes.size(), 3u * losrec::kSize);
  const uint8_t* d = lines->bytes.data();
  EXPECT_EQ(byterec::Load<int32_t>(d, losrec::kOffset), 0);
  EXPECT_EQ(byterec::Load<int32_t>(d, losrec::kSize + losrec::kOffset), 8);
  EXPECT_EQ(byterec::Load<int32_t>(d, 2 * losrec::kSize + losrec::kOffset), 13);
  // The fit is read from the closing record, and this is the value expected when the lines need
  // exactly the 26.4 pt that the box has.
  EXPECT_EQ(byterec::Load<int32_t>(d, 2 * losrec::kSize + losrec::kFit), 0x7EEEEEEE);
  // Each baseline is expected further down than the one before it.
  EXPECT_GT(byterec::Load<int32_t>(d, losrec::kSize + losrec::kBaseline),
            byterec::Load<int32_t>(d, losrec::kBaseline));
  host::DisposeMemoryBlock(lines);
}

}  // namespace

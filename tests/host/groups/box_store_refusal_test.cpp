// When the host refuses a box store (xtxtbox 3010): lines with neither width nor height, items that are gone, a
// profile that refuses every store; and how the error reporter (xterror 539) puts a refusal to the user.
#include "host_calls.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/application.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"

namespace {

using namespace hostcalls;

// Whole points as 16.16 fixed-point numbers: Pt(5) is 0x50000.
constexpr Fixed Pt(int v) { return v * 0x10000; }

// Bounds are top, left, bottom, right. The rule and the text path start 200 points wide and 0
// high, the curve 200 by 60, and the box 200 by 100.
const char* kLayout = R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
  {"name": "L", "page": {"width": 600, "height": 800}, "units": {"horizontal": "points", "vertical": "points"},
   "spreads": [{"pages": 1, "items": [
    {"kind": "line", "name": "Rule", "bounds": [100, 50, 100, 250], "shape": "orthogonal-line"},
    {"kind": "line", "name": "Curve", "bounds": [200, 50, 260, 250], "shape": "bezier-line"},
    {"kind": "text", "name": "Path", "bounds": [300, 50, 300, 250], "shape": "line", "text": "path"},
    {"kind": "empty", "name": "Box", "bounds": [400, 50, 500, 250]}]}]}]})";

class BoxStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenText(app, kLayout)); }

  // Copies the item's record, gives it new bounds (through the shape data for shapes with a handle, in spread
  // coordinates) and stores it; the store's answer.
  int16_t StoreWithBounds(const std::string& name, const fixedrect& bounds) {
    const auto box = Item(app, name);
    BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, box, 0);
    EXPECT_NE(rec, nullptr);
    // No case expects -1, so a failed copy also shows up as a wrong result in the caller.
    if (rec == nullptr) return -1;
    BoxView view(*rec, kBoxLayout2016);
    // Spread coordinates lie one point further down and right than the item's bounds, so each edge
    // gets one point added: a top of 200 goes in as 201.
    if (boxshape::HasShapeHandle(view.shape())) {
      XTHandle data = Fn<xtmemory::HandleFromId>(app)(view.shapeHandle());
      shapedata::SetBounds(Fn<xtmemory::HandleData>(app)(data),
                           {bounds.top + Pt(1), bounds.left + Pt(1), bounds.bottom + Pt(1), bounds.right + Pt(1)});
    } else {
      view.setBounds(bounds);
    }
    // The record is disposed of whatever the answer was, so a refused store leaves no record
    // behind.
    const int16_t result = Fn<xtxtbox::StoreBox>(app)(rec, box, 0, 1);
    Fn<xtxtbox::DisposeBox>(app)(rec, 1);
    return result;
  }

  // Reads the model and not the copied record, so it shows what the store really changed.
  fixedrect BoundsOf(const std::string& name) { return app.model().FindItem(Item(app, name))->bounds; }

  host::HostApp app{host::HostProfile{}};
};

TEST_F(BoxStore, ALineNeedsAWidthOrAHeight) {
  struct Case {
    const char* item;
    int width;   // points
    int height;  // points
    int16_t result;
  };
  // The two lines and the text path need only one side above zero, so 120 by 0 is accepted for the
  // rule. The box needs both: 10 by 0 is refused, and 1 by 1 is enough.
  const Case cases[] = {
      {"Rule", 0, 0, 1},   {"Rule", 120, 0, 0},  {"Rule", 0, 40, 0},  {"Curve", 0, 0, 1}, {"Curve", 0, 30, 0},
      {"Path", 0, 0, 1},   {"Path", 80, 0, 0},   {"Box", 0, 0, 1},    {"Box", 10, 0, 1},  {"Box", 1, 1, 0},
  };
  for (const Case& c : cases) {
    // Read anew for each case, because an accepted store has changed the item. The top left corner
    // stays and the size is added to it: the rule at left 50 with width 120 ends at 170.
    const fixedrect was = BoundsOf(c.item);
    const fixedrect wanted{was.top, was.left, was.top + Pt(c.height), was.left + Pt(c.width)};
    EXPECT_EQ(StoreWithBounds(c.item, wanted), c.result) << c.item << " " << c.width << " x " << c.height;
    // A refused store must leave the item exactly as it was.
    EXPECT_EQ(BoundsOf(c.item), c.result == 0 ? wanted : was) << c.item << " " << c.width << " x " << c.height;
  }
  EXPECT_EQ(app.liveObjects("box"), 0);
  EXPECT_EQ(app.liveObjects("handle"), 0);
}

TEST_F(BoxStore, AnUnchangedRecordIsAcceptedAgainAndAgain) {
  const fixedrect was = BoundsOf("Curve");
  // Were the one-point shift not undone by the store, the curve would move a point each round and
  // be six points off at the end.
  for (int round = 0; round < 6; ++round) EXPECT_EQ(StoreWithBounds("Curve", was), 0) << round;
  EXPECT_EQ(BoundsOf("Curve"), was);
}

TEST_F(BoxStore, AnItemThatIsGoneRefusesTheStore) {
  const auto box = Item(app, "Box");
  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, box, 0);
  ASSERT_NE(rec, nullptr);
  // The record was copied while the item still existed. Storing it is now refused, but it must
  // still be disposed of, and that succeeds.
  ASSERT_TRUE(app.model().DeleteItem(box));
  EXPECT_EQ(Fn<xtxtbox::StoreBox>(app)(rec, box, 0, 1), 1);
  EXPECT_EQ(Fn<xtxtbox::DisposeBox>(app)(rec, 1), 0);
  EXPECT_EQ(app.liveObjects("box"), 0);
}

TEST(BoxStoreProfile, AProfileCanMakeEveryStoreRefused) {
  host::HostProfile profile;
  // The key is the group's name and the call's number, added before the host is built from the
  // profile.
  profile.failingCalls.insert("xtxtbox 3010");
  host::HostApp app(profile);
  ASSERT_TRUE(OpenText(app, kLayout));
  const auto box = Item(app, "Box");
  const fixedrect was = app.model().FindItem(box)->bounds;
  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, box, 0);
  ASSERT_NE(rec, nullptr);
  // Five points taller is a size the host would otherwise accept, so the refusal can only come
  // from the profile.
  BoxView(*rec, kBoxLayout2016).setBounds({was.top, was.left, was.bottom + Pt(5), was.right});
  EXPECT_EQ(Fn<xtxtbox::StoreBox>(app)(rec, box, 0, 1), 1);
  EXPECT_EQ(app.model().FindItem(box)->bounds, was);
  Fn<xtxtbox::DisposeBox>(app)(rec, 1);
}

TEST(ErrorReporter, ARefusalIsShownInTheHostsWordsAndSuccessShowsNothing) {
  host::HostApp app({});
  std::vector<std::string> shown;
  // The sink writes into a local vector, which is declared after the host but used only while the
  // reports are made.
  app.setReportSink([&](const host::HostReport& r) { shown.push_back(r.text); });
  auto report = Fn<xterror::ReportResult>(app);
  report(0);
  EXPECT_TRUE(shown.empty());
  report(1);
  report(26);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "The host refused the change.");
  EXPECT_EQ(shown[1], "The value is out of the allowed range.");
  // The host keeps its own list as well, with the code beside the text; the success is missing
  // there too.
  ASSERT_EQ(app.reports().size(), 2u);
  EXPECT_EQ(app.reports()[0].code, 1);
}

}  // namespace

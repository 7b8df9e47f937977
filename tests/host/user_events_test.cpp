// The host's own handling of the arrow keys: callback 407 first, then the move by the deltas it leaves.
#include "host/app/user_events.h"

#include <gtest/gtest.h>

#include "host/app/host_app.h"
#include "host/io/layout_file.h"
#include "platform/Reset.h"

namespace {

using host::ArrowKey;

// Gives each test a new host with boxes A and B on one spread. app_ is a member, so it is built
// before the reset in SetUp and destroyed after the one in TearDown.
class ArrowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Reset();
    const auto r = host::io::LoadLayoutText(
        R"({"format": "tallisk-layout", "version": 1, "project": "P",
            "layouts": [{"name": "L", "page": {"width": 612, "height": 792}, "units": {"horizontal": "points",
              "vertical": "points"},
              "spreads": [{"pages": 1, "items": [
                {"kind": "text", "name": "A", "bounds": [100, 100, 200, 300], "text": "a"},
                {"kind": "text", "name": "B", "bounds": [300, 100, 400, 300], "text": "b"}]}]}]})",
        "arrows.json", app_.model());
    // A fatal failure in SetUp keeps the test body from running with ids that were never looked
    // up.
    ASSERT_TRUE(r.ok) << r.message;
    layout_ = r.first_layout;
    a_ = app_.model().FindItemByName(layout_, "A");
    b_ = app_.model().FindItemByName(layout_, "B");
  }
  void TearDown() override { platform::Reset(); }

  // The id must name an existing item, as the result is dereferenced unchecked. The bounds come
  // back by value, so a copy taken before a move still holds the old place.
  fixedrect BoundsOf(host::model::BoxId id) { return app_.model().FindItem(id)->bounds; }

  host::HostApp app_{host::HostProfile{}};
  host::model::DocValue layout_ = 0;
  host::model::BoxId a_ = 0;
  host::model::BoxId b_ = 0;
};

TEST_F(ArrowKeys, MoveTheSelectionByTheHostStep) {
  struct Case {
    ArrowKey key;
    bool option;
    Fixed dh;
    Fixed dv;
  };
  // Deltas are 16.16 fixed point: 0x10000 is 1.0, and 0x199A is 6554 / 65536, about 0.1, the step
  // with the option key. Down and right are positive.
  const Case cases[] = {
      {ArrowKey::kRight, false, 0x10000, 0},
      {ArrowKey::kLeft, false, -0x10000, 0},
      {ArrowKey::kDown, true, 0, 0x199A},
      {ArrowKey::kUp, true, 0, -0x199A},
  };
  ASSERT_TRUE(app_.model().SelectOne(a_));
  // The cases run on one box in turn, so each is measured from the bounds it starts with.
  for (const auto& c : cases) {
    const fixedrect before = BoundsOf(a_);
    ASSERT_TRUE(host::MoveSelectionByArrow(app_, c.key, c.option));
    const fixedrect after = BoundsOf(a_);
    EXPECT_EQ(after.left - before.left, c.dh);
    EXPECT_EQ(after.top - before.top, c.dv);
  }
}

// Changes the deltas in the host's own record, and the host then moves by what it finds there:
// 0x10000 becomes 0x30000, and a zero delta stays zero.
int32_t Triple(void* record, void*) {
  auto* rec = static_cast<xtboxmoverec*>(record);
  rec->dh *= 3;
  rec->dv *= 3;
  return 0;
}

TEST_F(ArrowKeys, MoveByTheDeltasTheCallbacksLeave) {
  app_.callbacks().add(-1, cbcode::kPreBoxMove, &Triple, 7, 200, nullptr);
  const host::model::BoxId both[] = {a_, b_};
  ASSERT_TRUE(app_.model().Select(layout_, both));
  const fixedrect a = BoundsOf(a_);
  const fixedrect b = BoundsOf(b_);
  ASSERT_TRUE(host::MoveSelectionByArrow(app_, ArrowKey::kRight, false));
  // Each box moves by 0x30000. If the second box were moved by a record tripled twice, it would go
  // 0x90000.
  EXPECT_EQ(BoundsOf(a_).left, a.left + 0x30000);
  EXPECT_EQ(BoundsOf(b_).left, b.left + 0x30000);
}

TEST_F(ArrowKeys, AMoveOffThePasteboardIsRefused) {
  ASSERT_TRUE(app_.model().SelectOne(a_));
  const fixedrect area = app_.model().SpreadRect(layout_, app_.model().FindItem(a_)->spread);
  // Puts a box 16.0 wide and high (0x100000) exactly in the spread area's top left corner, so any
  // step left leaves the area while a step right stays inside.
  ASSERT_TRUE(app_.model().SetBounds(a_, {area.top, area.left, area.top + 0x100000, area.left + 0x100000}));
  EXPECT_FALSE(host::MoveSelectionByArrow(app_, ArrowKey::kLeft, false));
  EXPECT_EQ(BoundsOf(a_).left, area.left);
  EXPECT_TRUE(host::MoveSelectionByArrow(app_, ArrowKey::kRight, false));
}

TEST_F(ArrowKeys, NothingSelectedMovesNothing) {
  app_.model().ClearSelection(layout_);
  EXPECT_FALSE(host::MoveSelectionByArrow(app_, ArrowKey::kRight, false));
}

}  // namespace

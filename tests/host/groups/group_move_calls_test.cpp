// Moving and storing items under the refusal rules: the refuse-stores hook, moves that would leave the pasteboard,
// a group's record that holds its own bounds only, and the calls the Align pane reads a selection with (group
// members, several-items-selected, member kinds, pasteboard margins).
#include "host_calls.h"
#include "host/groups/host_handles.h"
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/calls/legacy_item_calls.h"
#include "sdk/calls/memory.h"

namespace {

using namespace hostcalls;

// Gives whole points in 16.16 fixed form, so Pt(10) is 655360. Multiplying instead of shifting
// keeps negative moves such as -Pt(20) well defined.
constexpr Fixed Pt(int v) { return v * 0x10000; }

// Bounds are listed top, left, bottom, right, measured from the page, while the tests see them
// with the pasteboard added: Box has left 50 + 50 = 100 and top 100 + 20 = 120. Inner sits inside
// Pair, so Pair has two direct members, P1 and Inner, and P2 is one level further down.
const char* kLayout = R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
  {"name": "L", "page": {"width": 600, "height": 800}, "units": {"horizontal": "points", "vertical": "points"},
   "pasteboard": {"width": 50, "length": 20},
   "spreads": [{"pages": 1, "items": [
    {"kind": "empty", "name": "Box", "bounds": [100, 50, 200, 250]},
    {"kind": "group", "name": "Pair", "items": [
      {"kind": "empty", "name": "P1", "bounds": [300, 50, 320, 250]},
      {"kind": "group", "name": "Inner", "items": [
        {"kind": "empty", "name": "P2", "bounds": [330, 60, 350, 260]}]}]}]}]}]})";

class GroupMoves : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenText(app, kLayout)); }

  // Returns a copy, so a value taken before a move can be compared with the item afterwards. The
  // name must be one in the layout, because the found item is read directly.
  fixedrect BoundsOf(const std::string& name) { return app.model().FindItem(Item(app, name))->bounds; }

  // Shifts an item sideways the way an XTension would: copy the record, change its bounds, store
  // it back. Both edges move by the same amount, so the width is kept. The result is the store's
  // own code, or -1 when no record could be copied, which differs from the 0, 1 and 7 that the
  // tests expect from the calls.
  int16_t StoreMoved(const std::string& name, Fixed dh) {
    const auto box = Item(app, name);
    BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, box, 0);
    if (rec == nullptr) return -1;
    // The record layout is fixed here, so it has to suit the default profile that the fixture
    // starts its host with.
    BoxView view(*rec, kBoxLayout2016);
    fixedrect b = view.bounds();
    b.left += dh;
    b.right += dh;
    view.setBounds(b);
    const int16_t r = Fn<xtxtbox::StoreBox>(app)(rec, box, 0, 0);
    // The copy belongs to the caller and is disposed of whether the store was accepted or refused,
    // which is why the result is saved first.
    Fn<xtxtbox::DisposeBox>(app)(rec, 1);
    return r;
  }

  host::HostApp app{host::HostProfile{}};
};

TEST_F(GroupMoves, TheHookRefusesTheNextStoresAndMovesWithItsCode) {
  host::model::Item* box = app.model().FindItem(Item(app, "Box"));
  // One counter serves both kinds of call: the store below uses up the first refusal and the move
  // the second, so the third attempt goes through.
  box->refuse_stores = 2;
  box->refuse_code = 7;
  const fixedrect was = box->bounds;
  EXPECT_EQ(StoreMoved("Box", Pt(10)), 7);
  EXPECT_EQ(Fn<xtxtbox::MoveBox>(app)(Item(app, "Box"), Pt(10), 0, 1), 7);
  EXPECT_EQ(BoundsOf("Box"), was);
  EXPECT_EQ(StoreMoved("Box", Pt(10)), 0);
  EXPECT_EQ(BoundsOf("Box").left, was.left + Pt(10));
}

TEST_F(GroupMoves, AMoveStaysOnThePasteboard) {
  const auto box = Item(app, "Box");
  const fixedrect was = BoundsOf("Box");  // record left = 50 + 50 pt of pasteboard
  // The record's left is 100 pt and its top 120 pt, so moves of -101 and -121 would each end at
  // -1, just off the pasteboard. An unknown id gets the same code, 1.
  EXPECT_EQ(Fn<xtxtbox::MoveBox>(app)(box, -Pt(101), 0, 1), 1);
  EXPECT_EQ(Fn<xtxtbox::MoveBox>(app)(box, 0, -Pt(121), 1), 1);
  EXPECT_EQ(Fn<xtxtbox::MoveBox>(app)(987654, Pt(1), 0, 1), 1);
  EXPECT_EQ(BoundsOf("Box"), was);
  // Landing exactly on 0, 0 is still allowed, so the limit includes the pasteboard's edge.
  EXPECT_EQ(Fn<xtxtbox::MoveBox>(app)(box, -Pt(100), -Pt(120), 1), 0);
  EXPECT_EQ(BoundsOf("Box").left, 0);
  EXPECT_EQ(BoundsOf("Box").top, 0);
}

TEST_F(GroupMoves, AGroupsRecordMovesItsOwnBoundsOnly) {
  const fixedrect member = BoundsOf("P1");
  const fixedrect group = BoundsOf("Pair");
  ASSERT_EQ(StoreMoved("Pair", -Pt(20)), 0);
  EXPECT_EQ(BoundsOf("Pair").left, group.left - Pt(20));
  EXPECT_EQ(BoundsOf("P1"), member);
  // Once the members have moved, recomputing puts the group around them again.
  ASSERT_EQ(StoreMoved("P1", -Pt(5)), 0);
  // P1 now starts at 50 + 50 - 5 = 95 pt and P2 at 110 pt, so P1 sets the group's left edge and
  // the group's own earlier shift of 20 pt is dropped.
  Fn<xtgroup::RecalcGroupBounds>(app)(Item(app, "Pair"), 1);
  EXPECT_EQ(BoundsOf("Pair").left, member.left - Pt(5));
}

TEST_F(GroupMoves, MembersSeveralSelectedAndMemberKinds) {
  int32_t count = -1;
  XTHandle members = Fn<xtgroup::GetGroupMembers>(app)(Item(app, "Pair"), &count);
  ASSERT_NE(members, nullptr);
  // Only direct members are listed, as 4-byte ids one after another, so Inner is at byte 4 and P2
  // does not appear.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(byterec::Load<int32_t>(members->bytes.data(), 0), Item(app, "P1"));
  EXPECT_EQ(byterec::Load<int32_t>(members->bytes.data(), 4), Item(app, "Inner"));
  Fn<xtmemory::DisposeHandle>(app)(members);
  // For an item that is not a group the count is written as well: it still holds 2 from the call
  // above and must come back as 0.
  EXPECT_EQ(Fn<xtgroup::GetGroupMembers>(app)(Item(app, "Box"), &count), nullptr);
  EXPECT_EQ(count, 0);
  // A group inside a group gives 2, a plain member 1, and an id that names no item 0.
  EXPECT_EQ(Fn<xtxtbox::GetMemberKind>(app)(Item(app, "Inner")), 2);
  EXPECT_EQ(Fn<xtxtbox::GetMemberKind>(app)(Item(app, "P1")), 1);
  EXPECT_EQ(Fn<xtxtbox::GetMemberKind>(app)(987654), 0);

  const auto layout = app.model().current_layout();
  const host::model::BoxId two[] = {Item(app, "Box"), Item(app, "Pair")};
  ASSERT_TRUE(app.model().Select(layout, two));
  // With two items selected, the current item is an id that stands for the whole selection. The
  // calls below accept it like a group's id, yet a real group such as Pair is not reported as
  // several selected.
  const auto current = app.model().CurrentItem(layout);
  EXPECT_NE(Fn<xtinfo::IsSeveralSelected>(app)(current), 0);
  EXPECT_EQ(Fn<xtinfo::IsSeveralSelected>(app)(Item(app, "Pair")), 0);
  members = Fn<xtgroup::GetGroupMembers>(app)(current, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(byterec::Load<int32_t>(members->bytes.data(), 4), Item(app, "Pair"));
  Fn<xtmemory::DisposeHandle>(app)(members);
  // Both member lists were handed to the caller, so this count reaches zero only because each was
  // disposed of.
  EXPECT_EQ(app.liveObjects("handle"), 0);
}

}  // namespace

/*
 * Checks the order in which a spread's items are visited, forwards by NextItem and backwards by
 * PrevItem, and that edits keep both directions in agreement. WalkLayout builds one spread with
 * shadows, nested groups, a table and a pasteboard item, and most tests edit it and compare the
 * labels met with an expected list. An item comes first, then its shadow, then its members or
 * cells, then the next item above it.
 */
#include <gtest/gtest.h>

#include <map>

#include "model_fixture.h"

namespace host::model {
namespace {

using testing::OnSpread;
using testing::SmallLayout;

constexpr SpreadRef kSpread2{2, false};

// A: box with a shadow; G: group {B, H: group {C}, D} with a shadow; T: 2 × 2 table; E: on the pasteboard.
struct WalkLayout : SmallLayout {
  BoxId a, g, h, t, e;
  WalkLayout() {
    a = Box(kSpread2, "A", OnSpread(10, 10, 50, 50))->id;
    model.SetDropShadow(a, true);
    g = model.AddGroup(layout, kSpread2, "G")->id;
    Box(kSpread2, "B", OnSpread(100, 10, 150, 50), g);
    h = model.AddGroup(layout, kSpread2, "H", g)->id;
    Box(kSpread2, "C", OnSpread(100, 700, 150, 750), h);
    Box(kSpread2, "D", OnSpread(200, 10, 250, 50), g);
    model.SetDropShadow(g, true);
    t = model.AddTable(layout, kSpread2, OnSpread(300, 10, 340, 110), 2, 2, Content::kText, "T")->id;
    e = Box(kSpread2, "E", OnSpread(-30, 500, -10, 700))->id;
  }
};

// Cell labels give the row before the column, unlike CellAt, which takes the column first.
const std::vector<std::string> kExpectedWalk = {"A",        "shadow of A", "G",        "shadow of G", "B",
                                                "H",        "C",           "D",        "T",           "cell 0,0",
                                                "cell 0,1", "cell 1,0",    "cell 1,1", "E"};

TEST(ItemWalk, VisitsShadowsMembersAndCellsInOrderBothWays) {
  WalkLayout f;
  EXPECT_EQ(f.Walk(kSpread2), kExpectedWalk);
  // Compared with the same list, so WalkBackwards has to hand its labels back in forward order.
  EXPECT_EQ(f.WalkBackwards(kSpread2), kExpectedWalk);
  EXPECT_EQ(f.model.PrevItem(f.model.FirstItem(f.layout, kSpread2)), kNoBox);
  EXPECT_EQ(f.model.NextItem(f.model.LastItem(f.layout, kSpread2)), kNoBox);
  // The count covers all 14 entries, shadows, members and cells included; spreads[1] is spread 2.
  EXPECT_EQ(f.model.FindLayout(f.layout)->spreads[1].item_count, kExpectedWalk.size());
  EXPECT_TRUE(f.Walk({1, false}).empty());
  EXPECT_EQ(f.model.FirstItem(f.layout, {9, false}), kNoBox);
}

TEST(ItemWalk, GroupBoundsFollowMembers) {
  WalkLayout f;
  // C lies inside the nested group H, yet it stretches G to a right edge of 750; B and D alone
  // would end at 50.
  EXPECT_EQ(f.model.FindItem(f.g)->bounds, OnSpread(100, 10, 250, 750));
  EXPECT_EQ(f.model.FindItem(f.h)->bounds, OnSpread(100, 700, 150, 750));
}

TEST(ItemWalk, DeletingAGroupTakesItsSubtreeAndNeverReusesIds) {
  WalkLayout f;
  std::vector<BoxId> doomed;
  // Collects G, its shadow, B, H, C and D, stopping at T. It must run before the deletion, since
  // the walk needs live items.
  for (BoxId id = f.g; id != f.t; id = f.model.NextItem(id)) doomed.push_back(id);
  ASSERT_TRUE(f.model.DeleteItem(f.g));
  EXPECT_EQ(f.Walk(kSpread2), (std::vector<std::string>{"A", "shadow of A", "T", "cell 0,0", "cell 0,1", "cell 1,0",
                                                         "cell 1,1", "E"}));
  EXPECT_EQ(f.WalkBackwards(kSpread2), f.Walk(kSpread2));
  for (BoxId id : doomed) EXPECT_FALSE(f.model.IsValid(id)) << id;
  const BoxId fresh = f.Box(kSpread2, "F", OnSpread(0, 0, 10, 10))->id;
  for (BoxId id : doomed) EXPECT_GT(fresh, id);
  // A new item goes to the front, so it follows E, which was last.
  EXPECT_EQ(f.model.NextItem(f.e), fresh);
}

TEST(ItemWalk, StackingMovesWholeSubtrees) {
  WalkLayout f;
  ASSERT_TRUE(f.model.BringToFront(f.g));
  std::vector<std::string> expected = {"A", "shadow of A", "T", "cell 0,0", "cell 0,1", "cell 1,0", "cell 1,1", "E",
                                       "G", "shadow of G", "B", "H", "C", "D"};
  EXPECT_EQ(f.Walk(kSpread2), expected);
  EXPECT_EQ(f.WalkBackwards(kSpread2), expected);
  ASSERT_TRUE(f.model.SendToBack(f.e));
  EXPECT_EQ(f.Walk(kSpread2).front(), "E");
  // Index 0 is the back of the stack, the item that the walk meets first.
  EXPECT_EQ(f.model.StackingIndex(f.e), 0);
  EXPECT_EQ(f.model.StackingIndex(f.g), 3);  // E, A, T, G
  EXPECT_EQ(f.model.StackingIndex(f.h), -1);  // a member
  // A member can't be restacked on the spread by itself; it moves with its group.
  EXPECT_FALSE(f.model.BringToFront(f.h));
}

TEST(ItemWalk, AShadowTravelsAndGoesWithItsCaster) {
  WalkLayout f;
  // Read before the caster is deleted, because afterwards the id can't be looked up through it.
  const BoxId shadow = f.model.FindItem(f.a)->shadow;
  ASSERT_TRUE(f.model.BringToFront(f.a));
  // Bringing A to the front carries its shadow along, and as the shadow follows its caster it
  // becomes the last item.
  EXPECT_EQ(f.model.LastItem(f.layout, kSpread2), shadow);
  EXPECT_EQ(f.model.PrevItem(shadow), f.a);
  ASSERT_TRUE(f.model.SendToBack(f.a));
  EXPECT_EQ(f.Walk(kSpread2), kExpectedWalk);
  ASSERT_TRUE(f.model.DeleteItem(f.a));
  EXPECT_FALSE(f.model.IsValid(shadow));
  // Skips the first two entries, A and its shadow.
  const std::vector<std::string> rest(kExpectedWalk.begin() + 2, kExpectedWalk.end());
  EXPECT_EQ(f.Walk(kSpread2), rest);
  EXPECT_EQ(f.WalkBackwards(kSpread2), rest);
  EXPECT_EQ(f.model.FindLayout(f.layout)->spreads[1].item_count, rest.size());
}

TEST(ItemWalk, ShadowRemovedAndCellsInsertedKeepTheOrder) {
  WalkLayout f;
  ASSERT_TRUE(f.model.SetDropShadow(f.a, false));
  ASSERT_TRUE(f.model.SetDropShadow(f.t, true));
  // Each of the two rows gains a cell at column 1, so new cells must be linked into the middle of
  // the walk and not at its end; T's shadow stays ahead of them.
  ASSERT_TRUE(f.model.InsertColumns(f.t, 0, TableSide::kAfter, 1));
  EXPECT_EQ(f.Walk(kSpread2), (std::vector<std::string>{"A", "G", "shadow of G", "B", "H", "C", "D", "T",
                                                         "shadow of T", "cell 0,0", "cell 0,1", "cell 0,2",
                                                         "cell 1,0", "cell 1,1", "cell 1,2", "E"}));
  EXPECT_EQ(f.WalkBackwards(kSpread2), f.Walk(kSpread2));
}

// A search that visits each page once, walking the page's spread and taking the items whose page record names that
// page (+4 for a pasteboard item), must meet every item exactly once.
TEST(ItemWalk, PageSearchMeetsAPasteboardItemOnce) {
  WalkLayout f;
  std::map<BoxId, int> met;
  const Layout& layout = *f.model.FindLayout(f.layout);
  for (int page = 1; page <= layout.PageCount(); ++page) {
    const PageRecord where = f.model.PageNumData(f.layout, page);
    // Pages that share a spread walk the same items, so the page test below is what keeps an item
    // from being counted once per page.
    for (BoxId id = f.model.FirstItem(f.layout, {where.spread, false}); id != kNoBox; id = f.model.NextItem(id)) {
      const PageRecord r = f.model.PageOfItem(id);
      // A pasteboard item has kPasteboardPage in page, which names no real page; page_alt gives
      // the page it is counted under, 2 for E.
      if ((r.on_pasteboard() ? r.page_alt : r.page) == page) ++met[id];
    }
  }
  EXPECT_EQ(met.size(), kExpectedWalk.size());
  for (const auto& [id, count] : met) EXPECT_EQ(count, 1) << f.Label(id);
  EXPECT_EQ(f.model.PageOfItem(f.e).page, kPasteboardPage);
  EXPECT_EQ(f.model.PageOfItem(f.e).page_alt, 2);
}

TEST(ItemWalk, SelectionGroupIsNeverWalked) {
  WalkLayout f;
  const BoxId selected[] = {f.e, f.a};
  // Selecting two items creates a temporary group, but it isn't linked into the spread, so the
  // walk stays the same.
  ASSERT_TRUE(f.model.Select(f.layout, selected));
  EXPECT_EQ(f.Walk(kSpread2), kExpectedWalk);
}

}  // namespace
}  // namespace host::model

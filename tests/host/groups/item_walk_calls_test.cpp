// Contract of the item walk: the first and next items of a spread (document or master), whether an item still
// exists, and the last master spread.
#include <vector>

#include "host/groups/doc_refs.h"
#include "host_calls.h"
#include "sdk/calls/item_walk.h"

namespace {

using namespace hostcalls;

// Walks a spread through the host's own calls and turns the ids into names, so that a test can
// compare a whole walk at once. Both calls are fetched once in SetUp and kept, and each test gets
// its own host, so showing masters or deleting an item in one test cannot affect another.
class ItemWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open(app, "search.json"));
    first = Fn<xtbox::FirstBoxOfSpread>(app);
    next = Fn<xtbox::NextBoxInSpread>(app);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
  }
  int32_t DocValue() { return host::DocValueOfLayout(app.model().current_layout()); }
  // The names of the spread's items in walk order ("-" for an item without a name); "refused" when 194 refuses.
  std::vector<std::string> Walk(int16_t spread) {
    // Starts from a value that is neither an id nor 0, so the check in the refused branch proves
    // that a refusal writes 0.
    boxid box = -7;
    if (first(DocValue(), spread, 0, &box) != 0) {
      EXPECT_EQ(box, 0);
      return {"refused"};
    }
    std::vector<std::string> names;
    // The walk ends at the first id that is not positive. A spread without items gives an empty
    // list, which is a different answer from a refusal. A "?" would mean that the host named an
    // item the model does not have.
    for (; box > 0; box = next(box, 0)) {
      const host::model::Item* item = app.model().FindItem(box);
      names.push_back(item == nullptr ? "?" : item->name.empty() ? "-" : item->name);
    }
    return names;
  }

  host::HostApp app{host::HostProfile{}};
  xtbox::FirstBoxOfSpread::Fn first = nullptr;
  xtbox::NextBoxInSpread::Fn next = nullptr;
};

TEST_F(ItemWalk, ASpreadIsWalkedBackToFrontWithShadowsAndCellsInPlace) {
  EXPECT_EQ(Walk(1), (std::vector<std::string>{"Fits", "Overflows", "Rule", "Path", "Cover", "-", "Offcut"}));
  EXPECT_EQ(Walk(2), (std::vector<std::string>{"Grid", "-", "-", "Gone", "Empty frame", "Margin note", "Overflows too",
                                               "Blank", "Grey map", "Press proof"}));
  // Spreads count from 1 and this layout has two, so 3 and 0 lie just outside either end. Asking
  // for the item after 0 is harmless and gives 0 again.
  EXPECT_EQ(Walk(3), (std::vector<std::string>{"refused"}));
  EXPECT_EQ(Walk(0), (std::vector<std::string>{"refused"}));
  EXPECT_EQ(next(0, 0), 0);
}

TEST_F(ItemWalk, WhileMastersAreShownTheSpreadNamesAMaster) {
  // From here the same spread numbers pick masters instead. Masters 1 and 2 exist but are empty, 3
  // has items and 4 is past the end.
  app.model().CurrentLayout()->show_masters = true;
  EXPECT_EQ(Walk(1), (std::vector<std::string>{}));
  EXPECT_EQ(Walk(2), (std::vector<std::string>{}));
  EXPECT_EQ(Walk(3), (std::vector<std::string>{"Master folio", "Master empty"}));
  EXPECT_EQ(Walk(4), (std::vector<std::string>{"refused"}));
}

TEST_F(ItemWalk, TheLastMasterSpreadCoversTheUsersMasters) {
  auto last = Fn<xtmaster::GetLastMasterSpread>(app);
  int16_t n = -1;
  EXPECT_EQ(last(DocValue(), &n), 0);
  EXPECT_EQ(n, 3);
  n = -1;
  // A document value of 0 is refused and the result is left at -1, so a caller cannot take it for
  // a spread number. The accepted call gives 3, the highest number the walk over masters accepts.
  EXPECT_NE(last(0, &n), 0);
  EXPECT_EQ(n, -1);
}

TEST_F(ItemWalk, ADeletedItemIsNoLongerValidNorWalked) {
  auto valid = Fn<xtbox::IsValidBox>(app);
  const boxid blank = Item(app, "Blank");
  EXPECT_NE(valid(blank), 0);
  // The id is kept after the deletion to show that the host stops accepting it. The walk then goes
  // straight from "Overflows too" to "Grey map", with the other items in the same order.
  ASSERT_TRUE(app.model().DeleteItem(blank));
  EXPECT_EQ(valid(blank), 0);
  EXPECT_EQ(valid(0), 0);
  EXPECT_EQ(Walk(2), (std::vector<std::string>{"Grid", "-", "-", "Gone", "Empty frame", "Margin note", "Overflows too",
                                               "Grey map", "Press proof"}));
}

}  // namespace

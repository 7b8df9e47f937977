/*
 * Drives the model's selection through its public calls and reads the outcome back through
 * CurrentItem, which answers one item, a temporary group standing for several, or kNoBox. Most
 * tests start from a fresh ThreeBoxes, so ids and counters don't carry over between them. Later
 * tests follow the layout's change counter, the current project and layout as projects close, and
 * the item walk over a generated layout.
 */
#include <gtest/gtest.h>

#include "host/model/large_layout.h"
#include "model_fixture.h"

namespace host::model {
namespace {

using testing::OnSpread;
using testing::SmallLayout;

constexpr SpreadRef kSpread2{2, false};

// OnSpread takes top, left, bottom, right in points, so A and C share a left edge of 10 while B
// stands far to the right at 700.
struct ThreeBoxes : SmallLayout {
  BoxId a, b, c;
  ThreeBoxes() {
    a = Box(kSpread2, "A", OnSpread(10, 10, 50, 50))->id;
    b = Box(kSpread2, "B", OnSpread(100, 700, 150, 750))->id;
    c = Box(kSpread2, "C", OnSpread(200, 10, 250, 50))->id;
  }
};

TEST(Selection, SeveralItemsMakeAFreshTemporaryGroupInSelectionOrder) {
  ThreeBoxes f;
  // C comes before A although A was created first, so the members show selection order and not
  // stacking order.
  const BoxId first[] = {f.c, f.a};
  ASSERT_TRUE(f.model.Select(f.layout, first));
  const BoxId group = f.model.CurrentItem(f.layout);
  const Item* g = f.model.FindItem(group);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->kind, ItemKind::kSelection);
  EXPECT_EQ(g->members, (std::vector<BoxId>{f.c, f.a}));
  EXPECT_EQ(g->bounds, OnSpread(10, 10, 250, 50));
  // The temporary group lists its members without becoming their parent, so selecting an item
  // leaves its place in the layout's structure alone.
  EXPECT_EQ(f.model.FindItem(f.a)->parent, kNoBox);

  const BoxId second[] = {f.a, f.b};
  ASSERT_TRUE(f.model.Select(f.layout, second));
  EXPECT_NE(f.model.CurrentItem(f.layout), group);
  // Each of these selections gets its own group id and the previous one goes stale, so don't keep
  // a group id across a Select.
  EXPECT_FALSE(f.model.IsValid(group));
}

TEST(Selection, OneItemIsCurrentItself) {
  ThreeBoxes f;
  ASSERT_TRUE(f.model.SelectOne(f.b));
  EXPECT_EQ(f.model.CurrentItem(f.layout), f.b);
  f.model.ClearSelection(f.layout);
  EXPECT_EQ(f.model.CurrentItem(f.layout), kNoBox);
}

TEST(Selection, RefusedSelectionsChangeNothing) {
  ThreeBoxes f;
  ASSERT_TRUE(f.model.SelectOne(f.a));
  Project& other_project = f.model.NewProject("Other");
  const DocValue other = f.model.NewLayout(other_project.id, LayoutSettings{})->value;
  f.model.AddSpread(other, 1);
  BoxSpec spec;
  const BoxId foreign = f.model.AddBox(other, {1, false}, spec)->id;
  // All three lists begin with B, which is selectable, so a Select that applied items before
  // checking the rest would leave B behind instead of A.
  const BoxId mixed[] = {f.b, foreign};
  const BoxId twice[] = {f.b, f.b};
  const BoxId stale[] = {f.b, 999999};
  EXPECT_FALSE(f.model.Select(f.layout, mixed));
  EXPECT_FALSE(f.model.Select(f.layout, twice));
  EXPECT_FALSE(f.model.Select(f.layout, stale));
  EXPECT_EQ(f.model.CurrentItem(f.layout), f.a);
  EXPECT_EQ(f.model.FindLayout(f.layout)->selection, std::vector<BoxId>{f.a});
}

TEST(Selection, DeletingASelectedItemShrinksTheSelection) {
  ThreeBoxes f;
  const BoxId two[] = {f.a, f.b};
  ASSERT_TRUE(f.model.Select(f.layout, two));
  ASSERT_TRUE(f.model.DeleteItem(f.a));
  // With one item left, the current item is that item itself and not a group of one.
  EXPECT_EQ(f.model.CurrentItem(f.layout), f.b);
  ASSERT_TRUE(f.model.DeleteItem(f.b));
  EXPECT_EQ(f.model.CurrentItem(f.layout), kNoBox);
}

TEST(Selection, DeletingTheTemporaryGroupDeletesTheSelectedItems) {
  ThreeBoxes f;
  const BoxId two[] = {f.a, f.c};
  ASSERT_TRUE(f.model.Select(f.layout, two));
  ASSERT_TRUE(f.model.DeleteItem(f.model.CurrentItem(f.layout)));
  EXPECT_FALSE(f.model.IsValid(f.a));
  EXPECT_FALSE(f.model.IsValid(f.c));
  EXPECT_TRUE(f.model.IsValid(f.b));
  EXPECT_EQ(f.model.CurrentItem(f.layout), kNoBox);
}

TEST(Selection, ATableSelectedAsAnItemIsMarkedUntilTheSelectionMoves) {
  ThreeBoxes f;
  const BoxId table = f.model.AddTable(f.layout, kSpread2, OnSpread(300, 10, 340, 110), 2, 2, Content::kText)->id;
  ASSERT_TRUE(f.model.SelectTableAsItem(table));
  EXPECT_EQ(f.model.CurrentItem(f.layout), table);
  EXPECT_TRUE(f.model.TableOf(table)->selected_as_item);
  // Selecting a cell of the same table is enough to clear the table's mark.
  ASSERT_TRUE(f.model.SelectOne(f.model.CellAt(table, 1, 1)));
  EXPECT_FALSE(f.model.TableOf(table)->selected_as_item);
  EXPECT_FALSE(f.model.SelectTableAsItem(f.a));
}

TEST(Selection, ChangesMoveTheLayoutsCounter) {
  ThreeBoxes f;
  const Layout& layout = *f.model.FindLayout(f.layout);
  uint64_t last = layout.changes;
  // Compares the counter with the last one seen and then adopts it, so each call reports only what
  // happened since the previous call.
  auto moved = [&] {
    const bool m = layout.changes != last;
    last = layout.changes;
    return m;
  };
  // The comma operator runs the edit before moved(), and the extra parentheses keep the macro from
  // taking them as two arguments.
  EXPECT_TRUE((f.model.MoveItem(f.a, 1, 1), moved()));
  EXPECT_TRUE((f.model.SetText(f.a, u"new"), moved()));
  EXPECT_TRUE((f.model.SelectOne(f.b), moved()));
  EXPECT_TRUE((f.model.DeleteItem(f.c), moved()));
  EXPECT_FALSE((f.model.MoveItem(424242, 1, 1), moved()));
  const BoxId group = f.model.AddGroup(f.layout, kSpread2, "G")->id;
  EXPECT_TRUE(moved());
  EXPECT_FALSE(f.model.SetText(group, u"x"));
  EXPECT_FALSE(moved());
}

TEST(CurrentState, ClosingTheCurrentProjectMovesToAnotherOpenOne) {
  ThreeBoxes f;
  Project& second = f.model.NewProject("Second", "/tmp/second.json");
  const DocValue other = f.model.NewLayout(second.id, LayoutSettings{})->value;
  ASSERT_TRUE(f.model.SetCurrentLayout(other));
  EXPECT_EQ(f.model.current_project(), second.id);
  // The second project has a layout but no items, so closing it must leave the count exactly as it
  // was.
  const std::size_t before = f.model.ItemCount();
  ASSERT_TRUE(f.model.CloseProject(second.id));
  EXPECT_EQ(f.model.current_layout(), f.layout);
  EXPECT_EQ(f.model.ItemCount(), before);
  ASSERT_TRUE(f.model.CloseProject(f.model.current_project()));
  EXPECT_EQ(f.model.current_layout(), kNoLayout);
  EXPECT_EQ(f.model.current_project(), kNoProject);
  EXPECT_EQ(f.model.ItemCount(), 0u);
  EXPECT_FALSE(f.model.IsValid(f.a));
}

TEST(LargeLayout, HasThePagesAndItemsAskedFor) {
  Model model;
  const DocValue value = MakeLargeLayout(model, 1000, 5000);
  const Layout& layout = *model.FindLayout(value);
  EXPECT_EQ(layout.PageCount(), 1000);
  EXPECT_EQ(model.current_layout(), value);
  std::size_t walked = 0;
  std::size_t top_level = 0;
  for (const Spread& spread : layout.spreads) {
    EXPECT_LE(spread.page_count, 2);
    for (BoxId id = spread.first_item; id != kNoBox; id = model.NextItem(id)) {
      ++walked;
      const Item& item = *model.FindItem(id);
      if (item.parent == kNoBox) ++top_level;
      EXPECT_FALSE(model.PageOfItem(id).on_pasteboard());
    }
  }
  EXPECT_EQ(top_level, 5000u);
  // Shadows, members and cells would count here too, whereas top_level counts only items without a
  // parent.
  EXPECT_EQ(walked, model.ItemCount());
}

}  // namespace
}  // namespace host::model

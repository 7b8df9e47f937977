// Contract of the other XTensions' entries the selection status uses: the Table XTension over real tables,
// DropShadow and the reflow group.
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host_calls.h"
#include "sdk/byte_record.h"
#include "sdk/calls/other_xtensions.h"

namespace {

using namespace hostcalls;

// The Table XTension's calls are found in two steps: SetUp looks up its group by name in the
// opened project, and Entry then fetches a call from that group. A group of 0 means it was not
// found, and the assertion then keeps the test body from running.
class TableEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open(app, "status.json"));
    group = GroupOf(app, "XPTA");
    ASSERT_NE(group, 0u);
  }
  template <class Call>
  typename Call::Fn Entry() {
    return Fn<Call>(app, group);
  }
  host::HostApp app{host::HostProfile{}};
  uint32_t group = 0;
};

// Cells are addressed by column and then row, both from 0, so in this table of 2 by 2 column 1 is
// the last and column 2 is refused.
TEST_F(TableEntries, SizeCellsAndFlags) {
  const auto table = Item(app, "Plain");
  int16_t columns = 0;
  int16_t rows = 0;
  ASSERT_EQ(Entry<tablext::GetTableSize>()(table, &columns, &rows), 0);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 2);
  // 77 is a marker: a successful call must replace it, and the failing call further down must
  // leave it as it was.
  boxid cell = 77;
  ASSERT_EQ(Entry<tablext::GetCell>()(table, 1, 0, &cell), 0);
  EXPECT_EQ(cell, app.model().CellAt(table, 1, 0));
  boxid untouched = 77;
  EXPECT_NE(Entry<tablext::GetCell>()(table, 2, 0, &untouched), 0);
  EXPECT_EQ(untouched, 77);

  // 9 is neither answer, so a call that forgets to write the flag is noticed.
  uint8_t flag = 9;
  EXPECT_EQ(Entry<tablext::IsTableItem>()(table, &flag), 0);
  EXPECT_EQ(flag, 1);
  // The table itself does not count as being in a table; its cells do.
  EXPECT_EQ(Entry<tablext::IsInTable>()(table, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Entry<tablext::IsInTable>()(cell, &flag), 0);
  EXPECT_EQ(flag, 1);
  boxid of = 0;
  EXPECT_EQ(Entry<tablext::GetTableOfItem>()(cell, &of), 0);
  EXPECT_EQ(of, table);
  EXPECT_EQ(Entry<tablext::GetThirdFlag>()(Item(app, "Flagged"), &flag), 0);
  EXPECT_EQ(flag, 1);
}

// A row or column reference comes from an existing row or column and is passed on to the insert.
// InsertRows turns down a column's reference and leaves the 2 rows alone; with a row's reference
// it adds 2 and makes 4.
TEST_F(TableEntries, InsertTakesOnlyAReferenceOfItsOwnKind) {
  const auto table = Item(app, "Plain");
  int32_t rowRef = 0;
  int32_t columnRef = 0;
  ASSERT_EQ(Entry<tablext::GetRowReference>()(table, 1, &rowRef), 0);
  ASSERT_EQ(Entry<tablext::GetColumnReference>()(table, 1, &columnRef), 0);
  // The failed lookup is handed the same rowRef that the later insert uses, so that insert also
  // shows the reference was still good.
  EXPECT_NE(Entry<tablext::GetRowReference>()(table, 2, &rowRef), 0);
  EXPECT_NE(Entry<tablext::InsertRows>()(table, 1, 1, 2, columnRef, 1), 0);
  EXPECT_EQ(app.model().TableOf(table)->rows, 2);
  EXPECT_EQ(Entry<tablext::InsertRows>()(table, 1, 1, 2, rowRef, 1), 0);
  EXPECT_EQ(app.model().TableOf(table)->rows, 4);
  EXPECT_EQ(Entry<tablext::InsertColumns>()(table, 0, 0, 1, columnRef, 1), 0);
  EXPECT_EQ(app.model().TableOf(table)->columns, 3);
}

// DeleteSelection takes no range of its own: it removes whatever rows or columns the preceding
// select call marked.
TEST_F(TableEntries, SelectAndDeleteRowsOrColumns) {
  const auto table = Item(app, "Plain");
  // The file may bring a selection with it, so it is cleared first and the delete affects just the
  // column chosen here.
  ASSERT_EQ(Entry<tablext::ClearCellSelection>()(table, 0), 0);
  ASSERT_EQ(Entry<tablext::SelectColumns>()(table, 1, 1, 1), 0);
  uint8_t hilited = 0;
  EXPECT_EQ(Entry<tablext::IsCellHilited>()(app.model().CellAt(table, 1, 0), &hilited), 0);
  EXPECT_EQ(hilited, 1);
  ASSERT_EQ(Entry<tablext::DeleteSelection>()(table), 0);
  EXPECT_EQ(app.model().TableOf(table)->columns, 1);
  ASSERT_EQ(Entry<tablext::SelectRows>()(table, 0, 0, 1), 0);
  ASSERT_EQ(Entry<tablext::DeleteSelection>()(table), 0);
  EXPECT_EQ(app.model().TableOf(table)->rows, 1);
  // One row is left by now, so index 1 is out of range.
  EXPECT_NE(Entry<tablext::SelectRows>()(table, 1, 0, 1), 0);
}

TEST_F(TableEntries, TheSelectedCellsFillTheCallersBlock) {
  const auto table = Item(app, "AllText");
  // The block starts empty and the call resizes it: two selected cells at 8 bytes each make 16.
  // The caller owns the block and has to dispose of it at the end.
  XTHandle cells = host::NewMemoryBlock(0);
  int16_t count = -1;
  ASSERT_EQ(Entry<tablext::GetHilitedCells>()(table, &count, cells), 0);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(cells->bytes.size(), 16u);
  EXPECT_EQ(byterec::Load<int64_t>(cells->bytes.data(), 0), app.model().CellAt(table, 0, 0));
  EXPECT_EQ(byterec::Load<int64_t>(cells->bytes.data(), 8), app.model().CellAt(table, 1, 1));
  // With this flag on the table the host reports no cells although the selection is unchanged, and
  // the block must shrink to nothing instead of keeping the two old ids.
  app.model().TableOf(table)->report_no_hilited_cells = true;
  ASSERT_EQ(Entry<tablext::GetHilitedCells>()(table, &count, cells), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(cells->bytes.empty());
  EXPECT_NE(Entry<tablext::GetHilitedCells>()(table, &count, nullptr), 0);
  host::DisposeMemoryBlock(cells);
}

TEST(OtherXTensions, DropShadowAndReflow) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  auto shadow = Fn<dropshadowxt::IsShadowBox>(app, GroupOf(app, "QFAU"));
  const auto caster = Item(app, "Shadowed");
  uint8_t flag = 9;
  // The shadow is an item of its own, and it is the shadow's id that is recognised; the box
  // casting it answers 0.
  EXPECT_EQ(shadow(app.model().FindItem(caster)->shadow, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(shadow(caster, &flag), 0);
  EXPECT_EQ(flag, 0);

  auto reflow = Fn<dpreflowxt::IsReflowLayout>(app, GroupOf(app, "QDPC", 3));
  const auto& layouts = app.model().FindProject(app.model().current_project())->layouts;
  // The call takes a document value and not a layout index, so each layout is converted first. In
  // this file the second layout is the reflow one.
  EXPECT_EQ(reflow(host::DocValueOfLayout(layouts[1]), &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(reflow(host::DocValueOfLayout(layouts[0]), &flag), 0);
  EXPECT_EQ(flag, 0);
}

// Without the XTension both ways in fail: the lookup by name finds nothing and acquiring the group
// gives an error code.
TEST(OtherXTensions, AHostWithoutTheTableXTensionOffersNoTableEntries) {
  host::HostProfile profile;
  profile.without.insert("XPTA");
  host::HostApp app(profile);
  EXPECT_EQ(app.otherXTensions().find("XPTA"), nullptr);
  XTFuncGroupH handle = nullptr;
  EXPECT_NE(app.groups().acquire(0x60000100, nullptr, 0, &handle, nullptr), 0);
}

}  // namespace

// The hilited-cell test both lineages compile, run through the classic host-9 build.
#include <gtest/gtest.h>

#include "classic_host.h"
#include "common/TableCells.h"

namespace {

TEST(ClassicTableCells, ACellSelectedAnywhereIsFound) {
  classictest::ClassicHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto table = h.item("Plain");
  EXPECT_FALSE(IsCellHilitedState(table));
  ASSERT_TRUE(h.model().SetCellHilited(h.cell("Plain", 1, 1), true));
  EXPECT_TRUE(IsCellHilitedState(table));
  EXPECT_FALSE(IsCellHilitedState(h.item("Text"))) << "an item that is no table has no cells";
}

}  // namespace

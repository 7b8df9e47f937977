#include <gtest/gtest.h>

#include "model_fixture.h"

namespace host::model {
namespace {

using testing::OnSpread;
using testing::Pt;
using testing::SmallLayout;

struct PageCase {
  const char* what;
  int spread;
  fixedrect bounds;
  PageRecord expected;  // spread, place, +4, +6
};

// Pages are 612 × 792 pt; spread 2 holds pages 2 (left 0) and 3 (left 612).
const PageCase kPageCases[] = {
    {"centre on page 1", 1, OnSpread(10, 10, 100, 100), {1, 0, 1, 1}},
    {"left page of spread 2", 2, OnSpread(10, 10, 100, 100), {2, 0, 2, 2}},
    {"right page of spread 2", 2, OnSpread(10, 700, 100, 800), {2, 1, 3, 3}},
    {"straddling, centre on the right page", 2, OnSpread(10, 500, 100, 800), {2, 1, 3, 3}},
    {"centre on the line between the pages goes right", 2, OnSpread(10, 600, 100, 624), {2, 1, 3, 3}},
    {"centre on the last page's right edge", 2, OnSpread(10, 1214, 100, 1234), {2, 1, 3, 3}},
    {"centre on the page's top edge", 2, OnSpread(-10, 10, 10, 100), {2, 0, 2, 2}},
    {"left of the first page", 2, OnSpread(10, -60, 100, -10), {2, 0, 2, kPasteboardPage}},
    {"right of the last page", 2, OnSpread(10, 1230, 100, 1280), {2, 0, 2, kPasteboardPage}},
    {"above the pages", 2, OnSpread(-30, 700, -5, 800), {2, 0, 2, kPasteboardPage}},
    {"below the pages", 2, OnSpread(793, 10, 820, 100), {2, 0, 2, kPasteboardPage}},
    {"pasteboard of spread 1", 1, OnSpread(-30, 10, -5, 100), {1, 0, 1, kPasteboardPage}},
};

class PageOfItem : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageOfItem, FollowsTheCentreOfTheBounds) {
  SmallLayout f;
  const PageCase& c = GetParam();
  const BoxId id = f.Box({c.spread, false}, "X", c.bounds)->id;
  EXPECT_EQ(f.model.PageOfItem(id), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PageOfItem, ::testing::ValuesIn(kPageCases));

TEST(Pages, MasterItemsCountMasterPages) {
  SmallLayout f;
  // Masters 1 (one page) and 2 (two pages) are built in, so master 3's pages are master pages 4 and 5.
  const int master = f.model.AddMasterSpread(f.layout, 2, "A-Master");
  ASSERT_EQ(master, 3);
  const BoxId right = f.Box({master, true}, "R", OnSpread(10, 700, 100, 800))->id;
  const BoxId off = f.Box({master, true}, "O", OnSpread(-30, 10, -5, 100))->id;
  EXPECT_EQ(f.model.PageOfItem(right), (PageRecord{3, 1, 5, 5, true}));
  EXPECT_EQ(f.model.PageOfItem(off), (PageRecord{3, 0, 4, kPasteboardPage, true}));
  EXPECT_EQ(f.model.FindLayout(f.layout)->MasterCount(), 3);
  EXPECT_EQ(f.model.FirstItem(f.layout, {master, false}), kNoBox);
  EXPECT_EQ(f.model.FirstItem(f.layout, {master, true}), right);
}

TEST(Pages, PageNumDataNamesTheSpreadsFirstPage) {
  SmallLayout f;
  EXPECT_EQ(f.model.PageNumData(f.layout, 1), (PageRecord{1, 0, 1, 1}));
  EXPECT_EQ(f.model.PageNumData(f.layout, 2), (PageRecord{2, 0, 2, 2}));
  EXPECT_EQ(f.model.PageNumData(f.layout, 3), (PageRecord{2, 1, 2, 3}));
  EXPECT_EQ(f.model.PageNumData(f.layout, 4), PageRecord{});
  EXPECT_EQ(f.model.PageNumData(f.layout, 0), PageRecord{});
}

TEST(Pages, PagesLieSideBySideInsideThePasteboard) {
  SmallLayout f;
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 0), (fixedrect{Pt(36), Pt(72), Pt(36 + 792), Pt(72 + 612)}));
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 1),
            (fixedrect{Pt(36), Pt(72 + 612), Pt(36 + 792), Pt(72 + 1224)}));
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 2), fixedrect{});
  EXPECT_EQ(f.model.SpreadRect(f.layout, {2, false}), (fixedrect{0, 0, Pt(72 + 792), Pt(144 + 1224)}));
  EXPECT_EQ(f.model.FindLayout(f.layout)->spread_ruler_origin, (fixedpoint{Pt(36), Pt(72)}));
}

TEST(Pages, SpreadsAreRefusedBeyondThePageLimitOrTheFixedRange) {
  SmallLayout f;
  EXPECT_EQ(f.model.AddSpread(f.layout, 60), 0);  // 60 × 612 pt is beyond 32767 pt
  EXPECT_EQ(f.model.AddSpread(f.layout, 0), 0);
  EXPECT_EQ(f.model.FindLayout(f.layout)->PageCount(), 3);
  EXPECT_EQ(f.model.AddSpread(f.layout, 3), 3);
  EXPECT_EQ(f.model.PageNumData(f.layout, 6), (PageRecord{3, 2, 4, 6}));
  while (f.model.FindLayout(f.layout)->PageCount() < kMaxPages) ASSERT_NE(f.model.AddSpread(f.layout, 1), 0);
  EXPECT_EQ(f.model.AddSpread(f.layout, 1), 0);  // page numbers must stay below the pasteboard value
  EXPECT_EQ(f.model.FindLayout(f.layout)->PageCount(), kMaxPages);
}

TEST(Pages, CurrentPageStaysWithinTheLayout) {
  SmallLayout f;
  EXPECT_TRUE(f.model.SetCurrentPage(f.layout, 3));
  EXPECT_FALSE(f.model.SetCurrentPage(f.layout, 4));
  EXPECT_FALSE(f.model.SetCurrentPage(f.layout, 0));
  EXPECT_EQ(f.model.FindLayout(f.layout)->current_page, 3);
}

}  // namespace
}  // namespace host::model

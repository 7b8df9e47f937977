/*
 * Checks how a Model assigns items to pages and how page numbers, spreads and guides change as
 * pages are added and deleted. The tests start from SmallLayout, with page 1 on spread 1 and pages
 * 2 and 3 on spread 2; DeletePageLayout adds a third spread, items and guides. Most results are
 * PageRecords, compared whole. A page's place within its spread counts from 0, while spreads and
 * pages count from 1.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace host::model {
namespace {

using testing::OnSpread;
using testing::Pt;
using testing::SmallLayout;

// For an item on a page, the last two expected values are both that page's number. Off the pages,
// the place falls back to 0, the third value to the spread's first page and the fourth to
// kPasteboardPage.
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

// Only the centre counts. Bounds from 500 to 800 have their centre at 650, past the line at 612,
// so the item is on page 3 although it begins on page 2. A centre exactly on 612 goes right, and
// one on the outer edge at 1224 is still on page 3.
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
  // The centre at 750 is past 612, so this is the master's second page.
  const BoxId right = f.Box({master, true}, "R", OnSpread(10, 700, 100, 800))->id;
  const BoxId off = f.Box({master, true}, "O", OnSpread(-30, 10, -5, 100))->id;
  EXPECT_EQ(f.model.PageOfItem(right), (PageRecord{3, 1, 5, 5, true}));
  EXPECT_EQ(f.model.PageOfItem(off), (PageRecord{3, 0, 4, kPasteboardPage, true}));
  EXPECT_EQ(f.model.FindLayout(f.layout)->MasterCount(), 3);
  // The flag is part of a spread's identity: number 3 without it means layout spread 3, which
  // doesn't exist here, so the walk is empty.
  EXPECT_EQ(f.model.FirstItem(f.layout, {master, false}), kNoBox);
  EXPECT_EQ(f.model.FirstItem(f.layout, {master, true}), right);
}

TEST(Pages, PageNumDataNamesTheSpreadsFirstPage) {
  SmallLayout f;
  EXPECT_EQ(f.model.PageNumData(f.layout, 1), (PageRecord{1, 0, 1, 1}));
  EXPECT_EQ(f.model.PageNumData(f.layout, 2), (PageRecord{2, 0, 2, 2}));
  // Here the third value is the spread's first page, 2, and the fourth the page asked for.
  // PageOfItem gives 3 in both for an item on this page.
  EXPECT_EQ(f.model.PageNumData(f.layout, 3), (PageRecord{2, 1, 2, 3}));
  // Numbers outside 1 to 3 give a default record, not the nearest page.
  EXPECT_EQ(f.model.PageNumData(f.layout, 4), PageRecord{});
  EXPECT_EQ(f.model.PageNumData(f.layout, 0), PageRecord{});
}

TEST(Pages, PagesLieSideBySideInsideThePasteboard) {
  SmallLayout f;
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 0), (fixedrect{Pt(36), Pt(72), Pt(36 + 792), Pt(72 + 612)}));
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 1),
            (fixedrect{Pt(36), Pt(72 + 612), Pt(36 + 792), Pt(72 + 1224)}));
  // Places count from 0, so place 2 is past the end of a two-page spread and gives an empty
  // rectangle.
  EXPECT_EQ(f.model.PageRect(f.layout, {2, false}, 2), fixedrect{});
  // The pasteboard surrounds the pages on all sides: 792 + 2 × 36 = 864 pt high and 1224 + 2 × 72
  // = 1368 pt wide.
  EXPECT_EQ(f.model.SpreadRect(f.layout, {2, false}), (fixedrect{0, 0, Pt(72 + 792), Pt(144 + 1224)}));
  EXPECT_EQ(f.model.FindLayout(f.layout)->spread_ruler_origin, (fixedpoint{Pt(36), Pt(72)}));
}

TEST(Pages, SpreadsAreRefusedBeyondThePageLimitOrTheFixedRange) {
  SmallLayout f;
  EXPECT_EQ(f.model.AddSpread(f.layout, 60), 0);  // 60 × 612 pt is beyond 32767 pt
  EXPECT_EQ(f.model.AddSpread(f.layout, 0), 0);
  EXPECT_EQ(f.model.FindLayout(f.layout)->PageCount(), 3);
  // AddSpread returns the new spread's number, or 0 when it refuses. The refused calls above used
  // up no number, so this spread is 3 and holds pages 4 to 6.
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
  // The refused calls must not clamp or reset the page set before them.
  EXPECT_EQ(f.model.FindLayout(f.layout)->current_page, 3);
}


// Spread 1: page 1; spread 2: pages 2 and 3; a third spread of one page (page 4) is added by each test.
struct DeletePageLayout : SmallLayout {
  DeletePageLayout() {
    // The base constructor has already made spreads 1 and 2, so this adds spread 3 with page 4.
    model.AddSpread(layout, 1);
    Box({1, false}, "P1", OnSpread(10, 10, 100, 100));
    Box({2, false}, "P2", OnSpread(10, 10, 100, 100));
    Box({2, false}, "P3", OnSpread(10, 700, 100, 800));
    Box({2, false}, "Board", OnSpread(10, 1240, 100, 1300));  // pasteboard right of page 3
    Box({3, false}, "P4", OnSpread(10, 10, 100, 100));
    Layout& l = *model.FindLayout(layout);
    // A guide's number depends on its kind: page guides count pages, spread guides count spreads.
    // The 3 of the vertical guide below is therefore spread 3, not page 3.
    l.guides.AddAt(2, kGuideHorizontal, kGuideOfPage, Pt(50));
    l.guides.AddAt(3, kGuideHorizontal, kGuideOfPage, Pt(60));
    l.guides.AddAt(4, kGuideHorizontal, kGuideOfPage, Pt(70));
    l.guides.AddAt(3, kGuideVertical, kGuideOfSpread, Pt(80));
    l.current_page = 4;
  }
  int PageOf(const char* name) const { return model.PageOfItem(model.FindItemByName(layout, name)).page; }
  Fixed Left(const char* name) const { return model.FindItem(model.FindItemByName(layout, name))->bounds.left; }
  int Guides(int number, uint8_t direction, uint8_t kind) const {
    return model.FindLayout(layout)->guides.Count(number, direction, kind);
  }
};

TEST(DeletePage, APageOfASpreadTakesItsItemsAndShiftsTheRest) {
  DeletePageLayout f;
  const Fixed board_left = f.Left("Board");
  ASSERT_TRUE(f.model.DeletePage(f.layout, 2));
  const Layout& l = *f.model.FindLayout(f.layout);
  EXPECT_EQ(l.PageCount(), 3);
  EXPECT_EQ(l.SpreadCount(), 3);
  EXPECT_EQ(f.model.FindItemByName(f.layout, "P2"), kNoBox);
  EXPECT_EQ(f.PageOf("P3"), 2);  // moved onto the spread's remaining page
  // Board moves left with the page beside it. Its centre goes from 1270 to 658, still 46 pt right
  // of the last page, so it stays on the pasteboard.
  EXPECT_EQ(f.Left("Board"), board_left - Pt(612));
  EXPECT_EQ(f.PageOf("Board"), kPasteboardPage);
  EXPECT_EQ(f.PageOf("P4"), 3);
  EXPECT_EQ(f.model.PageNumData(f.layout, 3), (PageRecord{3, 0, 3, 3}));
  // Page 2's guide went; pages 3 and 4 became 2 and 3.
  EXPECT_EQ(f.Guides(2, kGuideHorizontal, kGuideOfPage), 1);
  EXPECT_EQ(f.Guides(3, kGuideHorizontal, kGuideOfPage), 1);
  EXPECT_EQ(f.Guides(4, kGuideHorizontal, kGuideOfPage), 0);
  // Spread 2 keeps one page, so the spreads aren't renumbered and this guide stays at 3.
  EXPECT_EQ(f.Guides(3, kGuideVertical, kGuideOfSpread), 1);
  // The current page stays the same sheet, which was number 4 and is now 3.
  EXPECT_EQ(l.current_page, 3);
}

TEST(DeletePage, TheOnlyPageOfASpreadTakesTheSpread) {
  DeletePageLayout f;
  ASSERT_TRUE(f.model.DeletePage(f.layout, 1));
  const Layout& l = *f.model.FindLayout(f.layout);
  EXPECT_EQ(l.PageCount(), 3);
  EXPECT_EQ(l.SpreadCount(), 2);
  EXPECT_EQ(f.model.FindItemByName(f.layout, "P1"), kNoBox);
  // P3 is still the second page of its spread, but the spread has become number 1 and the page
  // number 2.
  EXPECT_EQ(f.model.PageOfItem(f.model.FindItemByName(f.layout, "P3")), (PageRecord{1, 1, 2, 2}));
  EXPECT_EQ(f.model.PageOfItem(f.model.FindItemByName(f.layout, "P4")), (PageRecord{2, 0, 3, 3}));
  EXPECT_EQ(f.Walk({2, false}), (std::vector<std::string>{"P4"}));
  EXPECT_EQ(f.Guides(2, kGuideVertical, kGuideOfSpread), 1);  // spread 3's guide follows its spread
  EXPECT_EQ(f.Guides(1, kGuideHorizontal, kGuideOfPage), 1);
}

TEST(DeletePage, TheLastPageAndPagesOutOfRangeStay) {
  DeletePageLayout f;
  EXPECT_FALSE(f.model.DeletePage(f.layout, 0));
  EXPECT_FALSE(f.model.DeletePage(f.layout, 5));
  // Deleting from the back removes spread 3, then shrinks spread 2 to one page, then removes it.
  // The current page, 4 at the start, has to follow down to 1.
  ASSERT_TRUE(f.model.DeletePage(f.layout, 4));
  ASSERT_TRUE(f.model.DeletePage(f.layout, 3));
  ASSERT_TRUE(f.model.DeletePage(f.layout, 2));
  EXPECT_FALSE(f.model.DeletePage(f.layout, 1));
  EXPECT_EQ(f.model.FindLayout(f.layout)->PageCount(), 1);
  EXPECT_EQ(f.model.FindLayout(f.layout)->current_page, 1);
}

}  // namespace
}  // namespace host::model

// The classic legacy layout wrappers over the host-9 host: guide calls in their argument orders, the bounded
// reading of a guide list, and page and spread coordinates.
#include <gtest/gtest.h>

#include <cstring>

#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic_host.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::ClassicHost;

Fixed Pt(int v) { return IntToFixed(v); }

guidelinerec At(int points) {
  guidelinerec r;
  r.position = Pt(points);
  return r;
}

class LayoutWrappers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.open("document.json")); }  // spread 2 holds pages 2 and 3
  const host::model::GuideList& guides() { return h.model().CurrentLayout()->guides; }
  ClassicHost h;
};

TEST_F(LayoutWrappers, GuideCallsTakeTheClassicArgumentOrders) {
  const guidelinerec a = At(100), b = At(200), c = At(50);
  EXPECT_EQ(xtAddGuide(2, 1, &a, 0), 0);     // (direction, page, record, kind)
  EXPECT_EQ(xtAddGuide(0, 2, 1, &b, 0), 0);  // the form with an ignored leading word
  EXPECT_EQ(xtAddGuide(1, 2, &c, 1), 0);     // a vertical guide of spread 2
  EXPECT_EQ(guides().Count(1, 2, 0), 2);
  EXPECT_EQ(guides().Count(2, 1, 1), 1);
  EXPECT_EQ(xtCountGuides(2, 1, 0), 2);
  EXPECT_EQ(xtCountGuides(1, 2, 1), 1);
  EXPECT_EQ(xtCountGuides(1, 1, 0), 0);

  const guidelinerec moved = At(150);
  EXPECT_EQ(xtSetGuideByIndex(2, 1, 1, &moved, 0), 0);
  EXPECT_EQ(guides().Of(1, 2, 0)[1]->position(), Pt(150));
  EXPECT_EQ(xtDelGuideByIndex(2, 1, 0, 0), 0);
  EXPECT_EQ(guides().Of(1, 2, 0).size(), 1u);
  EXPECT_EQ(guides().Of(1, 2, 0)[0]->position(), Pt(150));
  EXPECT_NE(xtDelGuideByIndex(2, 1, 1, 0), 0) << "one guide is left";
}

TEST_F(LayoutWrappers, ListRecordsAreReadOnlyWithinTheHandle) {
  for (int p : {10, 20}) {
    const guidelinerec r = At(p);
    xtAddGuide(2, 1, &r, 0);
  }
  XTHandle list = XTCall<xtmemory::NewHandle>(0);
  ASSERT_EQ(xtGetAllGuides(0, 1, list), 0);
  EXPECT_EQ(GuideRecordsIn(list), 2);
  guidelinerec r;
  ASSERT_TRUE(GuideRecordAt(list, 1, &r));
  EXPECT_EQ(r.position, Pt(21));
  EXPECT_FALSE(GuideRecordAt(list, 2, &r));
  EXPECT_FALSE(GuideRecordAt(list, -1, &r));
  // A handle cut inside a record holds only the whole ones; one shorter than the header holds none.
  XTCall<xtmemory::SetHandleSize>(list, static_cast<int32_t>(sizeof(classicguidelisthdr) + sizeof r + 39));
  EXPECT_EQ(GuideRecordsIn(list), 1);
  XTCall<xtmemory::SetHandleSize>(list, 5);
  EXPECT_EQ(GuideRecordsIn(list), 0);
  EXPECT_FALSE(GuideRecordAt(list, 0, &r));
  EXPECT_EQ(GuideRecordsIn(nullptr), 0);
  XTCall<xtmemory::DisposeHandle>(list);
}

TEST_F(LayoutWrappers, PageAndSpreadCoordinatesOfTheCurrentPage) {
  ASSERT_TRUE(h.model().SetCurrentPage(h.model().current_layout(), 3));
  pagenumdata page;
  ASSERT_EQ(xtseq2page(3, &page), 0);
  EXPECT_EQ(page.spread, 2);
  EXPECT_EQ(page.page, 3);
  fixedrect r{0, 0, Pt(72), Pt(18)};
  ASSERT_EQ(pagefrect2sprd(&r, &page), 0);
  EXPECT_EQ(r, (fixedrect{Pt(36), Pt(72 + 612), Pt(36 + 72), Pt(72 + 612 + 18)}));
  ASSERT_EQ(sprdfrect2page(&r, &page), 0);
  EXPECT_EQ(r, (fixedrect{0, 0, Pt(72), Pt(18)}));
  EXPECT_EQ(xtget_slopwidth(), Pt(72));
  EXPECT_EQ(xtget_sloplength(), Pt(36));
  EXPECT_EQ(xtget_docpagewidth(), Pt(612));
  EXPECT_EQ(xtget_docpagelength(), Pt(792));
  EXPECT_TRUE(xtget_docshowguides());
  EXPECT_FALSE(xtget_showmaster());
}

}  // namespace

// Contract of the calls behind the classic legacy layout wrappers, and of the classic guide list layout.
#include <cstring>

#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host_calls.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/guides.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/legacy_layout.h"

namespace {

using namespace hostcalls;

Fixed Pt(int v) { return IntToFixed(v); }

// The k9 build is chosen because the guide list is expected in its classic form.
host::HostProfile Classic() {
  host::HostProfile p;
  p.version = HostVersion::k9;
  return p;
}

// Keeps the layout's two names, since some calls take its number and others its reference. Both
// are read once in SetUp, so they go on naming the first layout even if a test makes another one
// current.
class LegacyLayoutCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open(app_, "document.json"));  // spread 2 holds pages 2 and 3; pasteboard 72 × 36
    value_ = host::DocValueOfLayout(app_.model().current_layout());
    ref_ = host::RefOfLayout(app_.model().current_layout());
  }
  host::HostApp app_{Classic()};
  int32_t value_ = 0;
  DocRef ref_ = nullptr;
};

TEST_F(LegacyLayoutCalls, ClassicGuideListsAreCountsThenBareRecords) {
  auto add = Fn<xtguide::AddGuide>(app_);
  guidelinerec h1, v1, h2;
  h1.position = Pt(100);
  // Exactly four bytes are copied into the owner field, without a terminator. They are compared as
  // bytes later, so the result does not depend on the machine's byte order.
  std::memcpy(&h1.owner, "KTQR", 4);
  h1.threshold = Pt(2);
  v1.position = Pt(50);
  h2.position = Pt(200);
  h2.host[19] = 0x5A;  // the last of the host's bytes
  // The third argument is the direction, 2 for horizontal and 1 for vertical. The vertical guide
  // is added between the two horizontal ones, so finding it first in the list shows that the list
  // is grouped by direction; the horizontal ones keep the order they were added in.
  ASSERT_EQ(add(value_, 1, 2, 0, &h1), 0);
  ASSERT_EQ(add(value_, 1, 1, 0, &v1), 0);
  ASSERT_EQ(add(value_, 1, 2, 0, &h2), 0);

  XTHandle h = host::NewMemoryBlock(0);
  ASSERT_EQ(Fn<xtguide::GetAllGuides>(app_)(value_, 1, 0, h), 0);
  // The block starts empty and the call sizes it to the counts and three records, with no padding
  // or extra header between them.
  ASSERT_EQ(h->bytes.size(), sizeof(classicguidelisthdr) + 3 * sizeof(guidelinerec));
  classicguidelisthdr counts;
  std::memcpy(&counts, h->bytes.data(), sizeof counts);
  EXPECT_EQ(counts.vertical, 1);
  EXPECT_EQ(counts.horizontal, 2);
  guidelinerec r[3];
  std::memcpy(r, h->bytes.data() + sizeof counts, sizeof r);
  // Listed positions are 1 pt above those that were added: 50, 100 and 200 come back as 51, 101
  // and 201. The other fields, down to the last host byte, are unchanged.
  EXPECT_EQ(r[0].position, Pt(51)) << "vertical first, 1 pt above";
  EXPECT_EQ(r[1].position, Pt(101));
  EXPECT_EQ(std::memcmp(&r[1].owner, "KTQR", 4), 0);
  EXPECT_EQ(r[1].threshold, Pt(2));
  EXPECT_EQ(r[2].position, Pt(201));
  EXPECT_EQ(r[2].host[19], 0x5A);

  // A spread without guides is the header alone.
  ASSERT_EQ(Fn<xtguide::GetAllGuides>(app_)(value_, 2, 1, h), 0);
  EXPECT_EQ(h->bytes.size(), sizeof(classicguidelisthdr));
  host::DisposeMemoryBlock(h);
}

TEST_F(LegacyLayoutCalls, PageToSpreadIsTheInverseOfSpreadToPageOnEachPage) {
  pagenumdata third{2, 1, 2, 3};  // the right-hand page of spread 2
  fixedrect r{Pt(5), Pt(7), Pt(10), Pt(20)};
  ASSERT_EQ(Fn<xtspread::PageToSpreadRect>(app_)(value_, &third, &r), 0);
  // The page lies behind the pasteboard and the first page, so 36 is added vertically and 72 + 612
  // = 684 horizontally: top 5 becomes 41 and left 7 becomes 691.
  EXPECT_EQ(r, (fixedrect{Pt(36 + 5), Pt(72 + 612 + 7), Pt(36 + 10), Pt(72 + 612 + 20)}));
  // The way back takes no page argument, so page 3 is made current first to put the conversion on
  // the right spread. The rectangle must then return to its starting numbers.
  ASSERT_TRUE(app_.model().SetCurrentPage(app_.model().current_layout(), 3));
  ASSERT_EQ(Fn<xtspread::SpreadToPageRect>(app_)(value_, &r), 0);
  EXPECT_EQ(r, (fixedrect{Pt(5), Pt(7), Pt(10), Pt(20)}));

  pagenumdata none{0, 0, 0, 4};
  EXPECT_NE(Fn<xtspread::PageToSpreadRect>(app_)(value_, &none, &r), 0) << "the layout has three pages";
  Fixed slop = 0;
  // The two slop values are the pasteboard's width and length, the same 72 and 36 used in the sums
  // above.
  ASSERT_EQ(Fn<xtdocmeasure::GetSlopWidth>(app_)(value_, &slop), 0);
  EXPECT_EQ(slop, Pt(72));
  ASSERT_EQ(Fn<xtdocmeasure::GetSlopLength>(app_)(value_, &slop), 0);
  EXPECT_EQ(slop, Pt(36));
}

TEST_F(LegacyLayoutCalls, SetdocMakesTheWindowsDocumentCurrent) {
  const host::model::DocValue first = app_.model().current_layout();
  // 0 is not a valid window, as the refusals at the end show, so the call has to write a real
  // number before the later calls can succeed.
  int16_t window = 0;
  ASSERT_EQ(Fn<xtdoc::GetCurrentDocument>(app_)(&window), 0);
  Rect bounds;
  ASSERT_EQ(Fn<xtscreen::GetDocWindowRect>(app_)(window, &bounds), 0);
  EXPECT_GT(bounds.bottom, 0);
  EXPECT_GT(bounds.right, 0);
  // Another layout becomes current; the window named before brings its own back.
  for (const auto& id : app_.model().FindProject(app_.model().current_project())->layouts) {
    if (id != first) {
      ASSERT_TRUE(app_.model().SetCurrentLayout(id));
    }
  }
  ASSERT_NE(app_.model().current_layout(), first);
  EXPECT_EQ(Fn<xtdoc::SetCurrentDocument>(app_)(window), 0);
  EXPECT_EQ(app_.model().current_layout(), first);
  EXPECT_NE(Fn<xtdoc::SetCurrentDocument>(app_)(0), 0);
  EXPECT_NE(Fn<xtscreen::GetDocWindowRect>(app_)(0, &bounds), 0);
}

TEST_F(LegacyLayoutCalls, BaselineGridShownIsReadAndWritten) {
  // 9 is neither of the two answers, so reading 0 shows that the call really wrote the value.
  uint8_t shown = 9;
  ASSERT_EQ(Fn<xtprefs::GetShowBaselineGrid>(app_)(ref_, &shown), 0);
  EXPECT_EQ(shown, 0) << "off in a new layout";
  ASSERT_EQ(Fn<xtprefs::SetShowBaselineGrid>(app_)(ref_, 1), 0);
  ASSERT_EQ(Fn<xtprefs::GetShowBaselineGrid>(app_)(ref_, &shown), 0);
  EXPECT_EQ(shown, 1);
  // A null layout reference is refused with an error code.
  EXPECT_NE(Fn<xtprefs::GetShowBaselineGrid>(app_)(nullptr, &shown), 0);
}

}  // namespace

// Contract of the document calls: the three names of a document, units, spread ruler, display, pages, projects.
#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "host_calls.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/strings.h"

namespace {

using namespace hostcalls;

// The missing document is reported differently by each call: the id is -1, the value is 0 and the
// reference is an error with a null result.
TEST(DocumentCalls, WithoutADocumentEveryNameIsAnError) {
  host::HostApp app({});
  EXPECT_EQ(Fn<xtdoc::GetCurDocID>(app)(), -1);
  EXPECT_EQ(Fn<xtdoc::GetDocValue>(app)(-1), 0);
  // Starts as a non-null dummy so that the check for null proves the call clears its result when
  // it fails. The dummy is never dereferenced.
  DocRef ref = reinterpret_cast<DocRef>(0x1);
  EXPECT_NE(Fn<xtdoc::GetDocRef>(app)(0, &ref), 0);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(Fn<xtdoc::GetCurBox>(app)(nullptr), 0);
  int32_t project = 0;
  // Having no project is not an error here. The call answers 0 and reports -1 through its
  // argument, so a caller must look at the id as well.
  EXPECT_EQ(Fn<xtproject::GetCurProjectID>(app)(&project), 0);
  EXPECT_EQ(project, -1);
}

// Follows the chain a client uses: the current id gives the value, the value gives the reference,
// and the reference is what the box and page calls take.
TEST(DocumentCalls, IdValueAndReferenceNameTheSameLayoutAndAreNotInterchangeable) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  const int16_t id = Fn<xtdoc::GetCurDocID>(app)();
  ASSERT_GT(id, 0);
  const int32_t value = Fn<xtdoc::GetDocValue>(app)(id);
  ASSERT_NE(value, 0);
  EXPECT_NE(value, id);
  DocRef ref = nullptr;
  ASSERT_EQ(Fn<xtdoc::GetDocRef>(app)(value, &ref), 0);
  ASSERT_NE(ref, nullptr);
  DocRef byId = nullptr;
  // The id is a small number too and would be easy to pass by mistake. It is refused, not taken
  // for a value.
  EXPECT_NE(Fn<xtdoc::GetDocRef>(app)(id, &byId), 0);
  EXPECT_EQ(Fn<xtdoc::GetCurBox>(app)(ref), app.model().CurrentItem(app.model().current_layout()));
  int16_t page = 0;
  EXPECT_EQ(Fn<xtdoc::GetCurPage>(app)(ref, &page), 0);
  EXPECT_EQ(page, 1);
}

TEST(DocumentCalls, UnitsAreStoredWithinTheHostsCodes) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  const int32_t value = host::DocValueOfLayout(app.model().current_layout());
  auto set = Fn<xtprefs::SetDocHVMeasure>(app);
  auto get = Fn<xtprefs::GetDocHVMeasure>(app);
  uint8_t h = 0;
  uint8_t v = 0;
  // 11 is the highest code accepted, as 12 is refused below. The horizontal and vertical units are
  // stored separately.
  EXPECT_EQ(set(value, 11, 0), 0);
  EXPECT_EQ(get(value, &h, &v), 0);
  EXPECT_EQ(h, 11);
  EXPECT_EQ(v, 0);
  // One bad code is enough to refuse the pair, on either side. The 11 read back afterwards shows
  // that the valid 4 of the second attempt was not stored on its own.
  EXPECT_NE(set(value, 12, 4), 0);
  EXPECT_NE(set(value, 4, 255), 0);
  EXPECT_EQ(get(value, &h, &v), 0);
  EXPECT_EQ(h, 11);
  EXPECT_NE(set(0, 4, 4), 0);
}

TEST(DocumentCalls, RulerOriginsAndTheSpreadRulerComeFromTheLayout) {
  host::HostApp app({});
  // The page and spread origins get different numbers so that a mix-up of the two, or of their
  // axes, cannot go unnoticed.
  ASSERT_TRUE(OpenText(app, R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
    {"name": "L", "page": {"width": 600, "height": 800}, "spread_ruler": true,
     "ruler_origins": {"spread": [10, 20], "page": [3, 4]}, "spreads": [{"pages": 1}]}]})"));
  const int32_t value = host::DocValueOfLayout(app.model().current_layout());
  uint8_t on = 0;
  EXPECT_EQ(Fn<xtprefs::GetDocSpreadRuler>(app)(value, &on), 0);
  EXPECT_EQ(on, 1);
  // Spread origin in record coordinates: the default pasteboard is 72 pt beside and 36 pt above the pages.
  EXPECT_EQ(Fn<xtdoc::GetSpreadOrigin>(app)(value), (fixedpoint{IntToFixed(46), IntToFixed(92)}));
  // The page origin comes back exactly as the file gives it, while the spread origin has the
  // pasteboard added: 10 + 36 = 46 and 20 + 72 = 92.
  EXPECT_EQ(Fn<xtdoc::GetPageOrigin>(app)(value), (fixedpoint{IntToFixed(3), IntToFixed(4)}));
}

TEST(DocumentCalls, PageNumberRecordsOfEveryPage) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "walk.json"));
  DocRef ref = host::RefOfLayout(app.model().current_layout());
  auto get = Fn<xtpage::GetPageNumData>(app);
  pagenumdata r;
  ASSERT_EQ(get(ref, 1, 0, &r), 0);
  EXPECT_EQ((std::vector<int>{r.spread, r.place, r.pageAlt, r.page}), (std::vector<int>{1, 0, 1, 1}));
  // Spreads count from 1 but places within a spread from 0, so page 3 is the second page of spread
  // 2. The pageAlt field is 2 here, so it cannot stand in for the page number.
  ASSERT_EQ(get(ref, 3, 0, &r), 0);
  EXPECT_EQ((std::vector<int>{r.spread, r.place, r.pageAlt, r.page}), (std::vector<int>{2, 1, 2, 3}));
  // Filled with 7 to show that a failed call leaves the caller's record as it was.
  pagenumdata untouched{7, 7, 7, 7};
  EXPECT_NE(get(ref, 4, 0, &untouched), 0);
  EXPECT_EQ(untouched.page, 7);
}

TEST(DocumentCalls, NamesAreHostStringsTheCallerReleases) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  const int32_t value = host::DocValueOfLayout(app.model().current_layout());
  QXStringRef layout = Fn<xtproject::GetLayoutName>(app)(value);
  QXStringRef project = Fn<xtproject::GetProjectName>(app)(app.model().current_project());
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(project, nullptr);
  auto toPlatform = Fn<qxstring::ToPlatformString>(app, compgroup::kAccessorString);
  std::string text;
  EXPECT_EQ(toPlatform(layout, &text), 0);
  EXPECT_EQ(text, "Print");
  EXPECT_EQ(toPlatform(project, &text), 0);
  EXPECT_EQ(text, "Status fixture");
  // Converting to platform text makes no further host strings, so just the two names are alive
  // until they are released.
  EXPECT_EQ(app.liveObjects("string"), 2);
  auto release = Fn<qxstring::Release>(app, compgroup::kAccessorString);
  release(layout);
  release(project);
  EXPECT_EQ(app.liveObjects("string"), 0);
  // These calls return the string itself and have no error code, so an unknown layout or project
  // shows as null.
  EXPECT_EQ(Fn<xtproject::GetLayoutName>(app)(12345), nullptr);
  EXPECT_EQ(Fn<xtproject::GetProjectName>(app)(-1), nullptr);
}

TEST(DocumentCalls, ViewScaleAndMastersShown) {
  host::HostApp app({});
  ASSERT_TRUE(Open(app, "status.json"));
  DocRef ref = host::RefOfLayout(app.model().current_layout());
  auto set = Fn<xtdocdisplay::SetDocScale>(app);
  Fixed scale = 0;
  // Scales are Fixed, with 0x10000 as 1, so 0x18000 is 1.5 or 150 percent.
  EXPECT_EQ(set(ref, 0x18000, 4, nullptr), 0);
  EXPECT_EQ(Fn<xtdocdisplay::GetDocScale>(app)(ref, &scale), 0);
  EXPECT_EQ(scale, 0x18000);
  // Not all negative scales are errors: -1 is accepted as a special value, while -5 is refused.
  EXPECT_EQ(set(ref, -1, 4, nullptr), 0);
  EXPECT_NE(set(ref, -5, 4, nullptr), 0);
  uint8_t masters = 9;
  app.model().CurrentLayout()->show_masters = true;
  EXPECT_EQ(Fn<xtdocdisplay::GetShowMaster>(app)(ref, &masters), 0);
  EXPECT_EQ(masters, 1);
  EXPECT_NE(Fn<xtdocdisplay::GetShowMaster>(app)(nullptr, &masters), 0);
}

TEST(DocumentCalls, PassThroughAnswersItsArgument) {
  host::HostApp app({});
  // No document is open, so the answer can depend only on the argument. Even a negative number,
  // which looks like an error code, comes back unchanged.
  EXPECT_EQ(Fn<xtutility::PassDocResult>(app)(-39), -39);
  EXPECT_EQ(Fn<xtutility::PassItemResult>(app)(5), 5);
}

}  // namespace

// The classic paragraph calls over tests/data/layouts/text_formats.json in hosts 9 and 8: the H&J count and
// records, the baseline grid preferences, and the drop-cap, keep-lines and rule attributes written through 695.
#include <gtest/gtest.h>

#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "host/groups/text_handles.h"
#include "host/groups/undo_records.h"
#include "sdk/calls/paragraph_format.h"
#include "tests/host/groups/host_calls.h"

namespace {

using namespace hostcalls;

// Each test runs once per host version. SetUp must open the document first, because the text
// handle, the asset set and the document value are all derived from what was loaded.
class ParagraphFormatCalls : public testing::TestWithParam<HostVersion> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open(app, "text_formats.json"));
    story = Item(app, "Story");
    text = host::TextHandleOfBox(story);
    set = Fn<xtxas::GetProjectAssetSet>(app)(app.model().current_project());
    doc = host::DocValueOfLayout(app.model().current_layout());
  }
  // Reads attribute n over the characters from start to end. A failed call is reported as a test
  // failure and gives 0.
  int32_t Para(int16_t n, int32_t start, int32_t end) {
    int32_t v = 0;
    EXPECT_EQ(Fn<xtgetsettext::GetParaAttribute>(app)(text, start, end, n, &v, nullptr), 0);
    return v;
  }
  // Writes to characters 0 to 5, which lie in the first paragraph, so the second can serve as a
  // check that nothing spilled over.
  XTResult Set(int16_t n, int32_t value) {
    return Fn<xtgetsettext::SetParaAttribute>(app)(text, 0, 5, n, value, 0);
  }
  // With failCount the profile names the count call as failing, which has to be settled before a
  // HostApp is built from it.
  static host::HostProfile Profile(bool failCount = false) {
    host::HostProfile p;
    p.version = GetParam();
    if (failCount) p.failingCalls.insert("xthandj 722");
    return p;
  }

  // The profile depends on the test parameter, which gtest has already set when the fixture's
  // members are initialised.
  host::HostApp app{Profile()};
  host::model::BoxId story = 0;
  XTTextHandle text = nullptr;
  XTAssetSet set = nullptr;
  int32_t doc = 0;
};

// Sets are reached by index and then by id: index 1 gives the id, and the id gives the record. The
// record's name is a string the caller must release, which the live count at the end confirms.
TEST_P(ParagraphFormatCalls, HJSetsAreCountedAndNamedById) {
  EXPECT_EQ(Fn<xthandj::CountHJs>(app)(), 2) << "Standard and Tight";
  int32_t id = -1;
  ASSERT_EQ(Fn<xtxas::GetAssetId>(app)(set, assetkind::kHJs, 1, &id), 0);
  xthjrec r{};
  ASSERT_EQ(Fn<xtxas::GetHJRecord>(app)(set, id, &r), 0);
  EXPECT_EQ(r.id, id);
  ASSERT_NE(r.name, nullptr);
  EXPECT_EQ(r.name->text, u"Tight");
  host::ReleaseHostString(r.name);
  // The record still holds the pointer to the name released just above, so the failing call has to
  // reset it to null or the caller would be left with a dangling one.
  EXPECT_NE(Fn<xtxas::GetHJRecord>(app)(set, 999, &r), 0);
  EXPECT_EQ(r.name, nullptr) << "an unknown id gives no name";
  EXPECT_EQ(app.liveObjects("string"), 0);

  host::HostApp twice{Profile(true)};
  ASSERT_TRUE(Open(twice, "text_formats.json"));
  EXPECT_EQ(Fn<xthandj::CountHJs>(twice)(), 3) << "the failing count answers one more than the sets";
}

TEST_P(ParagraphFormatCalls, TheBaselineGridIsADocumentPreferenceWithoutUndo) {
  Fixed start = 0, increment = 0;
  ASSERT_EQ(Fn<xtprefs::GetBaselineGridStart>(app)(doc, &start), 0);
  ASSERT_EQ(Fn<xtprefs::GetBaselineGridIncrement>(app)(doc, &increment), 0);
  EXPECT_EQ(start, IntToFixed(36));
  EXPECT_EQ(increment, IntToFixed(12));
  EXPECT_EQ(Fn<xtprefs::SetBaselineGridStart>(app)(doc, IntToFixed(20)), 0);
  EXPECT_EQ(Fn<xtprefs::SetBaselineGridIncrement>(app)(doc, IntToFixed(14)), 0);
  const struct {
    bool start;
    // Each value lies just outside a limit: a raw -1 is 1/65536 of a point below zero, and
    // IntToFixed(1) - 1 is 65535, a hair under one point. The later reads show that 20 and 14
    // survived all four attempts.
    Fixed value;
  } refused[] = {{true, -1}, {true, IntToFixed(1001)}, {false, IntToFixed(1) - 1}, {false, IntToFixed(145)}};
  for (const auto& r : refused) {
    auto write = r.start ? Fn<xtprefs::SetBaselineGridStart>(app) : Fn<xtprefs::SetBaselineGridIncrement>(app);
    EXPECT_NE(write(doc, r.value), 0) << r.value;
  }
  Fn<xtprefs::GetBaselineGridStart>(app)(doc, &start);
  Fn<xtprefs::GetBaselineGridIncrement>(app)(doc, &increment);
  EXPECT_EQ(start, IntToFixed(20));
  EXPECT_EQ(increment, IntToFixed(14));
  // Two writes succeeded by now, and neither left an undo step.
  EXPECT_EQ(host::UndoStepCount(app.model()), 0);
  EXPECT_NE(Fn<xtprefs::GetBaselineGridStart>(app)(doc + 1, &start), 0) << "no such document";
}

// Every attribute the Paragraph and Rules panes write reads back as written; values the host cannot hold are
// refused and change nothing.
TEST_P(ParagraphFormatCalls, DropCapsKeepLinesAndRulesAreWritable) {
  const struct {
    int16_t n;
    int32_t value;
  } writes[] = {{1, 1},  {2, 1},  {4, 1},  {5, 1},          {6, 1},          {7, 1},      {8, 2},
                {9, 3},  {10, 1}, {11, 1}, {19, 4},         {20, 1},         {21, 3},     {22, 5},
                {32, IntToFixed(4)},       {33, 2},         {34, 6},         {35, fixed::kOne / 2},
                {36, IntToFixed(3)},       {37, IntToFixed(5)},              {38, IntToFixed(10)},
                {39, IntToFixed(2)},       {40, 1},         {41, 8},         {42, fixed::kOne / 4},
                {43, IntToFixed(7)},       {44, IntToFixed(9)},              {45, fixed::kOne / 2}};
  for (const auto& w : writes) {
    ASSERT_EQ(Set(w.n, w.value), 0) << w.n;
    // For attributes 1 to 11 just the low 16 bits are compared; for the others the mask is -1,
    // which keeps all 32.
    EXPECT_EQ(Para(w.n, 0, 5) & (w.n <= 11 ? 0xFFFF : -1), w.value) << w.n;
  }
  // Characters 25 to 26 are in the second paragraph, where attribute 19 is still 0 although the
  // first now has 4.
  EXPECT_EQ(Para(19, 25, 26), 0) << "the second paragraph keeps its own";
  const struct {
    int16_t n;
    int32_t value;
  } refused[] = {{8, 4}, {33, 5}, {40, -1}, {34, 99}, {35, fixed::kOne + 1}, {32, -1}, {19, 256}};
  for (const auto& r : refused) {
    // The earlier loop left these attributes with new values, 34 at 6 for instance, so the value
    // to compare with is read right before each refused write.
    const int32_t before = Para(r.n, 0, 5);
    EXPECT_NE(Set(r.n, r.value), 0) << r.n;
    EXPECT_EQ(Para(r.n, 0, 5), before) << r.n;
  }
}

// The host's name becomes the test suffix; gtest needs it to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, ParagraphFormatCalls, testing::Values(HostVersion::k9, HostVersion::k8),
                         [](const auto& info) { return std::string("host") + InfoFor(info.param).name; });

}  // namespace

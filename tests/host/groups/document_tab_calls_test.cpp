// Contract of the calls behind the Document tab: guides of pages and spreads, file references and the project's
// file, versions, renaming, page and spread counts, page size, the display switches (host 6's greek pictures among
// them) and the redraw flag.
#include <cstring>
#include <vector>

#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host_calls.h"
#include "sdk/calls/guides.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"

namespace {

using namespace hostcalls;

// Opens the same three-page document for each test and keeps its two names: value_ for the guide,
// count and size calls, ref_ for the display switches. The host version is fixed when app_ is
// built, so it is a constructor argument, and fixtures for older hosts derive from this one and
// pass their own.
class DocumentTabCalls : public ::testing::Test {
 protected:
  explicit DocumentTabCalls(HostVersion version = HostVersion::k2016) : app_(Profile(version)) {}
  // Static because the constructor needs it before app_ exists. The host 6 test also uses it to
  // build a second, later host.
  static host::HostProfile Profile(HostVersion version) {
    host::HostProfile p;
    p.version = version;
    return p;
  }
  void SetUp() override {
    ASSERT_TRUE(Open(app_, "document.json"));
    value_ = host::DocValueOfLayout(app_.model().current_layout());
    ASSERT_EQ(Fn<xtdoc::GetDocRef>(app_)(value_, &ref_), 0);
  }
  // Reads the model directly, so that tests can check what a call really stored without relying on
  // the matching getter. A layout must be open, since the pointer is not checked.
  host::model::Layout& layout() { return *app_.model().CurrentLayout(); }

  // The owner and threshold are the same for each record, so a test can tell whether they survive
  // storing no matter which guide it looks at.
  guidelinerec Record(Fixed position) {
    guidelinerec r;
    r.position = position;
    r.owner = 0x4B545152;
    r.threshold = IntToFixed(2);
    return r;
  }
  // The positions of a guide list, entry by entry.
  std::vector<Fixed> List(int16_t number, int16_t kind) {
    // The block starts empty and GetAllGuides gives it its size. An owner without guides leaves it
    // at 0 bytes, which gives an empty list.
    XTHandle h = host::NewMemoryBlock(0);
    EXPECT_EQ(Fn<xtguide::GetAllGuides>(app_)(value_, number, kind, h), 0);
    std::vector<Fixed> out;
    // The number of guides is not returned and has to come from the block's size, which must
    // therefore be a whole number of entries.
    EXPECT_EQ(h->bytes.size() % sizeof(guidelistentry), 0u);
    for (std::size_t i = 0; i + sizeof(guidelistentry) <= h->bytes.size(); i += sizeof(guidelistentry)) {
      guidelistentry e;
      // Copied out, since the block is a byte vector and an entry read in place might not be
      // aligned.
      std::memcpy(&e, h->bytes.data() + i, sizeof e);
      out.push_back(e.record.position);
    }
    host::DisposeMemoryBlock(h);
    return out;
  }
  int16_t Count(int16_t number, int16_t direction, int16_t kind) {
    // Starts at -1, which no count can be, so a call that answers 0 without writing is noticed.
    int16_t n = -1;
    EXPECT_EQ(Fn<xtguide::CountGuides>(app_)(value_, number, direction, kind, &n), 0);
    return n;
  }

  host::HostApp app_;
  int32_t value_ = 0;
  DocRef ref_ = nullptr;
};

TEST_F(DocumentTabCalls, GuideListsPutVerticalGuidesFirstAndReportOnePointAbove) {
  auto add = Fn<xtguide::AddGuide>(app_);
  // Added as horizontal, vertical, horizontal, so that the order of adding differs from the order
  // expected in the list.
  const guidelinerec h1 = Record(IntToFixed(100)), v1 = Record(IntToFixed(50)), h2 = Record(IntToFixed(200));
  ASSERT_EQ(add(value_, 1, 2, 0, &h1), 0);
  ASSERT_EQ(add(value_, 1, 1, 0, &v1), 0);
  ASSERT_EQ(add(value_, 1, 2, 0, &h2), 0);
  // Direction 1 is vertical and 2 horizontal; kind 0 means guides of a page and 1 guides of a
  // spread. Page 1 and spread 1 share the number 1, so the kind has to keep them apart.
  EXPECT_EQ(Count(1, 2, 0), 2);
  EXPECT_EQ(Count(1, 1, 0), 1);
  EXPECT_EQ(Count(1, 2, 1), 0);
  // The vertical guide at 50 leads although it was added second. Each position comes back one
  // point higher than it was written: 50 as 51, 100 as 101 and 200 as 201.
  EXPECT_EQ(List(1, 0), (std::vector<Fixed>{IntToFixed(51), IntToFixed(101), IntToFixed(201)}));
  EXPECT_TRUE(List(1, 1).empty());

  // The other fields come back as written.
  XTHandle h = host::NewMemoryBlock(0);
  ASSERT_EQ(Fn<xtguide::GetAllGuides>(app_)(value_, 1, 0, h), 0);
  guidelistentry e;
  std::memcpy(&e, h->bytes.data(), sizeof e);
  EXPECT_EQ(e.record.owner, 0x4B545152u);
  EXPECT_EQ(e.record.threshold, IntToFixed(2));
  EXPECT_NE(e.id, 0);
  host::DisposeMemoryBlock(h);
}

TEST_F(DocumentTabCalls, IndexesCountWithinOwnerAndDirection) {
  auto add = Fn<xtguide::AddGuide>(app_);
  // All three are horizontal guides of spread 2 and get the indexes 0, 1 and 2.
  for (int p : {10, 20, 30}) {
    const guidelinerec r = Record(IntToFixed(p));
    ASSERT_EQ(add(value_, 2, 2, 1, &r), 0);
  }
  const guidelinerec other = Record(IntToFixed(5));
  // A vertical guide on the same spread must not shift the indexes of the horizontal ones.
  ASSERT_EQ(add(value_, 2, 1, 1, &other), 0);
  auto del = Fn<xtguide::DelGuideByIndex>(app_);
  // The fourth argument is the index and the last the kind. Index 1 is the guide at 20, and
  // removing it moves the one at 30 down from index 2 to 1.
  EXPECT_EQ(del(value_, 2, 2, 1, 1), 0);
  EXPECT_NE(del(value_, 2, 2, 2, 1), 0) << "only two horizontal guides are left";
  const guidelinerec moved = Record(IntToFixed(40));
  // Index 1 now means the guide that was at 30, so that one goes to 40. With one point added on
  // reading, the list gives 6 for the vertical guide, then 11 and 41. A caller deleting several
  // guides by index must allow for this shift.
  EXPECT_EQ(Fn<xtguide::SetGuideByIndex>(app_)(value_, 2, 2, 1, 1, &moved), 0);
  EXPECT_EQ(List(2, 1), (std::vector<Fixed>{IntToFixed(6), IntToFixed(11), IntToFixed(41)}));
}

TEST_F(DocumentTabCalls, GuideCallsRefuseOwnersTheLayoutLacks) {
  const guidelinerec r = Record(IntToFixed(10));
  auto add = Fn<xtguide::AddGuide>(app_);
  // One argument is wrong in each call: page, spread, direction, kind and document in turn. The
  // rest stay valid so that each refusal has a single cause.
  EXPECT_NE(add(value_, 4, 2, 0, &r), 0) << "the layout has three pages";
  EXPECT_NE(add(value_, 3, 2, 1, &r), 0) << "and two spreads";
  EXPECT_NE(add(value_, 1, 3, 0, &r), 0);
  EXPECT_NE(add(value_, 1, 2, 2, &r), 0);
  EXPECT_NE(add(0, 1, 2, 0, &r), 0);
  int16_t n = 0;
  // Pages count from 1, so 0 is not an owner either.
  EXPECT_NE(Fn<xtguide::CountGuides>(app_)(value_, 0, 2, 0, &n), 0);
  EXPECT_NE(Fn<xtguide::GetAllGuides>(app_)(value_, 1, 0, nullptr), 0);
  // Checked in the model, because a refused call must not leave a guide behind under some other
  // owner.
  EXPECT_EQ(layout().guides.size(), 0u);
}

TEST_F(DocumentTabCalls, FileReferencesHoldTheProjectsFileAndAreCounted) {
  XTFileRef ref = nullptr;
  ASSERT_EQ(Fn<xtfile::NewFileRef>(app_)(&ref), 0);
  EXPECT_EQ(app_.liveObjects("file ref"), 1);
  // Starting at 9 makes sure that each 0 or 1 was written by the call.
  uint8_t hasFile = 9, saved = 9, readOnly = 9;
  const int32_t project = app_.model().current_project();
  // The caller makes the reference first and the call only fills it in. The same one serves for
  // both file arguments here.
  ASSERT_EQ(Fn<xtproject::GetProjectFile>(app_)(project, ref, ref, &hasFile, &saved, &readOnly), 0);
  EXPECT_EQ(hasFile, 1);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(readOnly, 0);
  QXStringRef path = nullptr;
  ASSERT_EQ(Fn<xtfile::GetFilePath>(app_)(ref, &path), 0);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(host::Utf16ToUtf8(path->text), app_.model().FindProject(project)->file_path);
  host::ReleaseHostString(path);
  // The path string is separate from the reference, so each needs its own release.
  EXPECT_EQ(Fn<xtfile::DisposeFileRef>(app_)(ref), 0);
  EXPECT_EQ(app_.liveObjects("file ref"), 0);
  EXPECT_NE(Fn<xtproject::GetProjectFile>(app_)(-1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(DocumentTabCalls, AProjectWithoutAFileHasAnEmptyPath) {
  host::model::Project& p = app_.model().NewProject("Unsaved");
  XTFileRef ref = nullptr;
  ASSERT_EQ(Fn<xtfile::NewFileRef>(app_)(&ref), 0);
  uint8_t hasFile = 9, saved = 9, readOnly = 9;
  // A missing file is not a failure: the call answers 0 and the flags say that there is no file
  // and nothing saved.
  ASSERT_EQ(Fn<xtproject::GetProjectFile>(app_)(p.id, ref, ref, &hasFile, &saved, &readOnly), 0);
  EXPECT_EQ(hasFile, 0);
  EXPECT_EQ(saved, 0);
  QXStringRef path = nullptr;
  ASSERT_EQ(Fn<xtfile::GetFilePath>(app_)(ref, &path), 0);
  // The path is an empty string object, not null, and still has to be released.
  EXPECT_TRUE(path->text.empty());
  host::ReleaseHostString(path);
  Fn<xtfile::DisposeFileRef>(app_)(ref);
}

TEST_F(DocumentTabCalls, RenamingRefusesEmptyNamesAndTheNamesOfOtherLayouts) {
  auto rename = Fn<xtproject::SetLayoutName>(app_);
  QXStringRef empty = host::MakeHostString(u"");
  QXStringRef taken = host::MakeHostString(u"Second");
  QXStringRef fresh = host::MakeHostString(u"Cover");
  EXPECT_NE(rename(value_, empty), 0);
  EXPECT_NE(rename(value_, taken), 0);
  // Both refusals must leave the old name in place.
  EXPECT_EQ(layout().name, "Main");
  EXPECT_EQ(rename(value_, fresh), 0);
  EXPECT_EQ(layout().name, "Cover");
  // Renaming does not take over the string, accepted or not, so the caller releases all three.
  for (QXStringRef s : {empty, taken, fresh}) host::ReleaseHostString(s);
}

TEST_F(DocumentTabCalls, CountsSizesAndVersions) {
  int16_t pages = 0, spreads = 0;
  EXPECT_EQ(Fn<xtpage::CountPages>(app_)(value_, &pages), 0);
  EXPECT_EQ(Fn<xtspread::CountSpreads>(app_)(value_, &spreads), 0);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(spreads, 2);
  Fixed width = 0, height = 0;
  EXPECT_EQ(Fn<xtdocmeasure::GetPageWidth>(app_)(value_, &width), 0);
  EXPECT_EQ(Fn<xtdocmeasure::GetPageHeight>(app_)(value_, &height), 0);
  // Sizes are Fixed points: 612 by 792 is a US Letter page.
  EXPECT_EQ(width, IntToFixed(612));
  EXPECT_EQ(height, IntToFixed(792));
  int16_t project = 0, created = 0;
  EXPECT_EQ(Fn<xtproject::GetProjectVersion>(app_)(app_.model().current_project(), &project), 0);
  EXPECT_EQ(Fn<xttext::GetLayoutCreationVersion>(app_)(value_, &created), 0);
  // The two versions are numbered on different scales and cannot be compared with each other. The
  // host 10 test below expects other values for the same document, so both depend on the running
  // host.
  EXPECT_EQ(project, 76);
  EXPECT_EQ(created, 0xC00);
  EXPECT_NE(Fn<xtpage::CountPages>(app_)(0, &pages), 0);
}

TEST_F(DocumentTabCalls, SwitchesAreKeptPerLayoutAndEveryRedrawFlagWriteCounts) {
  uint8_t on = 9;
  EXPECT_EQ(Fn<xtprefs::GetShowGuides>(app_)(ref_, &on), 0);
  // Guides are shown when the document opens, so switching them off below is a real change.
  EXPECT_EQ(on, 1);
  EXPECT_EQ(Fn<xtprefs::SetShowGuides>(app_)(ref_, 0), 0);
  EXPECT_EQ(Fn<xtprefs::SetTrimView>(app_)(ref_, 1), 0);
  EXPECT_EQ(Fn<xtdocdisplay::SetShowInvisibles>(app_)(ref_, 1), 0);
  // The setters are checked in the model first and through their getters afterwards, so that an
  // error shared by a setter and its getter cannot hide.
  EXPECT_FALSE(layout().display.guides_shown);
  EXPECT_TRUE(layout().display.trim_view);
  EXPECT_TRUE(layout().display.invisibles_shown);
  EXPECT_EQ(Fn<xtprefs::GetTrimView>(app_)(ref_, &on), 0);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(Fn<xtdocdisplay::GetShowInvisibles>(app_)(ref_, &on), 0);
  EXPECT_EQ(on, 1);

  auto setFlag = Fn<xtdocdisplay::SetRedrawFlag>(app_);
  EXPECT_EQ(setFlag(ref_, 1), 0);
  EXPECT_EQ(setFlag(ref_, 0), 0);
  // The flag ends at 0, where it may well have started, so only the counter shows that it was
  // written at all. Both writes count, whichever value they set.
  EXPECT_EQ(layout().display.redraws, 2u);
  EXPECT_FALSE(layout().display.redraw_flag);
  EXPECT_NE(setFlag(nullptr, 1), 0);
}

// Runs on the same document with the host version changed, so a difference in the answers comes
// from the version.
class DocumentTabCallsHost10 : public DocumentTabCalls {
 protected:
  DocumentTabCallsHost10() : DocumentTabCalls(HostVersion::k10) {}
};

TEST_F(DocumentTabCallsHost10, VersionsAreThoseOfHost10) {
  int16_t project = 0, created = 0;
  EXPECT_EQ(Fn<xtproject::GetProjectVersion>(app_)(app_.model().current_project(), &project), 0);
  EXPECT_EQ(Fn<xttext::GetLayoutCreationVersion>(app_)(value_, &created), 0);
  EXPECT_EQ(project, 74);
  EXPECT_EQ(created, 0xA00);
}

// Host 6 keeps greek pictures apart from guides shown, under a pair no later host offers.
class DocumentTabCallsHost6 : public DocumentTabCalls {
 protected:
  DocumentTabCallsHost6() : DocumentTabCalls(HostVersion::k6) {}
};

TEST_F(DocumentTabCallsHost6, GreekPicturesAreTheirOwnSwitch) {
  uint8_t on = 9;
  // This pair takes no document argument, although the value ends up in the current layout's
  // display settings, as the check in the model below shows.
  EXPECT_EQ(Fn<xtprefs::GetGreekPictures>(app_)(&on), 0);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(Fn<xtprefs::SetGreekPictures>(app_)(1), 0);
  EXPECT_EQ(Fn<xtprefs::GetGreekPictures>(app_)(&on), 0);
  EXPECT_EQ(on, 1);
  // Tried in both directions: turning greek pictures on leaves the guides shown, and hiding the
  // guides leaves greek pictures on.
  EXPECT_TRUE(layout().display.guides_shown);
  EXPECT_EQ(Fn<xtprefs::SetShowGuides>(app_)(ref_, 0), 0);
  EXPECT_TRUE(layout().display.greek_pictures);

  // A separate host is needed because the version cannot be changed once the host is built.
  host::HostApp later(Profile(HostVersion::k7));
  XTFuncGroupH handle = nullptr;
  const int32_t number = xtprefs::GetGreekPictures::kNumber;
  // Asks for the call's number directly, because a later host must already refuse it when the
  // group is acquired, before anything could be called.
  EXPECT_NE(later.groups().acquire(StandardGroupId(GroupSlot::xtprefs), &number, 1, &handle, nullptr), 0);
}

}  // namespace

namespace {

using namespace hostcalls;

// Puts the given JSON array, unchecked, into the second spread. Spread 1 holds page 1 and spread 2
// holds pages 2 and 3, so a page number counted within the spread differs from the number in the
// layout.
std::string GuidesLayout(const std::string& guides) {
  return R"({"format": "tallisk-layout", "version": 1, "project": "G", "layouts": [{"name": "L",
    "page": {"width": 600, "height": 800}, "pasteboard": {"width": 72, "length": 36},
    "spreads": [{"pages": 1}, {"pages": 2, "guides": )" +
         guides + "}]}]}";
}

TEST(LayoutFileGuides, AreAddedToTheirPageOrSpreadAndListedWhereTheFileSays) {
  host::HostApp app({});
  ASSERT_TRUE(OpenText(app, GuidesLayout(R"([{"horizontal": 72, "page": 2}, {"vertical": 36, "page": 2},
                                             {"vertical": 700}])")));
  const host::model::Layout& layout = *app.model().CurrentLayout();
  ASSERT_EQ(layout.guides.size(), 3u);
  // The file counts pages within the spread while the model counts them through the layout, so
  // page 2 of the second spread is looked up as 3.
  const auto h = layout.guides.Of(3, host::model::kGuideHorizontal, host::model::kGuideOfPage);
  ASSERT_EQ(h.size(), 1u);
  // Positions in the model include the pasteboard: 36 pt above the pages plus the file's 72 give
  // 108.
  EXPECT_EQ(h[0]->position(), IntToFixed(36 + 72));
  const auto v = layout.guides.Of(3, host::model::kGuideVertical, host::model::kGuideOfPage);
  ASSERT_EQ(v.size(), 1u);
  // Pasteboard, first page and the file's own value add up to 708.
  EXPECT_EQ(v[0]->position(), IntToFixed(72 + 600 + 36)) << "page 2 of the spread starts 600 pt in";
  // The third guide names no page, so it belongs to the spread and is counted under the spread's
  // number, 2.
  EXPECT_EQ(layout.guides.Count(2, host::model::kGuideVertical, host::model::kGuideOfSpread), 1);
}

// The message is a fragment to look for, not the full text, so the wording around it may change.
// For a page the spread lacks, it is the path of the faulty entry, counted from 0.
struct BadGuide {
  const char* guides;
  const char* message;
};
class LayoutFileBadGuides : public ::testing::TestWithParam<BadGuide> {};
INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutFileBadGuides,
    ::testing::Values(BadGuide{R"([{"horizontal": 1, "vertical": 2}])", "exactly one"},
                      BadGuide{R"([{"page": 1}])", "exactly one"},
                      BadGuide{R"([{"horizontal": 10, "page": 3}])", "layouts[0].spreads[1].guides[0].page"},
                      BadGuide{R"([{"horizontal": "top"}])", "expected a number"},
                      BadGuide{R"([{"horizontal": 10, "kind": "x"}])", "kind"}));
TEST_P(LayoutFileBadGuides, AreRefusedWithTheirPlace) {
  host::HostApp app({});
  // Calls the loader itself, since the test needs its message and not just success or failure.
  const auto r = host::io::LoadLayoutText(GuidesLayout(GetParam().guides), "inline.json", app.model());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(GetParam().message), std::string::npos) << r.message;
  // A refused file must not leave a current layout behind, even though the fault lies deep in its
  // second spread.
  EXPECT_EQ(app.model().CurrentLayout(), nullptr);
}

}  // namespace

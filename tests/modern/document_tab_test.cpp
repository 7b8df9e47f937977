// The Document tab: the layout's facts, the units and their lock, the view scale, the switches, the guides and their
// deletion, renaming the layout, and the texts of versions and sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/groups/doc_refs.h"
#include "modern/DocumentFacts.h"
#include "modern/TalliskDocument.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/cocoa/FileMetadata.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TextField.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::Button;
using platform::cocoa::PopUpButton;
using platform::cocoa::PropertyValue;
using platform::cocoa::Slider;
using platform::cocoa::TextField;
using platform::cocoa::View;

// The tab's index as shownTab() reports it.
constexpr int kDocumentTab = 3;

// Shared by the two version suites. The code is signed because negative values are cases of their
// own: -1 means mixed versions in one table and is unknown territory for the other.
struct VersionCase {
  int16_t code;
  const char* text;
};

class ProjectVersion : public ::testing::TestWithParam<VersionCase> {};
// An exact lookup: 68 and 76 have names, while 67 and 77, the codes next to them, read Unknown
// instead of taking the nearest name.
INSTANTIATE_TEST_SUITE_P(Codes, ProjectVersion,
                         ::testing::Values(VersionCase{76, "2016"}, VersionCase{75, "2015"}, VersionCase{74, "10.5"},
                                           VersionCase{68, "7.0"}, VersionCase{-1, "Mixed layout versions"},
                                           VersionCase{77, "Unknown"}, VersionCase{67, "Unknown"}));
TEST_P(ProjectVersion, ReadsAsTheTableSays) { EXPECT_EQ(ProjectVersionText(GetParam().code), GetParam().text); }

class CreationVersion : public ::testing::TestWithParam<VersionCase> {};
// Here each name covers a range from its threshold up: 0xBFF is one below 0xC00 and so reads 2015,
// and 0x9FF reads 9.x. Everything below 0x700, negative codes included, is Unknown.
INSTANTIATE_TEST_SUITE_P(Thresholds, CreationVersion,
                         ::testing::Values(VersionCase{0xC00, "2016"}, VersionCase{0xBFF, "2015"},
                                           VersionCase{0xB00, "2015"}, VersionCase{0xA00, "10.x"},
                                           VersionCase{0x9FF, "9.x"}, VersionCase{0x800, "8.x"},
                                           VersionCase{0x700, "7.x"}, VersionCase{0x6FF, "Unknown"},
                                           VersionCase{-5, "Unknown"}));
TEST_P(CreationVersion, ReadsByThresholds) { EXPECT_EQ(LayoutCreationVersionText(GetParam().code), GetParam().text); }

struct SizeCase {
  int64_t bytes;
  const char* text;
};
class DocumentFileSize : public ::testing::TestWithParam<SizeCase> {};
INSTANTIATE_TEST_SUITE_P(Thresholds, DocumentFileSize,
                         ::testing::Values(SizeCase{0, "0 bytes"}, SizeCase{1022, "1022 bytes"},
                                           SizeCase{1023, "1.0 KB"}, SizeCase{5939, "5.8 KB"},
                                           SizeCase{1022 * 1024 + 1023, "1023.0 KB"},
                                           SizeCase{int64_t{1023} * 1024 + 1, "1.0 MB"},
                                           SizeCase{int64_t{3} << 30, "3.0 GB"},
                                           SizeCase{int64_t{5000} << 30, "5000.0 GB"}));
TEST_P(DocumentFileSize, UsesADecimalPoint) {
  EXPECT_EQ(TalliskDocument::stringFromFileSize(GetParam().bytes), GetParam().text);
}

// The pull-downs' items and the host's unit codes, item by item both ways, so a swapped pair shows.
TEST(DocumentUnits, ItemsAndCodesAreTheTables) {
  // The index is the item's place in the pull-down and the value is the host's code, so item 5,
  // centimetres, has code 7. The order of the items is not the order of the codes.
  const int codes[] = {0, 5, 3, 4, 1, 7, 6, 10};  // inches, decimal inches, picas, points, mm, cm, ciceros, agates
  ASSERT_EQ(kUnitItemCount, 8);
  for (int item = 0; item < kUnitItemCount; ++item) {
    EXPECT_EQ(UnitCodeOfItem(item), codes[item]) << item;
    EXPECT_EQ(UnitItemOfCode(static_cast<uint8_t>(codes[item])), item) << item;
  }
  // Codes in the gaps and past the last entry have no item and must give an empty optional, not a
  // default item.
  for (uint8_t code : {2, 8, 9, 11}) EXPECT_FALSE(UnitItemOfCode(code).has_value()) << int{code};
}

TEST(DocumentDates, AMissingDateReadsUnknown) {
  EXPECT_EQ(TalliskDocument::formattedDateString(std::nullopt), "Unknown");
  // Zero is a real date, the start of 1970, and must not be taken for a missing one. The text
  // holds midnight only when formatted in UTC, and a narrow no-break space (U+202F), not a plain
  // blank, stands before AM.
  EXPECT_EQ(TalliskDocument::formattedDateString(0.0), "January 1, 1970 at 12:00\u202FAM");
}

// A host on tests/data/layouts/document.json with the palette on the Document tab.
class DocumentTab : public ::testing::Test {
 protected:
  // The version is a parameter so that a derived fixture can run the same set-up in another host.
  // Launching waits for SetUp, where a fatal assertion can stop the test.
  explicit DocumentTab(HostVersion version = HostVersion::k2016) : h_(Options(version)) {}
  static PaletteOptions Options(HostVersion version) {
    PaletteOptions o;
    o.version = version;
    o.layout = "document.json";
    return o;
  }
  // The tick after clearing the selection brings the palette up to date before any test reads a
  // control. If another tab is showing, the assertion stops the test here.
  void SetUp() override {
    h_.launch();
    h_.selectNothing();
    h_.tick();
    ASSERT_EQ(h_.shownTab(), kDocumentTab);
  }
  // The Document tab's control: outlets such as "sizeTextField" repeat on other tabs.
  template <class T>
  T* c(const std::string& outlet) {
    // Looks inside the Document panel first, so a repeated outlet name finds this tab's control,
    // then in the whole palette for outlets that lie outside the panel.
    auto* panel = h_.control<View>("documentPanelBackgroundView");
    T* control = panel != nullptr ? panel->find<T>(outlet) : nullptr;
    if (control == nullptr) control = h_.control<T>(outlet);
    // A fatal assertion cannot be used in a function that returns a value, so a missing outlet is
    // recorded as a failure and the caller still receives a null pointer.
    EXPECT_NE(control, nullptr) << outlet;
    return control;
  }
  std::string text(const std::string& outlet) { return c<TextField>(outlet)->stringValue(); }
  bool shown(const std::string& outlet) { return c<View>(outlet)->isEffectivelyVisible(); }
  // Looks up the current layout anew at each call, so it follows a change of layout. There must be
  // a current layout, as the result is dereferenced unchecked.
  host::model::Layout& layout() { return *h_.app().model().CurrentLayout(); }
  host::model::Project& project() { return *h_.app().model().FindProject(h_.app().model().current_project()); }
  // The points count from the page's edge, while guides are stored from the pasteboard's, so the
  // slop is added: a horizontal guide at 72 is stored at slop_length + 72 and listed as 72 pt. The
  // number is a page or a spread, depending on the kind.
  void addGuide(int number, uint8_t direction, uint8_t kind, int points) {
    const Fixed origin = direction == host::model::kGuideHorizontal ? layout().slop_length : layout().slop_width;
    layout().guides.AddAt(number, direction, kind, FixAdd(origin, IntToFixed(points)));
  }
  // Shows a separator as three dashes, so a whole menu can be compared with one list of strings.
  std::vector<std::string> rows(const std::string& outlet) {
    std::vector<std::string> out;
    for (const auto& item : c<PopUpButton>(outlet)->items()) out.push_back(item.separator ? "---" : item.title);
    return out;
  }

  PaletteHost h_;
};

TEST_F(DocumentTab, ShowsTheLayoutsFacts) {
  EXPECT_EQ(text("projectNameTextField"), "Document facts");
  EXPECT_EQ(text("layoutNameTextField"), "Main");
  EXPECT_EQ(text("pagesTextField"), "3");
  EXPECT_EQ(text("spreadsTextField"), "2");
  EXPECT_EQ(text("pageWidthTextField"), "612 pt");
  EXPECT_EQ(text("pageHeightTextField"), "792 pt");
  EXPECT_EQ(text("projectVersionTextField"), "2016");
  EXPECT_EQ(text("createdVersionTextField"), "2016");
  EXPECT_EQ(text("currentViewTextField"), "100%");
  EXPECT_EQ(c<Slider>("viewSlider")->intValue(), 100);
  EXPECT_EQ(c<Slider>("viewSlider")->minValue(), 10);
  EXPECT_EQ(c<Slider>("viewSlider")->maxValue(), 1000);
  EXPECT_EQ(c<PopUpButton>("horUnitsPopUp")->titleOfSelectedItem(), "Points");
  EXPECT_TRUE(c<Button>("guidesButton")->isOn());
  EXPECT_FALSE(c<Button>("trimViewButton")->isOn());
  EXPECT_TRUE(shown("projectPathControl"));
  EXPECT_FALSE(shown("unsavedProjectMessage"));
  EXPECT_FALSE(shown("noDocumentTextField"));
  EXPECT_EQ(c<platform::cocoa::PathControl>("projectPathControl")->path(), project().file_path);
}

TEST_F(DocumentTab, FileFactsComeFromTheFilesMetadata) {
  platform::cocoa::FileFacts facts;
  facts.creationDate = 0;
  // 365 days of 86400 seconds after the start of 1970, which is no leap year, is 1 January 1971.
  facts.contentChangeDate = 86400 * 365;
  facts.size = 5939;
  platform::cocoa::FileMetadata::setSimulatedFacts(project().file_path, facts);
  // The palette reads the file's facts on a tick, so the simulated ones do not show before it.
  h_.tick();
  EXPECT_EQ(text("creationDateTextField"), "January 1, 1970 at 12:00\u202FAM");
  EXPECT_EQ(text("modifiedDateTextField"), "January 1, 1971 at 12:00\u202FAM");
  EXPECT_EQ(text("sizeTextField"), "5.8 KB");
}

TEST_F(DocumentTab, AFixedFileDateIsEveryFilesDate) {
  // One day in seconds, hence 2 January 1970 for both dates. The setting replaces only the dates;
  // the size is still that of the real file, which is why the expected text is computed from it.
  palettetest::ScopedEnv date("TALLISK_FILE_DATE", std::string("86400"));
  h_.tick();
  EXPECT_EQ(text("creationDateTextField"), "January 2, 1970 at 12:00\u202FAM");
  EXPECT_EQ(text("modifiedDateTextField"), "January 2, 1970 at 12:00\u202FAM");
  EXPECT_EQ(text("sizeTextField"),
            TalliskDocument::stringFromFileSize(static_cast<int64_t>(std::filesystem::file_size(
                std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data/layouts/document.json"))));
}

TEST_F(DocumentTab, AFileTheMetadataDoesNotKnowShowsUnknownDatesAndNoSize) {
  // The project still has a path, only no file behind it. The dates then read Unknown and the
  // button to show the file stays, unlike a project that was never saved, where the dates are
  // dashes and the button is hidden.
  project().file_path = "/nonexistent/tallisk/document.json";
  h_.tick();
  EXPECT_EQ(text("creationDateTextField"), "Unknown");
  EXPECT_EQ(text("modifiedDateTextField"), "Unknown");
  EXPECT_EQ(text("sizeTextField"), "-");
  EXPECT_TRUE(shown("showInFinderButton"));
}

TEST_F(DocumentTab, ANeverSavedProjectHidesItsPathAndShowsDashes) {
  project().file_path.clear();
  project().saved = false;
  h_.tick();
  EXPECT_TRUE(shown("unsavedProjectMessage"));
  EXPECT_FALSE(shown("projectPathControl"));
  EXPECT_FALSE(shown("showInFinderButton"));
  for (const char* outlet : {"creationDateTextField", "modifiedDateTextField", "sizeTextField"}) {
    EXPECT_EQ(text(outlet), "-") << outlet;
  }
}

// Does not use the DocumentTab fixture, because that always opens document.json. An empty layout
// name starts the palette without a layout.
TEST(DocumentTabNoLayout, ShowsOnlyTheNoDocumentMessage) {
  PaletteOptions o;
  o.layout = "";
  PaletteHost h(o);
  h.launch();
  h.tick();
  ASSERT_EQ(h.shownTab(), kDocumentTab);
  EXPECT_TRUE(h.control<View>("noDocumentTextField")->isEffectivelyVisible());
  EXPECT_FALSE(h.control<View>("documentPanelBackgroundView")->isEffectivelyVisible());
  EXPECT_EQ(h.control<TextField>("noDocumentTextField")->backgroundStyle(), 2);
}

// One choice in a units pull-down: whether the units are locked, which pull-down and item is
// chosen, and the unit codes the layout must hold afterwards.
struct UnitCase {
  const char* name;
  bool locked;
  const char* popUp;
  int item;
  int horizontal;
  int vertical;
};
// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const UnitCase& c) { return os << c.name; }

// Takes only the parameter interface, as DocumentTab already derives from Test and TestWithParam
// would add a second Test base. Its instances are registered as Lock/DocumentUnits, apart from the
// plain DocumentUnits test above.
class DocumentUnits : public DocumentTab, public ::testing::WithParamInterface<UnitCase> {};
// Both units start as points, code 4. Item 5 is code 7 and item 4 is code 1, so an expected 4
// marks the direction that must stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lock, DocumentUnits,
    ::testing::Values(UnitCase{"locked horizontal sets both", true, "horUnitsPopUp", 5, 7, 7},
                      UnitCase{"unlocked horizontal sets one", false, "horUnitsPopUp", 5, 7, 4},
                      UnitCase{"unlocked vertical sets one", false, "verUnitsPopUp", 4, 4, 1}));

TEST_P(DocumentUnits, FollowTheLock) {
  const UnitCase& u = GetParam();
  // The palette starts locked, so one click unlocks it. While locked, the vertical pull-down is
  // disabled and follows the horizontal one.
  if (!u.locked) c<Button>("lockedUnitsButton")->performClick();
  EXPECT_EQ(c<PopUpButton>("verUnitsPopUp")->isEnabled(), !u.locked);
  EXPECT_EQ(c<Button>("lockedUnitsButton")->imageName(), u.locked ? "Locked.png" : "Unlocked.png");
  const uint64_t redraws = layout().display.redraws;
  ASSERT_TRUE(c<PopUpButton>(u.popUp)->choose(u.item));
  EXPECT_EQ(static_cast<int>(layout().horizontal_unit), u.horizontal);
  EXPECT_EQ(static_cast<int>(layout().vertical_unit), u.vertical);
  EXPECT_EQ(layout().display.redraws, redraws + 2) << "the redraw flag is written twice";
  // After both writes the flag is back to false, so only the counter still shows that a redraw was
  // asked for.
  EXPECT_EQ(h_.app().model().CurrentLayout()->display.redraw_flag, false);
}

TEST_F(DocumentTab, LockingDoesNotCopyTheHorizontalUnitAndIsKept) {
  c<Button>("lockedUnitsButton")->performClick();
  c<PopUpButton>("verUnitsPopUp")->choose(4);
  // Locking again leaves points across and millimetres down as they are. The lock works only on
  // the next horizontal choice, so a locked layout may hold two different units.
  c<Button>("lockedUnitsButton")->performClick();
  EXPECT_EQ(static_cast<int>(layout().horizontal_unit), 4);
  EXPECT_EQ(static_cast<int>(layout().vertical_unit), 1);
  EXPECT_FALSE(c<PopUpButton>("verUnitsPopUp")->isEnabled());
  h_.quit();
  EXPECT_EQ(h_.storedPreference("documentLockedUnits"), PropertyValue(true));
}

TEST_F(DocumentTab, AUnitCodeWithoutAnItemLeavesTheSelection) {
  // Code 2 has no item in the pull-down, so the update has nothing to select and the earlier title
  // stays.
  layout().horizontal_unit = static_cast<host::model::MeasureUnit>(2);
  h_.tick();
  EXPECT_EQ(c<PopUpButton>("horUnitsPopUp")->titleOfSelectedItem(), "Points");
}

TEST_F(DocumentTab, TheSliderSetsTheScaleAndTheNextTickShowsIt) {
  ASSERT_TRUE(c<Slider>("viewSlider")->slideTo(250));
  // The scale is a fixed-point factor, not a percentage: 250 / 100 is 2.5.
  EXPECT_EQ(layout().display.view_scale, FixDiv(IntToFixed(250), IntToFixed(100)));
  // The slider stops at its maximum of 1000, so 5000 gives a scale of 10 and still counts as a
  // successful slide.
  ASSERT_TRUE(c<Slider>("viewSlider")->slideTo(5000));
  EXPECT_EQ(layout().display.view_scale, IntToFixed(10));
  h_.tick();
  EXPECT_EQ(text("currentViewTextField"), "1000%");
}

TEST_F(DocumentTab, TheScaleButtonsSetTheScaleAndRefreshAtOnce) {
  c<Button>("fiftyPercentButton")->performClick();
  EXPECT_EQ(layout().display.view_scale, fixed::kOne / 2);
  EXPECT_EQ(c<Slider>("viewSlider")->intValue(), 50);
  // No tick comes before this: the scale buttons refresh the tab themselves, whereas a slide
  // leaves the text to the next tick.
  EXPECT_EQ(text("currentViewTextField"), "50%");
  c<Button>("twoHundredPercentButton")->performClick();
  EXPECT_EQ(c<Slider>("viewSlider")->intValue(), 200);
  EXPECT_EQ(h_.app().callCount("xtwap 1464"), 0) << "host 10 only";
}

TEST_F(DocumentTab, SwitchesWriteTheLayoutsDisplayState) {
  c<Button>("guidesButton")->performClick();
  c<Button>("trimViewButton")->performClick();
  c<Button>("invisiblesButton")->performClick();
  EXPECT_FALSE(layout().display.guides_shown);
  EXPECT_TRUE(layout().display.trim_view);
  EXPECT_TRUE(layout().display.invisibles_shown);
  // Three switches with two writes of the redraw flag each make 6, counted from a layout that has
  // not been redrawn yet.
  EXPECT_EQ(layout().display.redraws, 6u);
}

TEST_F(DocumentTab, APageWithoutGuidesListsTheEmptySections) {
  EXPECT_EQ(rows("horGuidesPopUp"),
            (std::vector<std::string>{"Horizontal Guides", "Delete All Horizontal Guides", "---",
                                      "No horizontal page guides", "---", "No horizontal spread guides"}));
  EXPECT_EQ(rows("verGuidesPopUp"),
            (std::vector<std::string>{"Vertical Guides", "Delete All Vertical Guides", "---",
                                      "No vertical page guides", "---", "No vertical spread guides"}));
  // Row 3 is the note that there are no page guides; it is information and cannot be chosen.
  EXPECT_FALSE(c<PopUpButton>("horGuidesPopUp")->items()[3].enabled);
  EXPECT_EQ(text("horGuidesTextField"), "0 horizontal");
}

TEST_F(DocumentTab, GuidesAreListedWhereTheyWereAdded) {
  addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, 72);
  addGuide(1, host::model::kGuideVertical, host::model::kGuideOfPage, 36);
  addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread, 144);
  h_.tick();
  EXPECT_EQ(rows("horGuidesPopUp"),
            (std::vector<std::string>{"Horizontal Guides", "Delete All Horizontal Guides", "---",
                                      "Horizontal page guides:", "  72 pt", "---", "Horizontal spread guides:",
                                      "  144 pt"}));
  EXPECT_EQ(rows("verGuidesPopUp"),
            (std::vector<std::string>{"Vertical Guides", "Delete All Vertical Guides", "---",
                                      "Vertical page guides:", "  36 pt", "---", "No vertical spread guides"}));
  // The count adds both kinds: one page guide and one spread guide.
  EXPECT_EQ(text("horGuidesTextField"), "2 horizontal");
  EXPECT_EQ(text("verGuidesTextField"), "1 vertical");
}

TEST_F(DocumentTab, DeletingAllHorizontalGuidesTakesThePagesAndTheSpreads) {
  for (int p : {10, 20, 30}) addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, p);
  for (int p : {40, 50}) addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread, p);
  // A vertical guide on the same page shows that the deletion is limited to one direction.
  addGuide(1, host::model::kGuideVertical, host::model::kGuideOfPage, 5);
  h_.tick();
  ASSERT_TRUE(c<PopUpButton>("horGuidesPopUp")->choose(kGuidesPopUpDeleteItem));
  EXPECT_EQ(layout().guides.Count(1, host::model::kGuideHorizontal, host::model::kGuideOfPage), 0);
  EXPECT_EQ(layout().guides.Count(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread), 0);
  EXPECT_EQ(layout().guides.size(), 1u) << "the vertical guide stays";
  // The pull-down goes back to its title row, so the delete command does not stay selected.
  EXPECT_EQ(c<PopUpButton>("horGuidesPopUp")->indexOfSelectedItem(), 0);
  EXPECT_EQ(text("horGuidesTextField"), "5 horizontal") << "the counts change at the next tick";
  h_.tick();
  EXPECT_EQ(text("horGuidesTextField"), "0 horizontal");
}

TEST_F(DocumentTab, DeletingRightAfterAPageChangeCountsTheNewPage) {
  for (int p : {10, 20, 30}) addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, p);
  for (int p : {10, 20, 30, 40, 50}) addGuide(2, host::model::kGuideHorizontal, host::model::kGuideOfPage, p);
  h_.tick();
  // No tick follows the page change, so the palette last counted page 1 with its 3 guides while
  // page 2 has 5. Deleting by the old count would leave 2 behind; the count has to be taken anew
  // for the current page, and page 1 must keep its 3.
  ASSERT_TRUE(h_.app().model().SetCurrentPage(layout().value, 2));
  ASSERT_TRUE(c<PopUpButton>("horGuidesPopUp")->choose(kGuidesPopUpDeleteItem));
  EXPECT_EQ(layout().guides.Count(2, host::model::kGuideHorizontal, host::model::kGuideOfPage), 0);
  EXPECT_EQ(layout().guides.Count(1, host::model::kGuideHorizontal, host::model::kGuideOfPage), 3);
}

TEST_F(DocumentTab, TypingRenamesAtEveryKeystrokeAndAnEmptyNameIsPutBack) {
  TextField* field = c<TextField>("layoutNameTextField");
  ASSERT_TRUE(field->beginEditing());
  // Editing starts with the whole name selected, so the first letter replaces Main instead of
  // being added to it.
  ASSERT_TRUE(field->insertText("C"));
  EXPECT_EQ(layout().name, "C");
  ASSERT_TRUE(field->insertText("o"));
  EXPECT_EQ(layout().name, "Co");
  // Selects both letters, so a single deletion would empty the name.
  field->setSelection({0, 2});
  // Cleared after the typing, so the one beep counted below belongs to the deletion.
  platform::Record::clear();
  ASSERT_TRUE(field->deleteBackward());
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
  EXPECT_EQ(field->stringValue(), "Co");
  EXPECT_EQ(layout().name, "Co");
  field->endEditing();
}

TEST_F(DocumentTab, TheNameOfAnotherLayoutIsRefusedAndTheTickPutsTheNameBack) {
  TextField* field = c<TextField>("layoutNameTextField");
  field->beginEditing();
  // Typed letter by letter, because each keystroke renames the layout. The names up to Secon are
  // accepted; the last letter would make Second, which another layout has, so the name stays one
  // letter short.
  for (const char* ch : {"S", "e", "c", "o", "n", "d"}) field->insertText(ch);
  field->endEditing();
  EXPECT_EQ(layout().name, "Secon");
  h_.tick();
  EXPECT_EQ(field->stringValue(), "Secon");
}

TEST_F(DocumentTab, ShowInFinderRevealsTheProjectFileAsOneArgument) {
  project().file_path = std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data/layouts/document.json";
  h_.tick();
  platform::Record::clear();
  c<Button>("showInFinderButton")->performClick();
  auto* path = c<platform::cocoa::PathControl>("projectPathControl");
  // Component 1 is the first folder below the root, so the second reveal is for that folder and
  // not for the project file.
  ASSERT_TRUE(path->clickComponent(1));
  const auto reveals = platform::Record::entries(platform::RecordEntry::Kind::Reveal);
  ASSERT_EQ(reveals.size(), 2u);
  EXPECT_EQ(reveals[0].target, project().file_path);
  EXPECT_EQ(reveals[1].target, "/" + path->components()[1]);
}

TEST_F(DocumentTab, UpdatesGiveBackEveryHostObject) {
  addGuide(1, host::model::kGuideHorizontal, host::model::kGuideOfPage, 72);
  // The counts are taken after launch and compared as differences, since the palette may hold some
  // objects for as long as it is open. File references have no such allowance and must all be
  // gone.
  const int64_t strings = h_.app().liveObjects("string");
  const int64_t handles = h_.app().liveObjects("handle");
  // Several updates in a row, so an object lost at each one would show in the counts.
  h_.tick(3);
  c<Button>("oneHundredPercentButton")->performClick();
  c<PopUpButton>("horUnitsPopUp")->choose(2);
  EXPECT_EQ(h_.app().liveObjects("string"), strings);
  EXPECT_EQ(h_.app().liveObjects("handle"), handles);
  EXPECT_EQ(h_.app().liveObjects("file ref"), 0);
}

// Runs the tab in host 10. The default constructor is needed because the test framework creates
// the fixture without arguments.
class DocumentTabHost10 : public DocumentTab {
 protected:
  DocumentTabHost10() : DocumentTab(HostVersion::k10) {}
};

TEST_F(DocumentTabHost10, ScaleChangesAndRedrawsUpdateTheHostsWindows) {
  // The same layout file reads as other versions here than in the 2016 host, so these texts depend
  // on the host that opened it.
  EXPECT_EQ(text("projectVersionTextField"), "10.5");
  EXPECT_EQ(text("createdVersionTextField"), "10.x");
  // Launching may already have made this call, so the test counts from here: one more for the
  // scale button and one more for the guides switch.
  const int before = h_.app().callCount("xtwap 1464");
  c<Button>("fiftyPercentButton")->performClick();
  EXPECT_EQ(h_.app().callCount("xtwap 1464"), before + 1);
  c<Button>("guidesButton")->performClick();
  EXPECT_EQ(h_.app().callCount("xtwap 1464"), before + 2);
}

}  // namespace

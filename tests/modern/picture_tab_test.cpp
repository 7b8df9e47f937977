// The Picture tab against the simulated host: what it shows for each kind of picture, when it rereads a box, the
// host objects it releases, the status pull-down, navigation, the missing-picture preview and the applications to
// open the picture with.
#include <gtest/gtest.h>

#include "host/groups/picture_host.h"
#include "host/groups/undo_records.h"

#include <filesystem>
#include <fstream>

#include "modern/DocStatus.h"
#include "modern/TalliskGlobals.h"
#include "modern/TalliskPicture.h"
#include "modern/TalliskWindow.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/PictureServices.h"
#include "status_host.h"

namespace {

namespace fs = std::filesystem;
using platform::cocoa::PropertyValue;
using statustest::BoundHost;

using statustest::Failing;

// Runs a real TalliskPicture against a simulated host with the example document open. A test
// changes the host's model, lets Show select a box and update the tab once, then reads the tab's
// controls or the platform's record of alerts and launches. The tab remembers its last box and
// picture in globals that outlive the fixture, so SetUp puts them back before each test.
class PictureTab : public ::testing::Test {
 protected:
  // The profile has to arrive through the constructor because the host is built from it; the
  // derived fixtures use this to make chosen calls fail.
  explicit PictureTab(host::HostProfile profile = {}) : h(std::move(profile)) {}

  void SetUp() override {
    platform::Reset();
    // A fatal failure in SetUp skips the test body, so no test runs without its document.
    ASSERT_TRUE(h.open("../pictures/picture_tab.json"));
    TalliskGlobals::setPreferencesValue(MergedPreferences(nullptr));
    TalliskGlobals::setOpenWithAppListValue(PropertyValue(PropertyValue::Array{}));
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    cache = fs::path(testing::TempDir()) / ("picture-tab-cache-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    fs::create_directories(cache / "Text Files");
    gTempTextFilesWorkingPath = (cache / "Text Files").string();
    // -1 matches no box. An ID left from the test before could equal the one selected next, and
    // the tab would then skip reading it.
    gPreviousPictureBoxID = -1;
    gMustUpdatePictureTab = 0;
    gPictureFullPath.reset();
    gPictureStatus = 0;
    view = tab.makeTabView();
  }
  void TearDown() override {
    TalliskGlobals::releaseGlobalsInstance();
    gTempTextFilesWorkingPath.clear();
    fs::remove_all(cache);
    platform::Reset();
  }

  // One selection and one update, the way a tick would do it. Showing the same box twice reads it
  // only once unless gMustUpdatePictureTab is set.
  void Show(const std::string& name) {
    h.select(name);
    tab.updatePictureTab();
  }
  std::string Text(platform::cocoa::TextField* f) { return f->stringValue(); }
  // Adds up the host objects still held, over five kinds. Tests compare it before and after, so
  // the document's own objects do not matter.
  int64_t LiveObjects() {
    int64_t n = 0;
    for (const char* kind : {"string", "box", "file ref", "uri", "handle"}) n += h.app().liveObjects(kind);
    return n;
  }

  BoundHost h;
  TalliskPicture tab;
  std::shared_ptr<platform::cocoa::View> view;
  fs::path cache;
};

// Reveal and open need a file on disk, so a missing, embedded or pasted picture disables both. A
// missing one still names its folder from the stored path but has no size; an embedded one has a
// size but no folder.
TEST_F(PictureTab, EachKindOfPictureShowsItsFacts) {
  const struct {
    const char* box;
    const char* name;
    const char* status;
    const char* format;
    const char* size;
    const char* folder;
    bool reveal, open;
  } cases[] = {
      {"Jpeg", "cover.jpg", "✔ OK", "JPEG", "1.1 KB", "pictures", true, true},
      {"Tiff", "portrait.tif", "✔ OK", "TIFF", "9.2 KB", "pictures", true, true},
      {"Missing", "mill.jpg", "⛔️ Missing", "JPEG", "-", "pictures", false, false},  // the type it was stored with
      {"Embedded", "chart.png", "❢ Embedded", "PNG", "874 bytes", "-", false, false},
      {"Pasted", "No Disk File", "❢ OK", "PICT", "-", "-", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Show(c.box);
    EXPECT_FALSE(tab.picturePanelBackgroundView->isHidden());
    EXPECT_EQ(Text(tab.nameTextField), c.name);
    EXPECT_EQ(Text(tab.statusTextField), c.status);
    EXPECT_EQ(Text(tab.formatTextField), c.format);
    EXPECT_EQ(Text(tab.sizeTextField), c.size);
    EXPECT_EQ(Text(tab.folderTextField), c.folder);
    EXPECT_EQ(tab.revealInFolder->isEnabled(), c.reveal);
    EXPECT_EQ(tab.openFileButton->isEnabled(), c.open);
  }
}

// The effective 300 dpi is twice the file's 150, which is a scale of 50%. The dimensions ignore
// that scale: 48 / 150 = 0.32 and 64 / 150 = 0.43 inch.
TEST_F(PictureTab, AScaledTiffShowsItsPixelsAtItsResolution) {
  Show("Tiff");
  EXPECT_EQ(Text(tab.resolutionTextField), "150 dpi");
  EXPECT_EQ(Text(tab.effectiveResolutionTextField), "300 dpi");
  EXPECT_EQ(Text(tab.modelTextField), "RGB");
  // 48 × 64 pixels at 150 dpi.
  EXPECT_EQ(Text(tab.dimensionsTextField), "0.3 in × 0.4 in");
  EXPECT_EQ(Text(tab.profileTextField), "sRGB IEC61966-2.1");
}

TEST_F(PictureTab, APastedPictureTakesItsSizeFromThePictureRectangle) {
  Show("Pasted");
  EXPECT_EQ(Text(tab.dimensionsTextField), "2.0 in × 1.0 in");
  // Row 0 is the pull-down's own title, so two rows mean a single entry, which is shown but cannot
  // be chosen.
  ASSERT_EQ(tab.pathPopUp->numberOfItems(), 2);
  EXPECT_EQ(tab.pathPopUp->items()[1].title, "No External Path");
  EXPECT_FALSE(tab.pathPopUp->items()[1].enabled);
  EXPECT_EQ(tab.thumbnailView->image()->name(), "icon of type unfs");
}

TEST_F(PictureTab, AMissingPictureShowsItsPathDisabledAndItsExportedPreview) {
  Show("Missing");
  ASSERT_GT(tab.pathPopUp->numberOfItems(), 3);
  // Starts at 1 to leave out the title row.
  for (int i = 1; i < tab.pathPopUp->numberOfItems(); ++i) EXPECT_FALSE(tab.pathPopUp->items()[i].enabled);
  EXPECT_EQ(tab.pathPopUp->items().back().title, "mill.jpg");
  EXPECT_EQ(tab.pathPopUp->items()[1].title, "Macintosh HD");
  ASSERT_TRUE(tab.thumbnailView->image().has_value());
  // The preview is a file the tab has the host export into the text files folder, so that folder
  // must be set before the box is shown.
  EXPECT_EQ(tab.thumbnailView->image()->path(), (cache / "missingimage.png").string());
  EXPECT_TRUE(fs::exists(cache / "missingimage.png"));
}

TEST_F(PictureTab, NoPictureAndEmptyBoxes) {
  Show("Text");
  EXPECT_TRUE(tab.picturePanelBackgroundView->isHidden());
  EXPECT_EQ(Text(tab.noPictureTextField), "No picture selected");
  EXPECT_FALSE(tab.findFirstPictureButton->isHidden());
  Show("Empty");
  EXPECT_EQ(Text(tab.noPictureTextField), "Empty picture box");
  // An empty box is not remembered, so a picture placed in it later is read at the next update.
  EXPECT_EQ(gPreviousPictureBoxID, -1);
}

// The model changes behind the tab's back. With the same box ID the update returns the old status;
// the flag forces the read that finds the change and offers "Update Now".
TEST_F(PictureTab, TheSameBoxIsRereadOnlyWhenForced) {
  Show("Jpeg");
  h.model().FindItem(h.item("Jpeg"))->picture.stale = true;
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.statusTextField), "✔ OK");
  gMustUpdatePictureTab = 1;
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.statusTextField), "⚠️ Modified");
  EXPECT_EQ(tab.statusPopUp->items()[1].title, "Update Now");
}

// The skipped update is not lost: it sets gMustUpdatePictureTab, and the first update after
// activation reads the new box.
TEST_F(PictureTab, WhileTheHostIsInactiveNothingIsRead) {
  Show("Jpeg");
  platform::cocoa::Application::shared().setActive(false);
  h.select("Tiff");
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.nameTextField), "cover.jpg");
  EXPECT_EQ(gMustUpdatePictureTab, 1);
  platform::cocoa::Application::shared().setActive(true);
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.nameTextField), "portrait.tif");
}

// The count is checked after each box, so a leak is reported with the kind of box that caused it,
// including the two that show no picture.
TEST_F(PictureTab, EveryRereadReleasesWhatItObtained) {
  const int64_t before = LiveObjects();
  for (const char* box : {"Jpeg", "Tiff", "Missing", "Embedded", "Pasted", "Empty", "Text", "Png"}) {
    Show(box);
    EXPECT_EQ(LiveObjects(), before) << box;
  }
}

TEST_F(PictureTab, ModifiedPicturesAreUpdatedInOneUndoStep) {
  for (const char* box : {"Jpeg", "Tiff", "Png"}) h.model().FindItem(h.item(box))->picture.stale = true;
  Show("Jpeg");
  platform::Record::clear();
  const int steps = host::UndoStepCount(h.model());
  // Row 2 updates all modified pictures; row 1 would update only the one shown.
  tab.statusPopUp->choose(2);
  bool said = false;
  for (const auto& e : platform::Record::entries()) {
    if (e.describe().find("3 modified picture(s) were updated.") != std::string::npos) said = true;
  }
  EXPECT_TRUE(said);
  // Forgetting the box makes the plain update below read it again, without the force flag.
  EXPECT_EQ(gPreviousPictureBoxID, -1);
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.statusTextField), "✔ OK");
  // One undo puts all three back as they were: modified.
  EXPECT_EQ(host::UndoStepCount(h.model()), steps + 1);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  for (const char* box : {"Jpeg", "Tiff", "Png"}) {
    EXPECT_EQ(host::PictureLinkStatus(h.model(), *h.model().FindItem(h.item(box))), 2) << box;
  }
  EXPECT_EQ(host::UndoStepCount(h.model()), steps);
}

// The last row of the path pull-down is the file itself, and choosing it reveals it. Opening must
// pass the full path as one whole argument, which is why the arguments are compared for equality
// and not searched.
TEST_F(PictureTab, ChoosingTheFileNameRevealsItAsOneArgument) {
  Show("Jpeg");
  platform::Record::clear();
  tab.pathPopUp->choose(tab.pathPopUp->numberOfItems() - 1);
  tab.openFileButton->performClick();
  bool revealed = false, opened = false;
  for (const auto& e : platform::Record::entries()) {
    if (e.target.find("cover.jpg") != std::string::npos) revealed = true;
    for (const std::string& arg : e.arguments) opened = opened || arg == *gPictureFullPath;
  }
  EXPECT_TRUE(revealed);
  EXPECT_TRUE(opened);
}

// No further picture follows on this spread, so the search goes on to the next one, selects the
// box it finds and updates the tab. The host state must be 1 again afterwards.
TEST_F(PictureTab, NextPictureGoesOnToTheNextSpread) {
  Show("Pasted");
  tab.nextPictureButtonAction(*tab.revealInFolder);
  EXPECT_EQ(G_DOCSTATUS.curBox, h.item("Png"));
  EXPECT_EQ(Text(tab.nameTextField), "chart.png");
  EXPECT_EQ(Text(tab.effectiveResolutionTextField), "400 dpi");
  EXPECT_EQ(h.app().hostState(), 1);
}

// Makes the host refuse the one call that the preview export depends on.
class PictureTabWithoutPNGFilter : public PictureTab {
 protected:
  PictureTabWithoutPNGFilter() : PictureTab(Failing({"xtfilter 2813"})) {}
};

// The export changes the host state for its duration. It must be put back on the failure path too,
// and no thumbnail may be left.
TEST_F(PictureTabWithoutPNGFilter, TheHostStateIsPutBackAfterAFailedExport) {
  h.app().setHostState(1);
  Show("Missing");
  EXPECT_FALSE(tab.thumbnailView->image().has_value());
  EXPECT_EQ(h.app().hostState(), 1);
}

class PictureTabWithoutRecordCopies : public PictureTab {
 protected:
  PictureTabWithoutRecordCopies() : PictureTab(Failing({"xtxtbox 3008"})) {}
};

// Without a copy of the box record the tab cannot tell what is selected, so a picture box is
// treated like no picture.
TEST_F(PictureTabWithoutRecordCopies, AFailedCopyShowsNoPicture) {
  Show("Jpeg");
  EXPECT_TRUE(tab.picturePanelBackgroundView->isHidden());
  EXPECT_EQ(Text(tab.noPictureTextField), "No picture selected");
}

// ---- the applications to open the picture with

class OpenWith : public PictureTab {
 protected:
  // Creates the application's folder as well as returning its path, unlike Name, which only builds
  // the text for comparing.
  std::string App(const std::string& name) {
    const fs::path p = cache / "Applications" / (name + ".app");
    fs::create_directories(p);
    return p.string();
  }
  // The listed paths in order, with "*" after the selected one, so one comparison checks contents,
  // order and selection.
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const PropertyValue& e : TalliskGlobals::getOpenWithAppListValue().arrayValue()) {
      out.push_back(e.find("path")->stringValue() + (e.find("isSelected")->boolValue() ? "*" : ""));
    }
    return out;
  }
  std::string Name(const std::string& app) { return (cache / "Applications" / (app + ".app")).string(); }
};

// Setting 0 allows 5 entries. The sixth, F, pushes out A, the oldest, and is selected. Adding C
// again neither doubles nor moves it; only the selection changes.
TEST_F(OpenWith, AddingPastTheLimitDropsTheOldest) {
  tab.setGlobal(PropertyValue(int64_t{0}), prefkey::kRecentAppsCount);
  for (const char* a : {"A", "B", "C", "D", "E"}) tab.addPostApplicationToList(App(a));
  tab.addPostApplicationToList(App("F"));
  EXPECT_EQ(Paths(), (std::vector<std::string>{Name("B"), Name("C"), Name("D"), Name("E"), Name("F") + "*"}));
  tab.addPostApplicationToList(App("C"));
  EXPECT_EQ(Paths(), (std::vector<std::string>{Name("B"), Name("C") + "*", Name("D"), Name("E"), Name("F")}));
  EXPECT_EQ(tab.globalInteger(prefkey::kPostAppCount), 5);
}

// Setting 2 has room for all 13 entries. Back at 0, validation keeps the first 5 and cuts from the
// end, the opposite of adding, which drops from the front.
TEST_F(OpenWith, ALoweredLimitKeepsTheOldestValidEntries) {
  tab.setGlobal(PropertyValue(int64_t{2}), prefkey::kRecentAppsCount);
  for (int i = 0; i < 12; ++i) tab.addPostApplicationToList(App("App" + std::to_string(i)));
  // Listed last and therefore selected. The line below makes it an ordinary file, which validation
  // does not accept as an application.
  tab.addPostApplicationToList((cache / "plain-file").string());
  std::ofstream(cache / "plain-file") << "x";
  tab.setGlobal(PropertyValue(int64_t{0}), prefkey::kRecentAppsCount);
  tab.validateOpenWithApplicationList();
  ASSERT_EQ(Paths().size(), 5u);
  EXPECT_EQ(Paths()[0], Name("App0"));
  EXPECT_EQ(Paths()[4], Name("App4"));
  // The selected entry (the plain file) is gone, so opening falls back to the default application.
  EXPECT_EQ(tab.globalInteger(prefkey::kPostAppType), 0);
}

// With applications listed there is a separator on each side of them; with none, the two must not
// end up next to each other.
TEST_F(OpenWith, AnEmptyListHasOneSeparator) {
  Show("Jpeg");
  std::vector<std::string> titles;
  for (const auto& item : tab.postProcessingAppsPopUp->items()) titles.push_back(item.separator ? "--" : item.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Open With", "Default Application", "--", "Other..."}));
  EXPECT_EQ(Text(tab.creatorTextField), "Preview");
}

// Only the rows of listed applications choose an entry; titles and separators change nothing.
TEST_F(OpenWith, EachRowOfThePullDown) {
  tab.addPostApplicationToList(App("A"));
  tab.addPostApplicationToList(App("B"));
  Show("Jpeg");
  // The rows are 0 title, 1 default, 2 separator, 3 A, 4 B, 5 separator. State carries over from
  // case to case, so the order matters: row 5 keeps what row 4 chose. Row 1 sets the type to 0 but
  // leaves B marked.
  const struct {
    int row;
    int64_t type;
    const char* selected;
  } cases[] = {{2, 0, "B"}, {3, 1, "A"}, {4, 1, "B"}, {5, 1, "B"}, {0, 1, "B"}, {1, 0, "B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    tab.postProcessingAppsPopUp->selectItem(c.row);
    tab.postProcessingAppsPopUpAction(*tab.postProcessingAppsPopUp);
    EXPECT_EQ(tab.globalInteger(prefkey::kPostAppType), c.type);
    const std::vector<std::string> paths = Paths();
    EXPECT_EQ(paths[std::string(c.selected) == "A" ? 0 : 1], Name(c.selected) + "*");
  }
}

// The name holds a space, both quotes, a semicolon and a command substitution. A shell would split
// or run it; the whole path must arrive as the single argument.
TEST_F(OpenWith, APathWithShellCharactersReachesTheApplicationWhole) {
  const fs::path odd = cache / "-a b'c\";$(rm -rf x).jpg";
  fs::copy_file(fs::path(TALLISK_SOURCE_DIR) / "examples/pictures/cover.jpg", odd);
  tab.setCustomPostApplication(App("Viewer"));
  h.model().FindItem(h.item("Jpeg"))->picture_path = odd.string();
  Show("Jpeg");
  platform::Record::clear();
  tab.openFileButton->performClick();
  bool launched = false;
  for (const auto& e : platform::Record::entries()) {
    if (e.arguments == std::vector<std::string>{odd.string()}) launched = true;
  }
  EXPECT_TRUE(launched);
}

TEST_F(OpenWith, StatusesWithoutAFileOfTheirOwnDisableOpening) {
  const struct {
    const char* box;
    bool enabled;
  } cases[] = {{"Jpeg", true}, {"Missing", false}, {"Embedded", false}, {"Pasted", false}, {"Tiff", true}};
  for (const auto& c : cases) {
    Show(c.box);
    EXPECT_EQ(tab.openFileButton->isEnabled(), c.enabled) << c.box;
  }
  platform::Record::clear();
  Show("Embedded");
  // Calls the action directly, past the disabled button, to show that the action itself also
  // refuses to open anything.
  tab.openFileButtonAction(*tab.openFileButton);
  EXPECT_TRUE(platform::Record::entries().empty());
}

}  // namespace

namespace {

// Only the re-imports the host carried out are counted; it reports the refused one itself.
TEST_F(PictureTab, UpdatingAllCountsOnlyTheReimportsTheHostMade) {
  for (const char* box : {"Jpeg", "Tiff", "Png"}) h.model().FindItem(h.item(box))->picture.stale = true;
  // Of three modified pictures one is refused, so the alert says 2 and the host adds its one
  // report.
  h.model().FindItem(h.item("Tiff"))->picture.refuse_reimport = true;
  Show("Jpeg");
  platform::Record::clear();
  h.app().clearReports();
  tab.updateAllModifiedPictures();
  bool said = false;
  for (const auto& e : platform::Record::entries()) {
    // The opening quote is part of the search, so a count such as 12 would not match.
    said = said || e.describe().find("\"2 modified picture(s) were updated.\"") != std::string::npos;
  }
  EXPECT_TRUE(said);
  EXPECT_EQ(h.app().reports().size(), 1u);
}

TEST_F(PictureTab, WithNoModifiedPicturesTheAlertSaysSo) {
  Show("Jpeg");
  platform::Record::clear();
  tab.updateAllModifiedPictures();
  ASSERT_FALSE(platform::Record::entries().empty());
  EXPECT_NE(platform::Record::entries().back().describe().find("No modified pictures were found."), std::string::npos);
}

// -43 is the Mac OS error for a file not found. The refused relink must release all it obtained
// and leave the box usable, as the second relink shows.
TEST_F(PictureTab, ARelinkTheHostRefusesShowsItsError) {
  Show("Missing");
  platform::Record::clear();
  const int64_t before = LiveObjects();
  tab.relinkPictureWithNewPath((cache / "nowhere.jpg").string(), true);
  EXPECT_EQ(LiveObjects(), before);
  ASSERT_FALSE(platform::Record::entries().empty());
  const std::string alert = platform::Record::entries().back().describe();
  EXPECT_NE(alert.find("\"Cannot relink  picture.\" \"Error: -43\""), std::string::npos) << alert;
  tab.relinkPictureWithNewPath((fs::path(TALLISK_SOURCE_DIR) / "examples/pictures/chart.png").string(), true);
  // The selected box has not changed, so the flag is set to have the new picture read.
  gMustUpdatePictureTab = 1;
  tab.updatePictureTab();
  EXPECT_EQ(Text(tab.nameTextField), "chart.png");
  EXPECT_EQ(Text(tab.statusTextField), "✔ OK");
}

// A failed call leaves the facts that depend on it at their start values, and nothing is left unreleased.
struct FailedCall {
  const char* call;
  const char* name;
  const char* status;
  const char* modified;
};

// WithParamInterface adds only the parameter, since PictureTab already brings in ::testing::Test.
// The parameter is set before the fixture is constructed, so the constructor may read it.
class PictureTabFailing : public PictureTab, public ::testing::WithParamInterface<FailedCall> {
 protected:
  PictureTabFailing() : PictureTab(Failing({GetParam().call})) {}
};

TEST_P(PictureTabFailing, ShowsWhatIsStillKnown) {
  const int64_t before = LiveObjects();
  Show("Jpeg");
  EXPECT_EQ(Text(tab.nameTextField), GetParam().name);
  EXPECT_EQ(Text(tab.statusTextField), GetParam().status);
  if (std::string(GetParam().modified) == "-") {
    EXPECT_EQ(Text(tab.modifiedTextField), "-");
  } else {
    EXPECT_NE(Text(tab.modifiedTextField), "-");
  }
  EXPECT_EQ(LiveObjects(), before);
}

// The first two calls cost both name and date, the third only the name, the fourth only the date.
// The other five feed other fields and leave these three facts whole.
INSTANTIATE_TEST_SUITE_P(Calls, PictureTabFailing,
                         ::testing::Values(FailedCall{"xtpicture 3515", "", "✔ OK", "-"},
                                           FailedCall{"xtpicture 4154", "", "✔ OK", "-"},
                                           FailedCall{"xtfile 3530", "Path Error", "✔ OK", "date"},
                                           FailedCall{"xtpicture 4153", "cover.jpg", "✔ OK", "-"},
                                           FailedCall{"xtpicture 4322", "cover.jpg", "✔ OK", "date"},
                                           FailedCall{"xtxtbox 1799", "cover.jpg", "✔ OK", "date"},
                                           FailedCall{"xtxtbox 3006", "cover.jpg", "✔ OK", "date"},
                                           FailedCall{"layers 41", "cover.jpg", "✔ OK", "date"},
                                           FailedCall{"colour 5", "cover.jpg", "✔ OK", "date"}));

}  // namespace

namespace {

// Going back crosses to the earlier spread and then moves within it. At the first picture there is
// no wrap to the end: the selection stays and a single beep is the only thing recorded.
TEST_F(PictureTab, PreviousPictureSearchesBackToEarlierSpreads) {
  Show("Png");
  tab.previousPictureButtonAction(*tab.revealInFolder);
  EXPECT_EQ(G_DOCSTATUS.curBox, h.item("Pasted"));
  EXPECT_EQ(Text(tab.nameTextField), "No Disk File");
  tab.previousPictureButtonAction(*tab.revealInFolder);
  EXPECT_EQ(G_DOCSTATUS.curBox, h.item("Embedded"));
  Show("Jpeg");
  platform::Record::clear();
  tab.previousPictureButtonAction(*tab.revealInFolder);
  EXPECT_EQ(G_DOCSTATUS.curBox, h.item("Jpeg"));
  ASSERT_EQ(platform::Record::entries().size(), 1u);
  EXPECT_EQ(platform::Record::entries()[0].describe(), "beep");
}

}  // namespace

namespace {

// A picture two folders below the root of its volume: the volume, both folders and the file.
TEST_F(PictureTab, ThePathPullDownOpensEachFolderOfThePicture) {
  const fs::path volume = cache / "Vol";
  fs::create_directories(volume / "One" / "Two");
  fs::copy_file(fs::path(TALLISK_SOURCE_DIR) / "examples/pictures/cover.jpg", volume / "One" / "Two" / "pic.jpg");
  // Registers the folder as a volume, so the path pull-down starts at "Vol" and not at the folders
  // above it.
  platform::cocoa::PictureServices::mountVolume(volume.string(), "Vol");
  h.model().FindItem(h.item("Jpeg"))->picture_path = (volume / "One" / "Two" / "pic.jpg").string();
  Show("Jpeg");
  std::vector<std::string> titles;
  for (const auto& item : tab.pathPopUp->items()) titles.push_back(item.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Path", "Vol", "One", "Two", "pic.jpg"}));
  EXPECT_EQ(Text(tab.folderTextField), "Two");
  // Each row stands for the path up to and including it: row 2 is Vol/One, row 1 the volume's root
  // and row 4 the file.
  const struct {
    int row;
    std::string target;
  } cases[] = {{2, (volume / "One").string()}, {1, volume.string()}, {4, (volume / "One" / "Two" / "pic.jpg").string()}};
  for (const auto& c : cases) {
    platform::Record::clear();
    ASSERT_TRUE(tab.pathPopUp->choose(c.row));
    ASSERT_EQ(platform::Record::entries().size(), 1u) << c.row;
    EXPECT_EQ(platform::Record::entries()[0].target, c.target) << c.row;
  }
}

}  // namespace

// The preferences domain on disk: a round trip through a launch and a quit, and damaged files, which leave the
// defaults and are written anew at the next save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "palette_host.h"

namespace {

namespace fs = std::filesystem;
using palettetest::PaletteHost;
using platform::cocoa::PropertyValue;
using Dict = PropertyValue::Dictionary;
using Array = PropertyValue::Array;

// Every key with a value other than its default; the palette stays where it is and on its tab.
Dict NonDefaults() {
  // All thirty keys are present, so the round trip can compare the whole dictionary. paletteOpen
  // is the exception to the rule above: true is also its default, and the test needs a palette
  // that is visible after launch. Each value must have its default's type and lie in range, or the
  // merge at launch replaces it: a currentTab of 7 would come back as 0 and the comparison would
  // fail.
  return Dict{{"currentTab", PropertyValue(2)},
              {"paletteOpen", PropertyValue(true)},
              {"postAppCount", PropertyValue(3)},
              {"postAppType", PropertyValue(1)},
              {"windowOriginX", PropertyValue(310.5)},
              {"windowOriginY", PropertyValue(120.0)},
              {"recentAppsCount", PropertyValue(4)},
              {"textCountType", PropertyValue(2)},
              {"textCountIncludeSpaces", PropertyValue(false)},
              {"textCountIncludeReturn", PropertyValue(true)},
              {"textCaseType", PropertyValue(3)},
              {"itemFindTextType", PropertyValue(4)},
              {"itemProxyPoint", PropertyValue(4)},
              {"documentLockedUnits", PropertyValue(false)},
              {"itemNudgeAmount", PropertyValue("0.5 mm")},
              {"itemFindPictureType", PropertyValue(10)},
              {"itemFindWhatType", PropertyValue(1)},
              {"itemFindIncludeTableCells", PropertyValue(true)},
              {"textOpenExportedFile", PropertyValue(false)},
              {"textExportType", PropertyValue(1)},
              {"textExportFormat", PropertyValue(5)},
              {"contextSensitivePalette", PropertyValue(false)},
              {"keystrokeType_applyTools", PropertyValue(0)},
              {"keystrokeUseShift_applyTools", PropertyValue(false)},
              {"keystrokeUseOption_applyTools", PropertyValue(true)},
              {"keystrokeUseControl_applyTools", PropertyValue(true)},
              {"keystrokeType_applyCase", PropertyValue(10)},
              {"keystrokeUseShift_applyCase", PropertyValue(false)},
              {"keystrokeUseOption_applyCase", PropertyValue(true)},
              {"keystrokeUseControl_applyCase", PropertyValue(true)}};
}

// Application bundles that exist, since the palette drops the entries of missing applications when it loads and
// counts what remains ("postAppCount" 3).
std::string AppFolder(const std::string& name) {
  // Plain directories are enough to pass as bundles here. create_directories accepts folders left
  // by an earlier run and throws if it cannot make one.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "prefs-file-apps" / name;
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Built during static initialization, so the folders exist before the first test stores these
// paths, even when a filter leaves this test out. The number of entries has to agree with the
// "postAppCount" of 3 in NonDefaults().
const Array kOpenWith = {
    PropertyValue(Dict{{"path", PropertyValue(AppFolder("Preview.app"))}, {"isSelected", PropertyValue(true)}}),
    PropertyValue(Dict{{"path", PropertyValue(AppFolder("Paint Shop.app"))}, {"isSelected", PropertyValue(false)}}),
    PropertyValue(Dict{{"path", PropertyValue(AppFolder("Sketcher.app"))}, {"isSelected", PropertyValue(false)}})};

TEST(PreferencesFile, RoundTripsThroughALaunchAndADeactivation) {
  PaletteHost h;
  Dict stored = NonDefaults();
  // The extra key goes into the stored copy only. The comparison at the end uses a fresh
  // NonDefaults() without it, so the test fails if the key survives the save.
  stored["keyOfALaterRelease"] = PropertyValue("dropped at the next save");
  h.storePreferences(PropertyValue(stored), PropertyValue(kOpenWith));
  h.launch();
  ASSERT_TRUE(h.palette()->isVisible());
  // These two checks show that the palette used the loaded values. Without them, a program that
  // merely passed the file through unread would also satisfy the comparison below.
  EXPECT_EQ(h.shownTab(), 2);
  EXPECT_EQ(h.palette()->frame().origin.x, 310.5);
  h.tick(3);
  h.quit();

  const auto domain = h.storedDomain();
  ASSERT_TRUE(domain.has_value());
  ASSERT_NE(domain->find("Preferences"), nullptr);
  // Comparing whole values catches a lost key, an added key and a changed value alike, including a
  // change made during the three ticks.
  EXPECT_EQ(*domain->find("Preferences"), PropertyValue(NonDefaults()));
  ASSERT_NE(domain->find("OpenWithApps"), nullptr);
  EXPECT_EQ(*domain->find("OpenWithApps"), PropertyValue(kOpenWith));
}

TEST(PreferencesFile, ADictionaryOfAnEarlierReleaseKeepsItsValuesAndGainsTheNewKeys) {
  PaletteHost h;
  // Three of the thirty keys are stored and the merge has to supply the other 27. "2pt" differs
  // from the default "1pt", so a stored value that was replaced by its default would show.
  h.storePreferences(PropertyValue(Dict{{"currentTab", PropertyValue(1)}, {"paletteOpen", PropertyValue(false)},
                                        {"itemNudgeAmount", PropertyValue("2pt")}}));
  h.launch();
  // The stored paletteOpen of false keeps the palette closed at launch. The first menu choice
  // therefore shows it, and it takes a second one to hide it and cause the save.
  EXPECT_FALSE(h.palette()->isVisible());
  ASSERT_TRUE(h.chooseMenuItem());  // show
  EXPECT_EQ(h.shownTab(), 1);
  ASSERT_TRUE(h.chooseMenuItem());  // hide: written
  const auto domain = h.storedDomain();
  ASSERT_TRUE(domain.has_value());
  const PropertyValue* prefs = domain->find("Preferences");
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->dictionaryValue().size(), 30u);
  EXPECT_EQ(*prefs->find("itemNudgeAmount"), PropertyValue("2pt"));
  // Row 9 was not stored, so it can only come from the defaults.
  EXPECT_EQ(*prefs->find("keystrokeType_applyTools"), PropertyValue(9));
  EXPECT_EQ(*prefs->find("paletteOpen"), PropertyValue(false));
}

// The parameter is the name of a file in tests/data/malformed. Each file must lead to the same end
// state, so one test body serves them all.
class DamagedPreferences : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferences,
                         ::testing::Values("prefs-not-a-plist.plist", "prefs-truncated-xml.plist",
                                           "prefs-preferences-is-a-string.plist",
                                           "prefs-open-with-apps-is-a-dictionary.plist",
                                           "prefs-values-of-the-wrong-types.plist", "prefs-root-is-an-array.plist"));

TEST_P(DamagedPreferences, LeaveTheDefaultsAndAreWrittenAnew) {
  PaletteHost h;
  h.storeDomainFile(fs::path(TALLISK_SOURCE_DIR) / "tests/data/malformed" / GetParam());
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(h.shownTab(), 0);
  // The default windowOriginX is 0.0, yet the palette is expected at 579: without a usable stored
  // origin it is centred, not put at the left edge.
  EXPECT_EQ(h.palette()->frame().origin.x, 579) << "centred";
  h.tick(2);
  // The palette is visible, so this choice hides it, and hiding is what writes the domain. The
  // checks below would otherwise look at the damaged file.
  ASSERT_TRUE(h.chooseMenuItem());

  const auto domain = h.storedDomain();
  ASSERT_TRUE(domain.has_value()) << "the domain is written anew";
  const PropertyValue* prefs = domain->find("Preferences");
  ASSERT_NE(prefs, nullptr);
  // A full set of thirty keys means that the save writes the merged dictionary and not just what
  // could be read. The four values that follow are defaults, among them one of text.
  EXPECT_EQ(prefs->dictionaryValue().size(), 30u);
  EXPECT_EQ(*prefs->find("itemProxyPoint"), PropertyValue(0));
  EXPECT_EQ(*prefs->find("keystrokeType_applyTools"), PropertyValue(9));
  EXPECT_EQ(*prefs->find("itemNudgeAmount"), PropertyValue("1pt"));
  EXPECT_EQ(*prefs->find("recentAppsCount"), PropertyValue(1));
  const PropertyValue* list = domain->find("OpenWithApps");
  ASSERT_NE(list, nullptr);
  // The list must be an array even where the file held a dictionary under this key.
  EXPECT_TRUE(list->is(PropertyValue::Type::Array));
  EXPECT_TRUE(list->arrayValue().empty());
}

// An element of no kind, a value that does not read and a key without a value cost only their own entries: the
// other settings are used, and the next save keeps them and the domain's other keys.
TEST(PreferencesFile, AnUnknownElementCostsOnlyItsOwnEntry) {
  PaletteHost h;
  h.storeDomainFile(fs::path(TALLISK_SOURCE_DIR) / "tests/data/malformed/prefs-unknown-element.plist");
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(h.shownTab(), 2);
  EXPECT_EQ(h.palette()->frame().origin.x, 310) << "an origin written as a whole number";
  EXPECT_EQ(h.palette()->frame().origin.y, 120);
  ASSERT_TRUE(h.chooseMenuItem());

  const auto domain = h.storedDomain();
  ASSERT_TRUE(domain.has_value());
  const PropertyValue* prefs = domain->find("Preferences");
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(*prefs->find("currentTab"), PropertyValue(2));
  EXPECT_EQ(*prefs->find("itemNudgeAmount"), PropertyValue("2 mm"));
  // The file has a whole number here, and the merge turns it into the floating-point type of the
  // default, so it is saved as 310.0.
  EXPECT_EQ(*prefs->find("windowOriginX"), PropertyValue(310.0));
  EXPECT_EQ(*prefs->find("textCaseType"), PropertyValue(0));
  EXPECT_EQ(*prefs->find("textCountType"), PropertyValue(0));
  // Unknown keys are treated differently by level: one inside "Preferences" is dropped at the
  // save, as the round trip shows, while one beside it in the domain is kept.
  ASSERT_NE(domain->find("ANoteOfAnotherRelease"), nullptr);
  EXPECT_EQ(*domain->find("ANoteOfAnotherRelease"), PropertyValue("kept"));
}

}  // namespace

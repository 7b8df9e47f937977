// The preferences dictionary merged over its defaults, and the open-with list as it is loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "modern/TalliskGlobals.h"

namespace {

using platform::cocoa::PropertyValue;
using Dict = PropertyValue::Dictionary;
using Array = PropertyValue::Array;

// The result refers into the merged value, which must outlive it. A missing key is recorded as a
// failure under its name, and the caller then gets an empty value to compare, so the test goes on
// without dereferencing null.
const PropertyValue& Get(const PropertyValue& merged, const char* key) {
  const PropertyValue* v = merged.find(key);
  EXPECT_NE(v, nullptr) << key;
  // Static, because a reference to it is returned.
  static const PropertyValue none;
  return v != nullptr ? *v : none;
}

TEST(PreferenceDefaults, ThirtyKeysInTheirOrderWithTheirDefaults) {
  const auto rows = PreferenceDefaults();
  // An assertion that stops the test, since the fixed indexes below reach up to row 29.
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_STREQ(rows[0].key, "currentTab");
  EXPECT_STREQ(rows[14].key, "itemNudgeAmount");
  EXPECT_STREQ(rows[21].key, "contextSensitivePalette");
  EXPECT_STREQ(rows[29].key, "keystrokeUseControl_applyCase");
  // A set swallows repeats, so two rows with one key would leave 29 entries. The merged dictionary
  // would lose an entry in the same way.
  std::set<std::string> keys;
  for (const auto& row : rows) keys.insert(row.key);
  EXPECT_EQ(keys.size(), 30u) << "keys repeat";

  // A null pointer stands for a domain without stored preferences, so the result consists of
  // defaults alone.
  const PropertyValue merged = MergedPreferences(nullptr);
  EXPECT_EQ(merged.dictionaryValue().size(), 30u);
  EXPECT_EQ(Get(merged, "paletteOpen"), PropertyValue(true));
  EXPECT_EQ(Get(merged, "windowOriginX"), PropertyValue(0.0));
  EXPECT_EQ(Get(merged, "recentAppsCount"), PropertyValue(1));
  EXPECT_EQ(Get(merged, "textCountIncludeReturn"), PropertyValue(false));
  EXPECT_EQ(Get(merged, "itemNudgeAmount"), PropertyValue("1pt"));
  // Shortcut keys are stored as rows of a list that starts with F5 at row 0: row 9 is F14 and row
  // 8, the default of the case shortcut, is F13.
  EXPECT_EQ(Get(merged, "keystrokeType_applyTools"), PropertyValue(9));
  EXPECT_EQ(Get(merged, "keystrokeType_applyCase"), PropertyValue(8));
  EXPECT_EQ(Get(merged, "keystrokeUseShift_applyCase"), PropertyValue(true));
}

// One stored value and what the merge must make of it. When the two differ, loaded is either the
// key's default or the same number as a floating-point value.
struct StoredCase {
  const char* key;
  PropertyValue stored;
  PropertyValue loaded;
};

class StoredValue : public ::testing::TestWithParam<StoredCase> {};

// A value out of range gives the default and is not clamped: row 11 for applyCase becomes 8, not
// the highest row 10, and a recentAppsCount of 9 becomes 1. Types convert one way only. An integer
// is accepted for a floating-point key, so 120 becomes 120.0, but 2.0 is refused for currentTab
// and 0 does not count as false for paletteOpen. NaN and infinity have the right type and are
// still refused, which keeps them out of the window's origin.
INSTANTIATE_TEST_SUITE_P(
    TypesAndRanges, StoredValue,
    ::testing::Values(
        StoredCase{"currentTab", PropertyValue(7), PropertyValue(0)},
        StoredCase{"currentTab", PropertyValue("abc"), PropertyValue(0)},
        StoredCase{"currentTab", PropertyValue(4), PropertyValue(4)},
        StoredCase{"currentTab", PropertyValue(2.0), PropertyValue(0)},
        StoredCase{"keystrokeType_applyCase", PropertyValue(11), PropertyValue(8)},
        StoredCase{"keystrokeType_applyTools", PropertyValue(10), PropertyValue(10)},
        StoredCase{"itemProxyPoint", PropertyValue(-1), PropertyValue(0)},
        StoredCase{"itemProxyPoint", PropertyValue(4), PropertyValue(4)},
        StoredCase{"recentAppsCount", PropertyValue(9), PropertyValue(1)},
        StoredCase{"recentAppsCount", PropertyValue(0), PropertyValue(0)},
        StoredCase{"itemFindWhatType", PropertyValue(2), PropertyValue(0)},
        StoredCase{"textCaseType", PropertyValue(2), PropertyValue(2)},
        StoredCase{"textExportFormat", PropertyValue(5), PropertyValue(5)},
        StoredCase{"paletteOpen", PropertyValue(false), PropertyValue(false)},
        StoredCase{"paletteOpen", PropertyValue(0), PropertyValue(true)},
        StoredCase{"windowOriginX", PropertyValue(120.5), PropertyValue(120.5)},
        StoredCase{"windowOriginX", PropertyValue(120), PropertyValue(120.0)},
        StoredCase{"windowOriginY", PropertyValue(-3), PropertyValue(-3.0)},
        StoredCase{"windowOriginY", PropertyValue(std::numeric_limits<double>::quiet_NaN()), PropertyValue(0.0)},
        StoredCase{"windowOriginY", PropertyValue(std::numeric_limits<double>::infinity()), PropertyValue(0.0)},
        StoredCase{"itemNudgeAmount", PropertyValue("2 mm"), PropertyValue("2 mm")},
        StoredCase{"itemNudgeAmount", PropertyValue(2), PropertyValue("1pt")},
        StoredCase{"contextSensitivePalette", PropertyValue(Dict{}), PropertyValue(true)}));

TEST_P(StoredValue, IsTakenOnlyWithTheDefaultsTypeAndInRange) {
  const StoredCase& c = GetParam();
  // Only the key under test is stored, so the loaded value comes either from this entry or from
  // the key's default.
  const PropertyValue stored(Dict{{c.key, c.stored}});
  const PropertyValue merged = MergedPreferences(&stored);
  EXPECT_EQ(Get(merged, c.key), c.loaded) << c.key << " stored " << c.stored.describe();
}

TEST(MergedPreferences, MissingKeysGetDefaultsAndUnknownKeysAreDropped) {
  const PropertyValue stored(Dict{{"currentTab", PropertyValue(2)},
                                  {"textCountType", PropertyValue(1)},
                                  {"aKeyOfALaterRelease", PropertyValue("x")}});
  const PropertyValue merged = MergedPreferences(&stored);
  // Two stored keys are known and one is not: the two are taken, the third is dropped and 28
  // defaults are added, which makes thirty again.
  EXPECT_EQ(merged.dictionaryValue().size(), 30u);
  EXPECT_EQ(Get(merged, "currentTab"), PropertyValue(2));
  EXPECT_EQ(Get(merged, "textCountType"), PropertyValue(1));
  EXPECT_EQ(Get(merged, "paletteOpen"), PropertyValue(true));
  // Looked up directly, since Get() would report the absence that is wanted here as a failure.
  EXPECT_EQ(merged.find("aKeyOfALaterRelease"), nullptr);
}

TEST(MergedPreferences, NoDictionaryOrAnEmptyOneGivesTheDefaults) {
  const PropertyValue defaults = MergedPreferences(nullptr);
  // An empty dictionary, a string and an array must be indistinguishable from having nothing
  // stored.
  for (const PropertyValue& stored : {PropertyValue(Dict{}), PropertyValue("Preferences"), PropertyValue(Array{})}) {
    EXPECT_EQ(MergedPreferences(&stored), defaults) << stored.describe();
  }
}

TEST(OpenWithAppList, KeepsWellFormedEntriesOnly) {
  // An entry is kept if it is a dictionary whose path is a string. The bare string, the numeric
  // path and the entry without a path therefore go, and three of six remain in their stored order.
  // The result does not depend on whether the applications exist; missing ones are dropped
  // elsewhere, when the palette loads its list.
  const PropertyValue stored(Array{
      PropertyValue(Dict{{"path", PropertyValue("/Applications/Preview.app")}, {"isSelected", PropertyValue(true)}}),
      PropertyValue("/Applications/NotAnEntry.app"),
      PropertyValue(Dict{{"path", PropertyValue(3)}, {"isSelected", PropertyValue(true)}}),
      PropertyValue(Dict{{"isSelected", PropertyValue(false)}}),
      PropertyValue(Dict{{"path", PropertyValue("/Applications/Paint.app")}, {"isSelected", PropertyValue(1)}}),
      PropertyValue(Dict{{"path", PropertyValue("/Applications/Draw.app")}}),
  });
  const PropertyValue list = CleanOpenWithAppList(&stored);
  ASSERT_EQ(list.arrayValue().size(), 3u);
  EXPECT_EQ(list.arrayValue()[0],
            PropertyValue(Dict{{"path", PropertyValue("/Applications/Preview.app")}, {"isSelected", PropertyValue(true)}}));
  // The stored isSelected was the integer 1. As with the preferences, a number is no boolean, so
  // the entry stays but counts as not selected. A missing isSelected, as in the last entry, has
  // the same result.
  EXPECT_EQ(list.arrayValue()[1],
            PropertyValue(Dict{{"path", PropertyValue("/Applications/Paint.app")}, {"isSelected", PropertyValue(false)}}));
  EXPECT_EQ(list.arrayValue()[2],
            PropertyValue(Dict{{"path", PropertyValue("/Applications/Draw.app")}, {"isSelected", PropertyValue(false)}}));
}

TEST(OpenWithAppList, AnythingButAnArrayIsAnEmptyList) {
  for (const PropertyValue& stored : {PropertyValue(Dict{}), PropertyValue("x"), PropertyValue(true)}) {
    EXPECT_TRUE(CleanOpenWithAppList(&stored).arrayValue().empty());
    // The type is checked as well as the emptiness, so callers can use the result as an array
    // without looking at what was stored.
    EXPECT_TRUE(CleanOpenWithAppList(&stored).is(PropertyValue::Type::Array));
  }
  EXPECT_TRUE(CleanOpenWithAppList(nullptr).is(PropertyValue::Type::Array));
}

TEST(GlobalsAccess, SettersKeepACopyAndGettersTheHeldCollection) {
  // The preferences are held statically and shared by everything in the process, so the test puts
  // a known collection in place before it touches them.
  TalliskGlobals::setPreferencesValue(MergedPreferences(nullptr));
  TalliskGlobalsAccess access;
  access.setGlobal(PropertyValue(3), "currentTab");
  EXPECT_EQ(access.globalInteger("currentTab"), 3);
  EXPECT_EQ(access.getGlobal("noSuchKey"), nullptr);
  // This changes the held dictionary behind the back of the access object. That the object then
  // reads 1 and not its own earlier 3 shows that it looks the value up at each call.
  TalliskGlobals::getPreferencesValue().dictionary()["currentTab"] = PropertyValue(1);
  EXPECT_EQ(access.globalInteger("currentTab"), 1);
  // After the release even a known key gives null. This comes last because the earlier steps need
  // the collection, and it leaves no preferences behind for the tests that follow.
  TalliskGlobals::releaseGlobalsInstance();
  EXPECT_EQ(access.getGlobal("currentTab"), nullptr);
}

}  // namespace

// Preferences domains: round trip, pending changes, damaged files, the folder's location.
#include "TestSupport.h"

#include "platform/Reset.h"
#include "platform/cocoa/Preferences.h"
#include "platform/cocoa/PropertyList.h"
#include "platform/cocoa/SearchPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::cocoa::Preferences;
using platform::cocoa::PropertyList;
using platform::cocoa::PropertyValue;
using platform::testing::dataPath;
using platform::testing::ScopedEnvironment;
using platform::testing::TempFolder;

namespace {

// Names both the domain and its file, prefs/<domain>.plist in the test's folder. The tests set
// values, which stay pending in memory, write them with appSynchronize, and call
// Preferences::reset to drop the memory copy so that the next read comes from the file.
const std::string domain = "com.orvanelsoft.XTension.Tallisk7.Bundle";

// Points preferences at a temporary folder for the length of one test, so the user's own settings
// are neither read nor changed.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }

    TempFolder folder;
    // Must be declared after folder, whose path it uses; members are built in order of
    // declaration. It is set before SetUp and still set in TearDown, so both resets run with the
    // variable in place.
    ScopedEnvironment preferencesDir{"TALLISK_PREFERENCES_DIR", (folder / "prefs").c_str()};
};

TEST_F(PreferencesTest, RoundTripThroughTheFile)
{
    // One value each of integer, boolean, real and text, so that a type lost on the way to the
    // file and back shows up below.
    PropertyValue::Dictionary settings{
        {"currentTab", 3},
        {"paletteOpen", true},
        {"windowOriginX", 10.25},
        {"itemNudgeAmount", "0.5 mm"},
    };
    PropertyValue::Array apps{PropertyValue(PropertyValue::Dictionary{{"path", "/Apps/Pré view.app"},
        {"isSelected", false}})};
    Preferences::setAppValue("Preferences", PropertyValue(settings), domain);
    Preferences::setAppValue("OpenWithApps", PropertyValue(apps), domain);
    // Setting values writes nothing; the file appears with appSynchronize, which also creates the
    // prefs folder.
    EXPECT_FALSE(std::filesystem::exists(folder / ("prefs/" + domain + ".plist")));
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    EXPECT_TRUE(std::filesystem::exists(folder / ("prefs/" + domain + ".plist")));

    // Without this the values could come from memory and the file would not be tested.
    Preferences::reset();
    auto stored = Preferences::copyAppValue("Preferences", domain);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, PropertyValue(settings));
    // The types are checked apart from the values, because integerValue and boolValue convert
    // between kinds and would hide a change of type.
    EXPECT_EQ(stored->find("currentTab")->type(), PropertyValue::Type::Integer);
    EXPECT_EQ(stored->find("paletteOpen")->type(), PropertyValue::Type::Boolean);
    EXPECT_EQ(stored->find("windowOriginX")->type(), PropertyValue::Type::Real);
    EXPECT_EQ(Preferences::copyAppValue("OpenWithApps", domain), PropertyValue(apps));
    EXPECT_FALSE(Preferences::copyAppValue("Missing", domain));
}

TEST_F(PreferencesTest, ChangesReachTheDiskOnlyAtSynchronise)
{
    Preferences::setAppValue("Preferences", PropertyValue(PropertyValue::Dictionary{{"currentTab", 1}}), domain);
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    Preferences::setAppValue("Preferences", PropertyValue(PropertyValue::Dictionary{{"currentTab", 2}}), domain);
    EXPECT_EQ(Preferences::copyAppValue("Preferences", domain)->find("currentTab")->integerValue(), 2);
    // Reads the file directly, past the pending values: memory holds 2 while the disk still holds
    // 1.
    auto onDisk = PropertyList::readFile(*Preferences::fileOf(domain));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->find("Preferences")->find("currentTab")->integerValue(), 1);
    Preferences::reset();  // a host that ends without saving
    EXPECT_EQ(Preferences::copyAppValue("Preferences", domain)->find("currentTab")->integerValue(), 1);
}

TEST_F(PreferencesTest, RemovingAKey)
{
    Preferences::setAppValue("A", PropertyValue(1), domain);
    Preferences::setAppValue("B", PropertyValue(2), domain);
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    // An empty optional removes the key. The removal is pending like any other change, yet reads
    // see it at once.
    Preferences::setAppValue("A", std::nullopt, domain);
    EXPECT_FALSE(Preferences::copyAppValue("A", domain));
    // Saving keeps keys it finds in the file, so the removal has to be applied to the file's
    // contents too, or A would return on the next read.
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    Preferences::reset();
    EXPECT_FALSE(Preferences::copyAppValue("A", domain));
    EXPECT_EQ(Preferences::copyAppValue("B", domain), PropertyValue(2));
}

TEST_F(PreferencesTest, ReadsAStoredDomainXmlOrBinary)
{
    // The XML and the binary file hold the same settings and are told apart by content, since both
    // are copied to the same name.
    for (const char* name : {"com.orvanelsoft.XTension.Tallisk7.Bundle.plist", "binary-domain.plist"}) {
        // Forgets the domain loaded in the previous round, which would otherwise answer instead of
        // the new file.
        Preferences::reset();
        std::filesystem::create_directories(folder / "prefs");
        std::filesystem::copy_file(dataPath(std::string("preferences/") + name), folder / ("prefs/" + domain + ".plist"),
            std::filesystem::copy_options::overwrite_existing);
        auto stored = Preferences::copyAppValue("Preferences", domain);
        ASSERT_TRUE(stored) << name;
        EXPECT_EQ(stored->find("currentTab")->integerValue(), 2);
        EXPECT_FALSE(stored->find("paletteOpen")->boolValue());
        EXPECT_DOUBLE_EQ(stored->find("windowOriginX")->realValue(), 120.5);
        auto apps = Preferences::copyAppValue("OpenWithApps", domain);
        ASSERT_TRUE(apps);
        ASSERT_EQ(apps->arrayValue().size(), 1u);
        EXPECT_EQ(apps->arrayValue()[0].find("path")->stringValue(), "/Applications/Preview.app");
    }
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmpty)
{
    // The array file is a readable property list, but a domain needs a dictionary at its root, so
    // it too counts as empty.
    for (const char* name : {"truncated-xml.plist", "truncated-binary.plist", "not-a-plist.plist",
             "root-is-array.plist", "empty.plist", "binary-garbage.plist"}) {
        Preferences::reset();
        std::filesystem::create_directories(folder / "prefs");
        std::filesystem::copy_file(dataPath(std::string("malformed/") + name), folder / ("prefs/" + domain + ".plist"),
            std::filesystem::copy_options::overwrite_existing);
        EXPECT_FALSE(Preferences::copyAppValue("Preferences", domain)) << name;
        Preferences::setAppValue("Preferences", PropertyValue(PropertyValue::Dictionary{{"currentTab", 4}}), domain);
        // A damaged file does not block saving: it is replaced, and after a reset the value 4
        // reads back.
        EXPECT_TRUE(Preferences::appSynchronize(domain)) << name;
        Preferences::reset();
        EXPECT_EQ(Preferences::copyAppValue("Preferences", domain)->find("currentTab")->integerValue(), 4) << name;
    }
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileReadsAsEmptyAndFailsToWrite)
{
    // A folder takes the file's own name, so there is nothing to read and the save cannot put a
    // file there.
    std::filesystem::create_directories(folder / ("prefs/" + domain + ".plist"));
    EXPECT_FALSE(Preferences::copyAppValue("Preferences", domain));
    Preferences::setAppValue("Preferences", PropertyValue(1), domain);
    EXPECT_FALSE(Preferences::appSynchronize(domain));
    // After the failed save the value is still held in memory, so it is not lost to the running
    // program.
    EXPECT_EQ(Preferences::copyAppValue("Preferences", domain), PropertyValue(1));
}

TEST_F(PreferencesTest, TheWriteLeavesNoTemporaryFileBehind)
{
    Preferences::setAppValue("K", PropertyValue("v"), domain);
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "prefs")) {
        ++files;
        // An extra entry would fail this check and the count below; a missing file would fail the
        // count.
        EXPECT_EQ(entry.path().filename().string(), domain + ".plist");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(PreferencesTest, SynchroniseKeepsKeysWrittenByOthers)
{
    Preferences::setAppValue("Mine", PropertyValue(1), domain);
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    // Plays another program: it adds a key straight to the file, which Preferences has already
    // loaded and does not know has changed.
    PropertyValue other = *PropertyList::readFile(*Preferences::fileOf(domain));
    other.dictionary()["Theirs"] = PropertyValue(2);
    ASSERT_TRUE(PropertyList::writeFile(*Preferences::fileOf(domain), other));
    Preferences::setAppValue("Mine", PropertyValue(3), domain);
    // The save merges pending changes into the file as it is now. The disk has Mine 1 and Theirs
    // 2, Mine 3 is pending, and the result is Mine 3 and Theirs 2.
    ASSERT_TRUE(Preferences::appSynchronize(domain));
    EXPECT_EQ(Preferences::copyAppValue("Theirs", domain), PropertyValue(2));
    EXPECT_EQ(Preferences::copyAppValue("Mine", domain), PropertyValue(3));
}

TEST_F(PreferencesTest, IdentifiersThatAreNoFileNameHaveNoFile)
{
    // The identifier becomes a file name, so an empty one, a leading dot and a slash are refused.
    // \"../escape\" would otherwise leave the preferences folder.
    for (const char* id : {"", ".hidden", "../escape", "a/b"}) {
        EXPECT_FALSE(Preferences::fileOf(id)) << id;
        // Setting a value for such an identifier is allowed; the failure is reported at the save.
        Preferences::setAppValue("K", PropertyValue(1), id);
        EXPECT_FALSE(Preferences::appSynchronize(id)) << id;
    }
}

TEST(PreferencesFolderTest, FolderRules)
{
    // One environment and the folder it should give; a null pointer stands for a variable that is
    // not set.
    struct Case {
        const char* override_;
        const char* config;
        const char* home;
        std::optional<std::string> expected;
    };
    // The first absolute path wins, in the order override, config, home. A relative one is passed
    // over, so \"relative\" with \"/c\" gives /c/tallisk/preferences, and the slash ending \"/c/\"
    // is not doubled. With no absolute path left there is no folder.
    const Case cases[] = {
        {"/t/prefs", "/c", "/h", "/t/prefs"},
        {"relative", "/c", "/h", "/c/tallisk/preferences"},
        {nullptr, "/c/", "/h", "/c/tallisk/preferences"},
        {nullptr, "rel", "/h", "/h/.config/tallisk/preferences"},
        {nullptr, nullptr, "/h", "/h/.config/tallisk/preferences"},
        {nullptr, nullptr, "h", std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // All three variables are set in every round, so the environment of whoever runs the tests
        // cannot decide a case.
        ScopedEnvironment a("TALLISK_PREFERENCES_DIR", c.override_);
        ScopedEnvironment b("XDG_CONFIG_HOME", c.config);
        ScopedEnvironment d("HOME", c.home);
        EXPECT_EQ(platform::cocoa::SearchPaths::userPreferencesDirectory(), c.expected);
    }
}

}  // namespace

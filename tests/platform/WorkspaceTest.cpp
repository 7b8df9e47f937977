// The workspace: recorded openings, launches with whole arguments, reveals, icons, launched applications, sounds.
#include "TestSupport.h"

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/ProcessList.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/Workspace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace platform::cocoa;
using platform::Record;
using platform::RecordEntry;
using platform::testing::ScopedEnvironment;
using platform::testing::TempFolder;
using platform::testing::writeText;

// Requests to open, launch, reveal or play something are made through Workspace and Sound, and the
// tests read from Record what was asked for, in order. Running applications are checked both with
// a simulated entry and with a real child process, which is started with the environment declared
// here. A reset before and after each test empties the record and drops the simulated entries, and
// files are made in a temporary folder belonging to the fixture.
extern char** environ;

namespace {

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
    TempFolder temp;
};

TEST_F(WorkspaceTest, APathReachesTheApplicationAsOneArgument)
{
    // The name mixes spaces, both kinds of quotes, a semicolon and shell substitutions. A command
    // line put together as text would split or change it, so finding it unaltered among the
    // arguments proves that it was passed whole.
    const std::string picture = temp / "-n pics 'a' \"b\"; $(touch x) `y`.tif";
    writeText(picture, "II*");
    std::filesystem::create_directories(temp / "Preview.app");
    ASSERT_TRUE(Workspace::openFile(picture, temp / "Preview.app"));
    ASSERT_TRUE(Workspace::launchApplication(temp / "Preview.app", {picture, "--flag"}));
    auto launches = Record::entries(RecordEntry::Kind::Launch);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].target, temp / "Preview.app");
    // Opening a file with a named application is recorded as a launch of that application, with
    // the file as its single argument.
    EXPECT_EQ(launches[0].arguments, (std::vector<std::string>{picture}));
    EXPECT_EQ(launches[1].arguments, (std::vector<std::string>{picture, "--flag"}));
    EXPECT_FALSE(std::filesystem::exists(temp / "x"));
}

TEST_F(WorkspaceTest, RelativePathsAreMadeAbsolute)
{
    std::filesystem::path before = std::filesystem::current_path();
    writeText(temp / "doc.pdf", "%PDF");
    std::filesystem::current_path(temp.path());
    EXPECT_TRUE(Workspace::openFile("./doc.pdf"));
    EXPECT_TRUE(Workspace::selectFile("doc.pdf", "."));
    // The working folder belongs to the whole process, so it is put back before the assertion
    // below, which could leave the test early.
    std::filesystem::current_path(before);
    auto entries = Record::entries();
    ASSERT_EQ(entries.size(), 2u);
    // The temporary folder may be reached through a symbolic link, while the working folder is
    // reported with links resolved. The canonical path makes the expected text match either way.
    std::string real = std::filesystem::canonical(temp.path()).string();
    EXPECT_EQ(entries[0].describe(), "open \"" + real + "/doc.pdf\"");
    EXPECT_EQ(entries[1].describe(), "reveal \"" + real + "/doc.pdf\" in \"" + real + "\"");
}

TEST_F(WorkspaceTest, MissingItemsOpenNothing)
{
    EXPECT_FALSE(Workspace::openFile(temp / "missing.pdf"));
    EXPECT_FALSE(Workspace::openFile(temp / "missing.tif", "/Applications/Preview.app"));
    EXPECT_FALSE(Workspace::launchApplication(temp / "Missing.app"));
    EXPECT_FALSE(Workspace::selectFile(temp / "missing"));
    // None of the four failed calls may leave an entry, so the record tells only of requests that
    // were accepted.
    EXPECT_TRUE(Record::entries().empty());
    // An address is accepted without checking that it leads anywhere, unlike a path, which must
    // exist.
    EXPECT_TRUE(Workspace::openURL("https://example.invalid/tallisk"));
    EXPECT_EQ(Record::entries().back().describe(), "open-url \"https://example.invalid/tallisk\"");
    std::filesystem::create_directories(temp / "OrvanelProduct");
    // A folder counts as an existing item and is recorded in the same way as a file.
    EXPECT_TRUE(Workspace::openFile(temp / "OrvanelProduct"));
    EXPECT_EQ(Record::entries().back().kind, RecordEntry::Kind::OpenFile);
}

TEST_F(WorkspaceTest, Icons)
{
    // The name is made from the last component of the path with its extension kept. For a file
    // type, below, the text is used as given, quotes included.
    EXPECT_EQ(Workspace::iconForFile("/Applications/QuarkXPress 2016.app").name(), "icon of QuarkXPress 2016.app");
    EXPECT_EQ(Workspace::iconForFileType("'unfs'").name(), "icon of type 'unfs'");
}

TEST_F(WorkspaceTest, SimulatedRunningApplications)
{
    Workspace::addSimulatedRunningApplication("/Applications/QuarkXPress 2016/QuarkXPress 2016.app");
    auto apps = Workspace::launchedApplications();
    ASSERT_FALSE(apps.empty());
    // The simulated application comes first in the list. Its name is the last path component
    // without the .app ending.
    EXPECT_EQ(apps[0].at("NSApplicationPath").stringValue(), "/Applications/QuarkXPress 2016/QuarkXPress 2016.app");
    EXPECT_EQ(apps[0].at("NSApplicationName").stringValue(), "QuarkXPress 2016");
    platform::Reset();
    // Real processes on the machine may still be listed after the reset, so the test looks for the
    // absence of this one path and does not expect an empty list.
    for (const auto& app : Workspace::launchedApplications())
        EXPECT_NE(app.at("NSApplicationPath").stringValue(), "/Applications/QuarkXPress 2016/QuarkXPress 2016.app");
}

TEST_F(WorkspaceTest, ARunningProcessInsideAnAppFolderIsLaunched)
{
    const std::string app = temp / "QuarkXPress 2016.app";
    const std::string executable = app + "/Contents/MacOS/QuarkXPress";
    std::filesystem::create_directories(app + "/Contents/MacOS");
    // A copy of a harmless system program gives a real process whose executable lies inside an
    // .app folder.
    std::filesystem::copy_file("/bin/sleep", executable);
    std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
    std::string seconds = "30";
    // The list must end with a null pointer, and its entries must be writable char pointers, hence
    // the cast and the named string for the seconds.
    char* argv[] = {const_cast<char*>(executable.c_str()), seconds.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv, environ), 0);
    bool found = false;
    // The new process may take a moment to show up, so the list is read up to 200 times with
    // pauses of 10 ms, about 2 seconds in all. The child sleeps for 30 seconds and so outlasts the
    // search.
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
        for (const auto& entry : Workspace::launchedApplications()) {
            if (entry.at("NSApplicationPath").stringValue() == app) {
                found = true;
                EXPECT_EQ(entry.at("NSApplicationProcessIdentifier").integerValue(), child);
            }
        }
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked only after the child has been killed and waited for, so a failed search leaves no
    // process behind.
    EXPECT_TRUE(found);
}

TEST_F(WorkspaceTest, ApplicationAroundAnExecutable)
{
    EXPECT_EQ(ProcessList::applicationAround("/A/Q.app/Contents/MacOS/Q"), "/A/Q.app");
    // With one application nested in another, the innermost folder around the executable is the
    // answer.
    EXPECT_EQ(ProcessList::applicationAround("/A/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/I"),
        "/A/Outer.app/Contents/Helpers/Inner.app");
    // Without an .app folder around it the answer is empty, and a folder called just \".app\",
    // with no name before the dot, does not count as one.
    EXPECT_EQ(ProcessList::applicationAround("/usr/bin/sleep"), "");
    EXPECT_EQ(ProcessList::applicationAround("/usr/.app"), "");
}

TEST_F(WorkspaceTest, SoundsAndBeepsAreRecorded)
{
    // Makes the test bundle the main bundle for as long as this object lives, so the first sound
    // is found among that bundle's resources.
    ScopedEnvironment mainBundle("TALLISK_MAIN_BUNDLE", platform::testing::dataPath("bundles/TalliskSetup.app").c_str());
    auto completed = Sound::named("completed.aiff");
    ASSERT_TRUE(completed);
    EXPECT_TRUE(completed->play());
    auto glass = Sound::named("Glass");
    ASSERT_TRUE(glass);
    glass->play();
    EXPECT_FALSE(Sound::named("nothing-like-it"));
    Sound::beep();
    auto entries = Record::entries();
    // Two sounds played and one beep make three entries. Looking a sound up records nothing,
    // whether it is found or not.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].describe(), "sound \"completed.aiff\"");
    EXPECT_EQ(entries[0].detail, platform::testing::dataPath("bundles/TalliskSetup.app/Contents/Resources/completed.aiff"));
    EXPECT_EQ(entries[1].describe(), "sound \"Glass\"");
    EXPECT_EQ(entries[2].describe(), "beep");
}

}  // namespace

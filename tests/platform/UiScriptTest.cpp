// The UI script played against an application's window, and the application's launch with a script.
#include "TestSupport.h"

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Timer.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/UiScript.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/Workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace platform::cocoa;
using platform::testing::TempFolder;

namespace {

// A small installer-like window: a choose button running an open panel and an alert, a field, a popup and tabs.
class UiScriptTest : public ::testing::Test {
protected:
    // Builds a fresh window for each test. The expected listings below follow the order in which
    // the views are added, so a new or moved view changes them.
    void SetUp() override
    {
        platform::Reset();
        window = Window::create("Installer", makeRect(0, 0, 400, 300));
        auto choose = std::make_shared<Button>("chooseApplicationButton", "Choose...");
        // The action captures this and reads name only when clicked, so it may be set up before
        // name is assigned. It runs the panel and then the alert, each of which takes one answer
        // from the queue.
        choose->setAction([this](Control&) {
            OpenPanel panel;
            panel.setMessage("Choose an application:");
            panel.setAllowedFileTypes({"app"});
            // A cancelled panel ends the action here: no alert is shown and no answer for one is
            // used up.
            if (panel.runModal() != ModalResponse::OK)
                return;
            Alert alert;
            alert.setMessageText("Chosen " + *panel.path());
            alert.addButton("Continue Anyway");
            alert.addButton("Cancel");
            if (alert.runModal() == Alert::FirstButtonReturn)
                name->setStringValue(*panel.path());
        });
        install = std::make_shared<Button>("installButton", "Install");
        // Disabled on purpose: the listing shows it, and a click on it has to fail.
        install->setEnabled(false);
        // The third argument makes this a label, not an editable field, as the printed listings
        // show.
        name = std::make_shared<TextField>("applicationName", "Please choose", false);
        auto count = std::make_shared<TextField>("countField", "1");
        auto popup = std::make_shared<PopUpButton>("kindPopUp");
        popup->addItem("Text");
        popup->addItem("Pictures");
        auto tabs = std::make_shared<TabView>("tabs");
        tabs->addItem(std::make_shared<TabViewItem>("a", "First"));
        tabs->addItem(std::make_shared<TabViewItem>("b", "Second"));
        // The element type is spelled out because pointers to different view classes would not let
        // the compiler deduce one list type.
        for (std::shared_ptr<View> view : std::initializer_list<std::shared_ptr<View>>{choose, install, name, count, popup, tabs})
            window->contentView()->addSubview(view);
        // Closing the window terminates the application, which is how the close command ends a
        // script.
        window->setDelegate(WindowDelegate{nullptr, [](Window&) { Application::shared().terminate(); }});
        window->makeKeyAndOrderFront();
    }
    void TearDown() override
    {
        window.reset();
        platform::Reset();
    }

    // Runs a script from text and returns what it printed. The result of run is false when a line
    // failed, so tests with faulty lines pass false. EXPECT is used because ASSERT cannot be used
    // in a function that returns a value.
    std::string play(const std::string& script, bool expectSuccess = true)
    {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(UiScript().run(in, out), expectSuccess) << out.str();
        return out.str();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> install;
    std::shared_ptr<TextField> name;
    // GoogleTest makes a new fixture for each test, so each gets its own folder, which is removed
    // after TearDown when the fixture is destroyed.
    TempFolder temp;
};

TEST_F(UiScriptTest, AnswersClicksAndPrints)
{
    std::filesystem::create_directories(temp / "QuarkXPress 2016.app");
    // Both answers must be queued before the click, since the click command runs the panel and the
    // alert to their end. They are taken in order: the path by the panel, the button by the alert.
    std::string out = play("# choose the application\n"
                           "answer path " + (temp / "QuarkXPress 2016.app") + "\n"
                           "answer button \"Continue Anyway\"\n"
                           "click chooseApplicationButton\n"
                           "type countField 12\n"
                           "select kindPopUp Pictures\n"
                           "select tabs 1\n"
                           "echo ---\n"
                           "print\n"
                           "record\n"
                           "record\n");
    // Rows and items count from 0, so Pictures is row 1 of 2 and "select tabs 1" picks Second. The
    // script asks for the record twice but the entries appear once: the second command prints only
    // what is new, here nothing.
    EXPECT_EQ(out,
        "---\n"
        "window 1 \"Installer\" frame (0, 0, 400, 300) visible key main\n"
        "  chooseApplicationButton: button \"Choose...\"\n"
        "  installButton: button \"Install\" disabled\n"
        "  applicationName: label \"" + (temp / "QuarkXPress 2016.app") + "\"\n"
        "  countField: field \"12\"\n"
        "  kindPopUp: popup \"Pictures\" (row 1 of 2)\n"
        "  tabs: tabs \"Second\" (item 1 of 2)\n"
        "panel open \"Choose an application:\" types [\"app\"] in \"\" -> \"" + (temp / "QuarkXPress 2016.app") + "\"\n"
        "alert warning \"Chosen " + (temp / "QuarkXPress 2016.app") + "\" \"\" [\"Continue Anyway\", \"Cancel\"] -> 0 "
        "\"Continue Anyway\"\n");
}

TEST_F(UiScriptTest, FailedLinesAreReportedAndTheScriptGoesOn)
{
    // Each faulty line is reported with its number, counted from 1, and the script carries on, so
    // the last echo still prints. A disabled button and an unknown one give different messages.
    std::string out = play("click installButton\n"
                           "click noSuchButton\n"
                           "frobnicate\n"
                           "answer maybe\n"
                           "echo still here\n",
        false);
    EXPECT_EQ(out,
        "error: line 1: installButton cannot be clicked now (disabled or not shown)\n"
        "error: line 2: no button noSuchButton\n"
        "error: line 3: unknown command frobnicate\n"
        "error: line 4: not an answer: maybe\n"
        "still here\n");
}

TEST_F(UiScriptTest, SnapshotDrawsTheKeyOrTheTitledWindow)
{
    // This window is not made key, so a snapshot without a title draws the fixture's window, and
    // this one has to be found by its title.
    auto other = Window::create("Other Window", makeRect(0, 0, 120, 90));
    std::string out = play("snapshot " + (temp / "key.png") + "\n"
                           "snapshot \"" + (temp / "other.png") + "\" \"Other Window\"\n");
    EXPECT_EQ(out, "");
    for (const char* file : {"key.png", "other.png"}) {
        std::string bytes = platform::testing::readText(temp / file);
        // These four bytes begin the PNG signature; the picture itself is not compared. The escape
        // ends before P, which is no hex digit.
        EXPECT_TRUE(bytes.starts_with("\x89PNG")) << file;
    }
    // An unknown title, a folder that does not exist and a missing file name each fail. The
    // snapshot command does not create the folder.
    out = play("snapshot " + (temp / "x.png") + " Nowhere\n"
               "snapshot " + (temp / "missing/x.png") + "\n"
               "snapshot\n",
        false);
    EXPECT_NE(out.find("error: line 1: no window Nowhere\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: line 2: cannot write"), std::string::npos) << out;
    EXPECT_NE(out.find("error: line 3: snapshot needs a file\n"), std::string::npos) << out;
}

TEST_F(UiScriptTest, ClosingTheWindowEndsTheScript)
{
    // Closing calls the window's delegate, which terminates the application. The script stops
    // before the echo, yet this counts as success.
    std::string out = play("close\necho never\n");
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Application::shared().isTerminating());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UiScriptTest, ClockRunningAppsAndFaults)
{
    int ticks = 0;
    auto timer = platform::Timer::scheduled(0.2, true, [&](platform::Timer&) { ++ticks; });
    // The advance fires the 0.2 second timer five times. The path after running is taken to the
    // end of the line, so its space needs no quotes.
    play("advance 1\nrunning /Applications/QuarkXPress 2016.app\nfail copy 1 ENOSPC\n");
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(Workspace::launchedApplications().front().at("NSApplicationPath").stringValue(),
        "/Applications/QuarkXPress 2016.app");
    // A step that is not a number and an unknown kind of fault must make the run fail; the wording
    // of the messages is left open here.
    play("advance soon\nfail teleport\n", false);
}

TEST_F(UiScriptTest, ApplicationRunsTheScriptNamedOnTheCommandLine)
{
    // The quit command ends the script, so the line after it must not print.
    platform::testing::writeText(temp / "script.txt", "echo launched\nprint Installer\nquit\necho never\n");
    std::vector<std::string> heard;
    Application::shared().setDelegate(ApplicationDelegate{
        [&] { heard.push_back("did finish launching"); },
        [&] { heard.push_back("will terminate"); },
    });
    // argv needs writable characters, so the texts live in named strings that last until run
    // returns. The list ends with a null pointer, as main's does.
    std::string script = temp / "script.txt";
    std::string program = "TalliskSetup";
    std::string option = "--ui-script";
    char* argv[] = {program.data(), option.data(), script.data(), nullptr};
    ::testing::internal::CaptureStdout();
    int status = Application::shared().run(3, argv);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // The order matters: launching is announced before the script runs, and termination once it
    // quits.
    EXPECT_EQ(heard, (std::vector<std::string>{"did finish launching", "will terminate"}));
    EXPECT_EQ(out, "launched\nwindow 1 \"Installer\" frame (0, 0, 400, 300) visible key main\n"
                   "  chooseApplicationButton: button \"Choose...\"\n"
                   "  installButton: button \"Install\" disabled\n"
                   "  applicationName: label \"Please choose\"\n"
                   "  countField: field \"1\"\n"
                   "  kindPopUp: popup \"Text\" (row 0 of 2)\n"
                   "  tabs: tabs \"First\" (item 0 of 2)\n");
}

TEST_F(UiScriptTest, ApplicationTakesTheScriptFromTheEnvironment)
{
    platform::testing::writeText(temp / "env-script.txt", "click noSuchButton\n");
    // The temporary string lives until the end of this statement, which is enough because setenv
    // copies the value.
    platform::testing::ScopedEnvironment variable("TALLISK_UI_SCRIPT", (temp / "env-script.txt").c_str());
    std::string program = "TalliskSetup";
    char* argv[] = {program.data(), nullptr};
    ::testing::internal::CaptureStdout();
    int status = Application::shared().run(1, argv);
    std::string out = ::testing::internal::GetCapturedStdout();
    // Status 1 means that a line of the script failed. Without a quit command, run still returns
    // when the script ends.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "error: line 1: no button noSuchButton\n");

    // Destroyed before variable, this first puts back the earlier script path, and variable then
    // restores what was set before the test.
    platform::testing::ScopedEnvironment missing("TALLISK_UI_SCRIPT", (temp / "missing.txt").c_str());
    ::testing::internal::CaptureStderr();
    // A script that cannot be opened gives 2, so a caller can tell it from a failed line. The
    // capture keeps the error text out of the test output.
    EXPECT_EQ(Application::shared().run(1, argv), 2);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace

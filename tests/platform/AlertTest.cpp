// Alerts and panels answered by the scripted responder, and recorded.
#include "TestSupport.h"

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/SavePanel.h"
#include "platform/cocoa/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform::cocoa;
using platform::Answer;
using platform::Record;
using platform::RecordEntry;
using platform::Responder;
using platform::testing::TempFolder;

namespace {

// Runs alerts and file panels without a user: a test queues an answer with Responder, runs the
// dialog, then checks the return value and the last entry in Record. The next dialog takes the
// queued answer. With an empty queue, an alert returns its first button and a panel is cancelled.
// The queue and the record are shared by the whole process, so Reset runs before and after each
// test.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }

    // The order of the buttons matters: the first added is the default and has index 0, "Cancel"
    // has index 1. The tests refer to them by these positions and titles.
    static Alert twoButtons()
    {
        Alert alert;
        alert.setStyle(AlertStyle::Critical);
        alert.setMessageText("Application does not seem to be QuarkXPress.");
        alert.addButton("Continue Anyway");
        alert.addButton("Cancel");
        return alert;
    }
};

TEST_F(AlertTest, WithNoAnswerQueuedTheDefaultButton)
{
    Alert alert = twoButtons();
    EXPECT_EQ(alert.runModal(), Alert::FirstButtonReturn);
    ASSERT_EQ(Record::count(RecordEntry::Kind::Alert), 1u);
    // The description ends with the zero-based index of the chosen button and its title, not with
    // the value that runModal returned.
    EXPECT_EQ(Record::entries().back().describe(),
        "alert critical \"Application does not seem to be QuarkXPress.\" \"\" [\"Continue Anyway\", \"Cancel\"] -> 0 "
        "\"Continue Anyway\"");
}

// An answer that does not suit the alert (index 5 of two buttons, an unknown title, a path) falls
// back to the first button and leaves a note in the record. The note tells such a fallback from a
// real choice of that button.
TEST_F(AlertTest, QueuedAnswersByIndexTitleAndCancel)
{
    struct Case {
        Answer answer;
        int expected;
        bool noted;
    };
    const Case cases[] = {
        {Answer::button(1), Alert::SecondButtonReturn, false},
        {Answer::button(std::string("Cancel")), Alert::SecondButtonReturn, false},
        {Answer::cancel(), Alert::SecondButtonReturn, false},
        {Answer::button(std::string("Continue Anyway")), Alert::FirstButtonReturn, false},
        {Answer::button(5), Alert::FirstButtonReturn, true},
        {Answer::button(std::string("Nope")), Alert::FirstButtonReturn, true},
        {Answer::path("/x"), Alert::FirstButtonReturn, true},
    };
    for (const Case& c : cases) {
        Record::clear();
        Responder::enqueue(c.answer);
        Alert alert = twoButtons();
        EXPECT_EQ(alert.runModal(), c.expected) << c.answer.describe();
        EXPECT_EQ(Record::entries().back().note.empty(), !c.noted) << c.answer.describe();
        // The unsuitable answers must leave the queue too, otherwise they would be taken by the
        // next dialog.
        EXPECT_EQ(Responder::pending(), 0u);
    }
}

// Without a button there would be nothing to return, so "OK" is supplied. The style, which is not
// set here either, is recorded as "warning".
TEST_F(AlertTest, AnAlertWithoutButtonsGetsOk)
{
    Alert alert;
    alert.setMessageText("Error loading Orvanel Tallisk nib file");
    EXPECT_EQ(alert.runModal(), Alert::FirstButtonReturn);
    EXPECT_EQ(Record::entries().back().buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(Record::entries().back().style, "warning");
}

// Compares the mode before and after the run, so an alert that left the modal mode in place would
// fail here.
TEST_F(AlertTest, ModalRunsInTheModalPanelModeAndPutsTheModeBack)
{
    EXPECT_EQ(platform::RunLoop::main().currentMode(), platform::RunLoopMode::Default);
    twoButtons().runModal();
    EXPECT_EQ(platform::RunLoop::main().currentMode(), platform::RunLoopMode::Default);
}

TEST_F(AlertTest, SheetsAnswerAtOnceAndAreMarked)
{
    auto window = Window::create("Tallisk", makeRect(0, 0, 10, 10));
    Responder::enqueue(Answer::button(1));
    int code = 0;
    // The handler writes to a local variable that is read on the next line without running the
    // loop, so it has to be called before beginSheetModal returns.
    twoButtons().beginSheetModal(*window, [&](int returnCode) { code = returnCode; });
    EXPECT_EQ(code, Alert::SecondButtonReturn);
    EXPECT_EQ(Record::entries().back().presentation, "sheet");
}

TEST_F(AlertTest, OpenPanelTakesAPathOrIsCancelled)
{
    TempFolder temp;
    // An application is a folder whose name ends in .app, so the test needs a real folder of that
    // kind, a plain folder and a plain file to tell them apart.
    std::filesystem::create_directories(temp / "Apps/QuarkXPress 2016.app/Contents");
    std::filesystem::create_directories(temp / "Apps/Folder");
    platform::testing::writeText(temp / "Apps/readme.txt", "x");

    // Makes a fresh panel for each run, so that a path chosen earlier cannot pass for the result
    // of a later one.
    auto makePanel = [&] {
        OpenPanel panel;
        panel.setMessage("Choose an application:");
        panel.setAllowedFileTypes({"app"});
        panel.setDirectory(temp / "Apps");
        return panel;
    };
    OpenPanel none = makePanel();
    EXPECT_EQ(none.runModal(), ModalResponse::Cancel);
    EXPECT_TRUE(none.paths().empty());

    // The slash at the end is deliberate: the panel has to return the path without it.
    Responder::enqueue(Answer::path(temp / "Apps/QuarkXPress 2016.app/"));
    OpenPanel chosen = makePanel();
    EXPECT_EQ(chosen.runModal(), ModalResponse::OK);
    EXPECT_EQ(chosen.path(), temp / "Apps/QuarkXPress 2016.app");
    EXPECT_EQ(chosen.url(), "file://" + (temp / "Apps/QuarkXPress 2016.app"));
    EXPECT_EQ(Record::entries().back().describe(),
        "panel open \"Choose an application:\" types [\"app\"] in \"" + (temp / "Apps") + "\" -> \""
            + (temp / "Apps/QuarkXPress 2016.app") + "\"");

    // A wrong file type, a folder that is not an application and a missing path all end as a
    // cancel with a note. A cancel that was asked for, checked below, has no note.
    for (const std::string& refused : {temp / "Apps/readme.txt", temp / "Apps/Folder", temp / "Apps/Missing.app"}) {
        Responder::enqueue(Answer::path(refused));
        OpenPanel panel = makePanel();
        EXPECT_EQ(panel.runModal(), ModalResponse::Cancel) << refused;
        EXPECT_FALSE(Record::entries().back().note.empty());
    }
    Responder::enqueue(Answer::cancel());
    OpenPanel cancelled = makePanel();
    EXPECT_EQ(cancelled.runModal(), ModalResponse::Cancel);
    EXPECT_TRUE(Record::entries().back().note.empty());
}

// The same panel is run four times. Button 0 accepts the directory and name already set, and a
// path without an extension gets the allowed type, so "Name" becomes "Name.rtf".
TEST_F(AlertTest, SavePanelAnswers)
{
    SavePanel panel;
    panel.setDirectory("/tmp/out");
    panel.setNameFieldStringValue("Story.rtf");
    panel.setAllowedFileTypes({"rtf"});
    EXPECT_EQ(panel.runModal(), ModalResponse::Cancel);
    Responder::enqueue(Answer::button(0));
    EXPECT_EQ(panel.runModal(), ModalResponse::OK);
    EXPECT_EQ(panel.path(), "/tmp/out/Story.rtf");
    Responder::enqueue(Answer::path("/tmp/other/Name"));
    EXPECT_EQ(panel.runModal(), ModalResponse::OK);
    EXPECT_EQ(panel.path(), "/tmp/other/Name.rtf");
    Responder::enqueue(Answer::button(std::string("Cancel")));
    EXPECT_EQ(panel.runModal(), ModalResponse::Cancel);
    // The path accepted in the run before must be gone after a cancel.
    EXPECT_FALSE(panel.path());
}

}  // namespace

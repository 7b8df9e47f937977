// The record of what was shown and done, and events with key codes.
#include "platform/CurrentEvent.h"
#include "platform/KeyCodes.h"
#include "platform/Record.h"
#include "platform/Reset.h"

#include <gtest/gtest.h>

using platform::Record;
using platform::RecordEntry;

namespace {

// Checks the record of beeps, launches and alerts, the key events built from key names, and the
// current event. Record and CurrentEvent are static state shared by the whole program, so Reset
// runs before and after each test to keep one test's entries and events out of the next. Entries
// go in through Record and come back both as fields and as the text of describe, so a change to
// that text breaks the expectations here.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

TEST_F(RecordTest, KeepsEntriesInOrderUntilCleared)
{
    Record::beep();
    RecordEntry launch;
    launch.kind = RecordEntry::Kind::Launch;
    launch.target = "/Applications/Preview.app";
    // The space, the semicolon and $(x) must come back unchanged: arguments are kept as separate
    // strings, not joined into a shell line.
    launch.arguments = {"/pics/a b;$(x).tif", "-n"};
    Record::add(launch);
    Record::beep();
    EXPECT_EQ(Record::entries().size(), 3u);
    EXPECT_EQ(Record::count(RecordEntry::Kind::Beep), 2u);
    ASSERT_EQ(Record::entries(RecordEntry::Kind::Launch).size(), 1u);
    EXPECT_EQ(Record::entries(RecordEntry::Kind::Launch)[0].arguments[0], "/pics/a b;$(x).tif");
    EXPECT_EQ(Record::describe(),
        "beep\n"
        "launch \"/Applications/Preview.app\" [\"/pics/a b;$(x).tif\", \"-n\"]\n"
        "beep\n");
    Record::clear();
    EXPECT_TRUE(Record::entries().empty());
}

TEST_F(RecordTest, DescribesAlertsWithEscapes)
{
    RecordEntry alert;
    alert.kind = RecordEntry::Kind::Alert;
    alert.style = "critical";
    alert.message = "Cannot remove previous version.";
    alert.informative = "x\r\r\"y\"";
    alert.buttons = {"OK"};
    alert.answer = 0;
    alert.answerText = "OK";
    // A single entry's text has no newline at its end; Record::describe ends each entry with one.
    // Returns and quotes inside a string are escaped, so an entry stays on one line.
    EXPECT_EQ(alert.describe(),
        "alert critical \"Cannot remove previous version.\" \"x\\r\\r\\\"y\\\"\" [\"OK\"] -> 0 \"OK\"");
}

TEST_F(RecordTest, KeyEventsByName)
{
    auto event = platform::KeyCodes::keyDown("F14", platform::ModifierFlag::Shift, 3);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->keyCode, 107);
    EXPECT_EQ(event->type, platform::EventType::KeyDown);
    EXPECT_TRUE(event->has(platform::ModifierFlag::Shift));
    EXPECT_EQ(event->windowNumber, 3);
    // AppKit numbers the function keys from F1 at U+F704, so F14 is U+F704 + 13 = U+F711.
    EXPECT_EQ(event->firstCharacterIgnoringModifiers(), u'\uF711');

    auto left = platform::KeyCodes::keyDown("left", 0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->keyCode, 123);
    EXPECT_EQ(left->firstCharacterIgnoringModifiers(), u'\uF702');

    auto w = platform::KeyCodes::keyDown("w", platform::ModifierFlag::Command);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->keyCode, 13);
    EXPECT_EQ(platform::KeyCodes::codeOf("Escape"), 53);
    EXPECT_EQ(platform::KeyCodes::codeOf("F13"), 105);
    // An unknown name gives no value rather than 0, because 0 is a real key code, that of the "a"
    // key.
    EXPECT_FALSE(platform::KeyCodes::codeOf("F99"));

    EXPECT_EQ(platform::KeyCodes::modifiersNamed("shift+option"),
        platform::ModifierFlag::Shift | platform::ModifierFlag::Option);
    EXPECT_EQ(platform::KeyCodes::modifiersNamed("cmd,ctrl"),
        platform::ModifierFlag::Command | platform::ModifierFlag::Control);
    EXPECT_EQ(platform::KeyCodes::modifiersNamed(""), 0u);
    EXPECT_FALSE(platform::KeyCodes::modifiersNamed("hyper"));
}

TEST_F(RecordTest, CurrentEventIsSetAndScoped)
{
    EXPECT_EQ(platform::CurrentEvent::get().type, platform::EventType::None);
    platform::CurrentEvent::set(*platform::KeyCodes::keyDown("a", platform::ModifierFlag::Option));
    {
        platform::CurrentEvent::Scope scope(*platform::KeyCodes::keyDown("up", 0));
        EXPECT_EQ(platform::CurrentEvent::get().keyCode, 126);
    }
    // The scope has ended and the earlier event is back; the Option flag is checked too, to show
    // that more than the key code was restored.
    EXPECT_EQ(platform::CurrentEvent::get().keyCode, 0);
    EXPECT_TRUE(platform::CurrentEvent::get().has(platform::ModifierFlag::Option));
    platform::Reset();
    EXPECT_EQ(platform::CurrentEvent::get().type, platform::EventType::None);
}

}  // namespace

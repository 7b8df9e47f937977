// Local event monitors: masks, swallowing, removal, the current event.
#include "platform/CurrentEvent.h"
#include "platform/KeyCodes.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/EventMonitor.h"

#include <gtest/gtest.h>

using namespace platform::cocoa;
using platform::Event;
using platform::EventType;
using platform::KeyCodes;
namespace ModifierFlag = platform::ModifierFlag;

namespace {

// Sends key events through the shared Application and checks which of them local monitors see,
// pass on or swallow. Monitors are global and their closures hold references to a test's local
// variables, so Reset must remove them before another test sends an event.
class EventMonitorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

TEST_F(EventMonitorTest, AMonitorSwallowsOrPasses)
{
    const int palette = 2;
    int seen = 0;
    // The monitor's answer decides the event's fate: nullopt swallows it and sendEvent returns
    // false, while a returned event goes on and sendEvent returns true.
    EventMonitor::addLocalMonitor(platform::eventMaskOf(EventType::KeyDown), [&](const Event& event) -> std::optional<Event> {
        ++seen;
        bool escape = event.keyCode == 53;
        bool commandW = event.has(ModifierFlag::Command) && event.keyCode == 13;
        // Both the window and the key must match, so Escape in window 1 and a plain W in the
        // palette pass.
        if (event.windowNumber == palette && (escape || commandW))
            return std::nullopt;
        return event;
    });
    EXPECT_FALSE(Application::shared().sendEvent(*KeyCodes::keyDown("escape", 0, palette)));
    EXPECT_FALSE(Application::shared().sendEvent(*KeyCodes::keyDown("w", ModifierFlag::Command, palette)));
    EXPECT_TRUE(Application::shared().sendEvent(*KeyCodes::keyDown("escape", 0, 1)));
    EXPECT_TRUE(Application::shared().sendEvent(*KeyCodes::keyDown("w", 0, palette)));
    // The mask names KeyDown alone, so this event passes without reaching the monitor and seen
    // stays at 4.
    Event keyUp = *KeyCodes::keyDown("escape", 0, palette);
    keyUp.type = EventType::KeyUp;
    EXPECT_TRUE(Application::shared().sendEvent(keyUp));
    EXPECT_EQ(seen, 4);
    // The current event is updated even for an event that no monitor asked for.
    EXPECT_EQ(platform::CurrentEvent::get().type, EventType::KeyUp);
}

TEST_F(EventMonitorTest, RemovedMonitorsAreNotCalled)
{
    int first = 0;
    int second = 0;
    // Declared before the first monitor because that closure captures it by reference and reads it
    // once the second monitor has its id.
    int secondId = 0;
    int firstId = EventMonitor::addLocalMonitor(platform::eventMaskOf(EventType::KeyDown), [&](const Event& event) {
        ++first;
        // Removal during dispatch takes effect at once: the second monitor was registered when the
        // event arrived, yet is not called for it.
        EventMonitor::removeMonitor(secondId);
        return std::optional<Event>(event);
    });
    secondId = EventMonitor::addLocalMonitor(platform::eventMaskOf(EventType::KeyDown), [&](const Event& event) {
        ++second;
        return std::optional<Event>(event);
    });
    EXPECT_EQ(EventMonitor::count(), 2u);
    Application::shared().sendEvent(*KeyCodes::keyDown("F14", ModifierFlag::Shift));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EventMonitor::removeMonitor(firstId);
    Application::shared().sendEvent(*KeyCodes::keyDown("F14", ModifierFlag::Shift));
    EXPECT_EQ(first, 1);
    // Zero, because the first monitor removed the second and the test removed the first.
    EXPECT_EQ(EventMonitor::count(), 0u);
}

TEST_F(EventMonitorTest, ResetRemovesMonitors)
{
    // This monitor swallows every key press, so the event below can return true only if Reset
    // removed it.
    EventMonitor::addLocalMonitor(platform::eventMaskOf(EventType::KeyDown), [](const Event&) { return std::optional<Event>(); });
    platform::Reset();
    EXPECT_TRUE(Application::shared().sendEvent(*KeyCodes::keyDown("a", 0)));
}

}  // namespace

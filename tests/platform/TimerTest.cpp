// Timers on the run loop: modes, order, invalidation, the manual clock.
#include "platform/Clock.h"
#include "platform/Reset.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Clock;
using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;

namespace {

// Drives timers by moving the manual clock and checks when, how often and in what order their
// callbacks run. Clock::advance moves the time and lets the main run loop fire the timers due in
// its current mode. Clock and run loop are shared by the whole program, so Reset runs around each
// test. Callbacks capture locals of the test by reference, so the closing Reset also matters: it
// invalidates timers the run loop still holds.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

TEST_F(TimerTest, ClockStartsAtZeroAndAdvances)
{
    EXPECT_EQ(Clock::now(), 0.0);
    Clock::advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.5);
    // Time does not run backwards: a negative step leaves the clock where it was.
    Clock::advance(-3);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.5);
}

TEST_F(TimerTest, RepeatingTimerFiresFiveTimesPerSecond)
{
    int fired = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer&) { ++fired; });
    Clock::advance(1.0);
    EXPECT_EQ(fired, 5);
    // Five small steps must give as many firings as one step of 1.0, so rounding in the summed
    // times may not lose one.
    for (int i = 0; i < 5; ++i)
        Clock::advance(0.2);
    EXPECT_EQ(fired, 10);
}

TEST_F(TimerTest, FiresOnlyInItsModes)
{
    struct Case {
        std::vector<RunLoopMode> scheduledIn;
        RunLoopMode current;
        int expected;
    };
    const std::vector<Case> cases = {
        {{RunLoopMode::Default}, RunLoopMode::Default, 5},
        {{RunLoopMode::Default}, RunLoopMode::ModalPanel, 0},
        {{RunLoopMode::Default}, RunLoopMode::EventTracking, 0},
        {{RunLoopMode::Default, RunLoopMode::ModalPanel, RunLoopMode::EventTracking}, RunLoopMode::ModalPanel, 5},
        {{RunLoopMode::Default, RunLoopMode::ModalPanel, RunLoopMode::EventTracking}, RunLoopMode::EventTracking, 5},
        {{RunLoopMode::ModalPanel}, RunLoopMode::Default, 0},
    };
    for (const Case& c : cases) {
        // The timer of the previous case is still in the run loop and would fire too, and the mode
        // would carry over.
        platform::Reset();
        int fired = 0;
        // Unlike scheduled, create does not put the timer on the run loop; addTimer does so for
        // each mode. A timer added to three modes still fires five times, not fifteen.
        auto timer = Timer::create(0.2, true, [&](Timer&) { ++fired; });
        for (RunLoopMode mode : c.scheduledIn)
            RunLoop::main().addTimer(timer, mode);
        RunLoop::main().setCurrentMode(c.current);
        Clock::advance(1.0);
        EXPECT_EQ(fired, c.expected) << platform::runLoopModeName(c.current);
    }
}

TEST_F(TimerTest, MissedFiringsAreNotMadeUp)
{
    int fired = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer&) { ++fired; });
    {
        // The scope ends before the next advance, which puts the loop back into the default mode,
        // where the timer may fire.
        RunLoop::ModeScope modal(RunLoopMode::ModalPanel);
        Clock::advance(1.0);
    }
    EXPECT_EQ(fired, 0);
    // A zero step moves no time but fires what is overdue. The dates 0.2 to 1.0 were missed in the
    // modal mode, and they yield one firing, not five.
    Clock::advance(0.0);
    EXPECT_EQ(fired, 1);
    Clock::advance(0.2);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, OneShotFiresOnceAndIsReleased)
{
    int fired = 0;
    std::weak_ptr<Timer> weak;
    {
        auto timer = Timer::scheduled(0.5, false, [&](Timer&) { ++fired; });
        weak = timer;
    }
    // The local pointer is gone, so only the run loop keeps the timer alive. After its single
    // firing the loop drops it and the weak pointer expires.
    EXPECT_EQ(RunLoop::main().timerCount(), 1u);
    Clock::advance(0.4);
    EXPECT_EQ(fired, 0);
    Clock::advance(0.1);
    EXPECT_EQ(fired, 1);
    Clock::advance(5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}

TEST_F(TimerTest, InvalidatedFromItsOwnCallbackStops)
{
    int fired = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer& self) {
        // The run loop must cope with a timer that is invalidated while it fires. The 2.0 seconds
        // would allow ten firings; the third is the last.
        if (++fired == 3)
            self.invalidate();
    });
    Clock::advance(2.0);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}

TEST_F(TimerTest, InvalidateStopsAndFreesTheCallback)
{
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> weakToken = token;
    auto timer = Timer::scheduled(0.2, true, [token](Timer&) { ++*token; });
    // The callback now holds the only strong reference, so the token expires exactly when the
    // callback is destroyed. The timer object itself lives on, which shows that invalidate frees
    // the callback without waiting for it.
    token.reset();
    Clock::advance(0.2);
    timer->invalidate();
    EXPECT_TRUE(weakToken.expired());
    Clock::advance(1.0);
    EXPECT_EQ(timer->fireCount(), 1u);
}

TEST_F(TimerTest, DueTimersFireInDateOrderThenSchedulingOrder)
{
    std::vector<std::string> order;
    auto slow = Timer::scheduled(0.3, true, [&](Timer&) { order.push_back("slow@" + std::to_string(Clock::now())); });
    auto fast = Timer::scheduled(0.2, true, [&](Timer&) { order.push_back("fast@" + std::to_string(Clock::now())); });
    auto twin = Timer::scheduled(0.3, false, [&](Timer&) { order.push_back("twin"); });
    Clock::advance(0.6);
    // At 0.3 slow runs before twin, and at 0.6 before fast, because it was scheduled first. The
    // one-shot twin does not return at 0.6. The six decimals of to_string hide rounding in the
    // times.
    std::vector<std::string> expected = {"fast@0.200000", "slow@0.300000", "twin", "fast@0.400000",
        "slow@0.600000", "fast@0.600000"};
    EXPECT_EQ(order, expected);
}

TEST_F(TimerTest, TheClockReadsEachTimersDateInItsCallback)
{
    std::vector<double> dates;
    auto timer = Timer::scheduled(0.25, true, [&](Timer&) { dates.push_back(Clock::now()); });
    Clock::advance(1.0);
    // Multiples of 0.25 are exact in binary, so the dates can be compared with plain equality.
    EXPECT_EQ(dates, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_DOUBLE_EQ(Clock::now(), 1.0);
}

TEST_F(TimerTest, SleepForAdvancesTheManualClockAndRunsTimers)
{
    int fired = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer&) { ++fired; });
    Clock::sleepFor(1.0);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.0);
    EXPECT_EQ(fired, 5);
}

TEST_F(TimerTest, ATimerDoesNotFireInsideItsOwnCallback)
{
    int fired = 0;
    int nested = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer&) {
        ++fired;
        if (fired == 1) {
            // The sleep moves the clock from 0.2 to 1.2 and passes further dates of this timer,
            // but it must not be entered again while its callback runs, so nested stays 1. The
            // outer advance must not set the clock back to 0.2 afterwards.
            Clock::sleepFor(1.0);  // a wait inside a tick
            nested = fired;
        }
    });
    Clock::advance(0.2);
    EXPECT_EQ(nested, 1);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.2);
}

TEST_F(TimerTest, TimersScheduledFromACallbackFire)
{
    std::vector<std::string> order;
    std::shared_ptr<Timer> inner;
    auto outer = Timer::scheduled(0.1, false, [&](Timer&) {
        order.push_back("outer");
        inner = Timer::scheduled(0.1, false, [&](Timer&) { order.push_back("inner"); });
    });
    // One advance must also pick up timers added while it runs: outer fires at 0.1 and schedules
    // inner, which is due at 0.2.
    Clock::advance(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerTest, ResetInvalidatesTimersAndTheClock)
{
    auto timer = Timer::scheduled(0.2, true, [](Timer&) {});
    RunLoop::main().setCurrentMode(RunLoopMode::EventTracking);
    Clock::advance(3);
    platform::Reset();
    // The test's own pointer keeps the object alive, so its state can still be asked after Reset
    // has taken it off the run loop.
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(Clock::now(), 0.0);
    EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Default);
}

TEST_F(TimerTest, InteractiveClockKeepsTheTimeReached)
{
    Clock::advance(10);
    Clock::setInteractive(true);
    // Real time may pass between calls on an interactive clock, so these checks are lower bounds.
    // Switching either way must not lose time: 10 plus 5 stays at least 15.
    EXPECT_GE(Clock::now(), 10.0);
    Clock::advance(5);
    EXPECT_GE(Clock::now(), 15.0);
    Clock::setInteractive(false);
    EXPECT_GE(Clock::now(), 15.0);
    EXPECT_FALSE(Clock::isInteractive());
}

TEST_F(TimerTest, ModeNames)
{
    EXPECT_EQ(platform::runLoopModeName(RunLoopMode::Default), "NSDefaultRunLoopMode");
    EXPECT_EQ(platform::runLoopModeName(RunLoopMode::ModalPanel), "NSModalPanelRunLoopMode");
    EXPECT_EQ(platform::runLoopModeName(RunLoopMode::EventTracking), "NSEventTrackingRunLoopMode");
    // Both a short name and the full AppKit name are accepted; an unknown one gives no value.
    EXPECT_EQ(platform::runLoopModeNamed("modal"), RunLoopMode::ModalPanel);
    EXPECT_EQ(platform::runLoopModeNamed("NSEventTrackingRunLoopMode"), RunLoopMode::EventTracking);
    EXPECT_FALSE(platform::runLoopModeNamed("other"));
}

}  // namespace

namespace {

TEST(ClockBlockTest, ABlockingSleepFiresNothingUntilTheNextAdvance)
{
    platform::Reset();
    int fired = 0;
    auto timer = Timer::scheduled(0.2, true, [&](Timer&) { ++fired; });
    // In contrast to sleepFor, this moves the clock to 1.0 without running the loop. The overdue
    // timer then fires once at the next advance, even one of zero, and again 0.2 later.
    Clock::blockFor(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.0);
    Clock::advance(0);
    EXPECT_EQ(fired, 1);
    Clock::advance(0.2);
    EXPECT_EQ(fired, 2);
    platform::Reset();
}

}  // namespace

// The manual and the real clock, and sleeping through them.
#include "platform/Clock.h"

#include "platform/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

namespace {

struct ClockState {
    double manualNow = 0;
    bool interactive = false;
    std::chrono::steady_clock::time_point realStart{};
    double realOffset = 0;  // added to the real time elapsed since realStart
};

ClockState& state()
{
    static ClockState clock;
    return clock;
}

double realElapsed()
{
    auto elapsed = std::chrono::steady_clock::now() - state().realStart;
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace

double Clock::now()
{
    ClockState& clock = state();
    if (!clock.interactive)
        return clock.manualNow;
    return realElapsed() + clock.realOffset;
}

void Clock::moveTo(double date)
{
    double present = now();
    // Written as a negation so that NaN, for which every ordering test is false, also leaves the
    // clock alone.
    if (!(date > present))
        return;
    ClockState& clock = state();
    // Elapsed real time cannot be set, so a jump goes into the offset: at 12 s, a move to 15 adds
    // 3.
    if (clock.interactive)
        clock.realOffset += date - present;
    else
        clock.manualNow = date;
}

void Clock::advance(double seconds)
{
    if (!(seconds >= 0))
        return;
    RunLoop::main().runUntil(now() + seconds);
}

void Clock::sleepFor(double seconds)
{
    if (!(seconds >= 0))
        return;
    if (!state().interactive) {
        advance(seconds);
        return;
    }
    double end = now() + seconds;
    RunLoop& loop = RunLoop::main();
    for (;;) {
        loop.runDueTimers();
        double present = now();
        if (present >= end)
            return;
        // Wakes at the end or at the next timer, whichever is first. With the end at 10 and 4 now,
        // a timer due at 6 gives a sleep of 2; one already due is clamped to the present, so the
        // wait is never negative and the loop just goes round again.
        double until = end;
        if (auto due = loop.nextFireDate())
            until = std::min(until, std::max(*due, present));
        std::this_thread::sleep_for(std::chrono::duration<double>(until - present));
    }
}

void Clock::blockFor(double seconds)
{
    if (!(seconds >= 0))
        return;
    if (state().interactive) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    // Goes past the run loop, which is why no timer fires here.
    moveTo(now() + seconds);
}

void Clock::setInteractive(bool useRealClock)
{
    ClockState& clock = state();
    if (clock.interactive == useRealClock)
        return;
    // Has to be read before the flag flips, since now() picks its clock by that flag.
    double present = now();
    clock.interactive = useRealClock;
    if (useRealClock) {
        clock.realStart = std::chrono::steady_clock::now();
        // Starting from the manual time keeps now() continuous: after a manual 5 the real clock
        // counts on from 5.
        clock.realOffset = present;
        return;
    }
    clock.manualNow = present;
}

bool Clock::isInteractive()
{
    return state().interactive;
}

void Clock::reset()
{
    state() = ClockState{};
}

}  // namespace platform

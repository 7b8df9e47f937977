// The main thread's run loop: the timers scheduled in it, the mode it runs in, and the firing of due timers in
// date order (scheduling order for equal dates). There is one run loop; `current()` and `main()` are the same.
#pragma once

#include "platform/Api.h"
#include "platform/RunLoopMode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Timer;

class PLATFORM_API RunLoop {
public:
    static RunLoop& current();
    static RunLoop& main();

    RunLoopMode currentMode() const { return mode_; }
    // The shell's mode switch; product code that runs a modal session uses ModeScope.
    void setCurrentMode(RunLoopMode mode) { mode_ = mode; }

    // Schedules the timer in one more mode (addTimer:forMode:). An invalidated timer is not added.
    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode);

    // Fires, in order, the timers due at the clock's present date in the current mode.
    void runDueTimers();

    // Fires due timers in order while the clock moves to `date` (the manual clock jumps from one due date to the
    // next). Used by Clock::advance; a timer is never fired from inside its own callback.
    void runUntil(double date);

    // The earliest date at which a valid timer of the current mode falls due, if any.
    std::optional<double> nextFireDate() const;

    // The valid timers scheduled, in any mode.
    std::size_t timerCount() const;
    // The valid timers scheduled in this mode.
    std::size_t timerCount(RunLoopMode mode) const;

    // Invalidates every timer and goes back to the default mode.
    void reset();

    // Runs the loop in another mode for the length of a scope (a modal panel, mouse tracking).
    class PLATFORM_API ModeScope {
    public:
        explicit ModeScope(RunLoopMode mode);
        ~ModeScope();
        ModeScope(const ModeScope&) = delete;
        ModeScope& operator=(const ModeScope&) = delete;

    private:
        RunLoopMode previous_;
    };

private:
    RunLoop() = default;
    std::shared_ptr<Timer> nextDue(double date) const;
    void fireScheduled(const std::shared_ptr<Timer>& timer);
    void dropInvalid();

    RunLoopMode mode_ = RunLoopMode::Default;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace platform

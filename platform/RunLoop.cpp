// The run loop: timers by mode, fired in date order as the clock moves.
#include "platform/RunLoop.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Dates are sums of floating-point intervals; a timer due within this margin of a date is due at it.
constexpr double dateTolerance = 1e-9;

// Default gives 1, ModalPanel 2 and EventTracking 4, so a timer scheduled for default and tracking
// has modes_ 5.
unsigned modeBit(RunLoopMode mode)
{
    return 1u << static_cast<unsigned>(mode);
}

}  // namespace

RunLoop& RunLoop::main()
{
    // Never destroyed: timer callbacks may own objects that still reach the platform as they go.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

RunLoop& RunLoop::current()
{
    return main();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode)
{
    if (!timer || !timer->isValid())
        return;
    // No mode bits means that the timer is not in the list yet. Adding it for a second mode only
    // sets another bit, so it is held once and keeps its place among timers of equal date.
    if (timer->modes_ == 0) {
        timer->sequence_ = nextSequence_++;
        timers_.push_back(timer);
    }
    timer->modes_ |= modeBit(mode);
}

std::shared_ptr<Timer> RunLoop::nextDue(double date) const
{
    std::shared_ptr<Timer> best;
    for (const auto& timer : timers_) {
        // A firing timer is passed over, so a callback that runs the loop again cannot start
        // itself a second time.
        if (!timer->valid_ || timer->firing_ || (timer->modes_ & modeBit(mode_)) == 0)
            continue;
        if (timer->fireDate_ > date + dateTolerance)
            continue;
        // Dates within the tolerance count as equal, as with 0.1 + 0.2 against 0.3, and the timer
        // scheduled first then wins.
        if (!best || timer->fireDate_ < best->fireDate_ - dateTolerance
            || (std::abs(timer->fireDate_ - best->fireDate_) <= dateTolerance && timer->sequence_ < best->sequence_))
            best = timer;
    }
    return best;
}

std::optional<double> RunLoop::nextFireDate() const
{
    std::optional<double> earliest;
    for (const auto& timer : timers_) {
        if (!timer->valid_ || timer->firing_ || (timer->modes_ & modeBit(mode_)) == 0)
            continue;
        if (!earliest || timer->fireDate_ < *earliest)
            earliest = timer->fireDate_;
    }
    return earliest;
}

// The next date is set before the callback runs, so the callback may read it, invalidate the timer
// or run the loop again. A one-shot timer keeps its date and is made invalid by runCallback.
void RunLoop::fireScheduled(const std::shared_ptr<Timer>& timer)
{
    if (timer->repeats_) {
        // The next multiple of the interval after the present, so that missed firings are not made up.
        double present = Clock::now();
        // With start 10, interval 2 and present 15, floor(2.5) + 1 is 3, so the next date is 16
        // and the dates 12 and 14 are not caught up.
        double periods = std::floor((present - timer->startDate_) / timer->interval_ + dateTolerance) + 1;
        auto next = static_cast<std::uint64_t>(std::max(periods, 1.0));
        // The period rises by at least one each time, so the same date is not scheduled twice.
        timer->period_ = std::max(next, timer->period_ + 1);
        timer->fireDate_ = timer->startDate_ + static_cast<double>(timer->period_) * timer->interval_;
    }
    timer->runCallback();
}

void RunLoop::dropInvalid()
{
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& timer) { return !timer->valid_; });
}

void RunLoop::runDueTimers()
{
    runUntil(Clock::now());
}

void RunLoop::runUntil(double date)
{
    // Comparisons with NaN are false, so nextDue would take every date as due and a repeating
    // timer would keep the loop going for ever.
    if (std::isnan(date))
        return;
    // The search starts afresh after each firing, because a callback may add or invalidate timers
    // or switch the mode.
    while (auto timer = nextDue(date)) {
        Clock::moveTo(timer->fireDate_);
        fireScheduled(timer);
        dropInvalid();
    }
    Clock::moveTo(date);
    dropInvalid();
}

std::size_t RunLoop::timerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return timer->valid_; }));
}

std::size_t RunLoop::timerCount(RunLoopMode mode) const
{
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [mode](const auto& timer) {
        return timer->valid_ && (timer->modes_ & modeBit(mode)) != 0;
    }));
}

void RunLoop::reset()
{
    // The list is moved out first, since dropping a callback may run destructors that come back to
    // this loop and change timers_ during the walk.
    auto timers = std::move(timers_);
    timers_.clear();
    for (const auto& timer : timers) {
        timer->modes_ = 0;
        timer->invalidate();
    }
    mode_ = RunLoopMode::Default;
}

// The mode found here is put back at the end of the scope, so nested scopes must end in reverse
// order.
RunLoop::ModeScope::ModeScope(RunLoopMode mode)
    : previous_(RunLoop::main().currentMode())
{
    RunLoop::main().setCurrentMode(mode);
}

RunLoop::ModeScope::~ModeScope()
{
    RunLoop::main().setCurrentMode(previous_);
}

}  // namespace platform

// Timers: creation, invalidation and firing by hand.
#include "platform/Timer.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/RunLoopMode.h"

#include <cmath>

namespace platform {

namespace {
constexpr double minimumInterval = 0.0001;
}

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(std::isfinite(interval) && interval >= minimumInterval ? interval : minimumInterval)
    , repeats_(repeats)
    , callback_(std::move(callback))
{
    startDate_ = Clock::now();
    fireDate_ = startDate_ + interval_;
}

std::shared_ptr<Timer> Timer::create(double interval, bool repeats, Callback callback)
{
    return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(callback)));
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback)
{
    auto timer = create(interval, repeats, std::move(callback));
    RunLoop::main().addTimer(timer, RunLoopMode::Default);
    return timer;
}

void Timer::invalidate()
{
    if (!valid_)
        return;
    valid_ = false;
    // The callback may hold the last reference to what owns this timer; let it go once it no longer runs.
    if (!firing_)
        callback_ = nullptr;
}

void Timer::runCallback()
{
    auto keepAlive = shared_from_this();
    firing_ = true;
    ++fireCount_;
    if (callback_) {
        Callback callback = callback_;
        callback(*this);
    }
    firing_ = false;
    if (!repeats_)
        valid_ = false;
    if (!valid_)
        callback_ = nullptr;
}

void Timer::fire()
{
    if (!valid_ || firing_)
        return;
    runCallback();
}

}  // namespace platform

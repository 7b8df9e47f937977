// A timer in the manner of NSTimer: one-shot or repeating, fired by the run loop it is scheduled on, in the modes it
// is scheduled for. The run loop keeps a scheduled timer alive until it is invalidated; a one-shot timer invalidates
// itself after it fired. A repeating timer that missed firings (its mode was not current) fires once and goes on
// from the next multiple of its interval.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class PLATFORM_API Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // A timer not yet scheduled; it falls due `interval` seconds from now. Intervals below 0.1 ms are taken as 0.1 ms.
    static std::shared_ptr<Timer> create(double interval, bool repeats, Callback callback);

    // A timer scheduled on the main run loop in the default mode (scheduledTimerWithTimeInterval:...).
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);

    // Stops the timer for good; allowed from its own callback. The run loop lets go of it.
    void invalidate();
    bool isValid() const { return valid_; }

    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    double fireDate() const { return fireDate_; }

    // Runs the callback now, outside the schedule (NSTimer fire); a one-shot timer is invalidated by it.
    void fire();

    // The number of times the callback ran.
    std::uint64_t fireCount() const { return fireCount_; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, Callback callback);

    void runCallback();

    double interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    bool firing_ = false;
    double startDate_ = 0;       // the date the schedule counts from
    std::uint64_t period_ = 1;   // the multiple of the interval fireDate_ stands at
    double fireDate_ = 0;
    unsigned modes_ = 0;         // bit per RunLoopMode the timer is scheduled in
    std::uint64_t sequence_ = 0; // scheduling order, for timers due at the same date
    std::uint64_t fireCount_ = 0;
};

}  // namespace platform

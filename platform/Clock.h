// The clock every timer, sleep and wait reads: a manual clock that tests and scripts advance by hand, or, in the
// interactive mode, the real clock. Seconds as double; the manual clock starts at 0.
#pragma once

#include "platform/Api.h"

namespace platform {

class PLATFORM_API Clock {
public:
    // Seconds since the clock started (manual) or since the interactive mode was switched on plus any advance.
    static double now();

    // Moves the clock forward and fires, in order, every timer that falls due on the way in the run loop's current
    // mode. A negative or NaN amount changes nothing: the clock never runs backwards.
    static void advance(double seconds);

    // A sleep or a wait of the product: the manual clock advances (firing due timers); the real clock sleeps while
    // it keeps firing due timers.
    static void sleepFor(double seconds);

    // A sleep that blocks the main thread (sleep(), NSThread sleepForTimeInterval:): the clock moves, but no timer
    // fires meanwhile; timers that fell due fire once at the next advance or run of the loop.
    static void blockFor(double seconds);

    // Switches between the manual clock (false, the default) and the real clock (true). The time reached stays.
    static void setInteractive(bool useRealClock);
    static bool isInteractive();

    // Back to the manual clock at 0.
    static void reset();

private:
    friend class RunLoop;
    // Moves the clock forward to `date`; a date in the past changes nothing.
    static void moveTo(double date);
};

}  // namespace platform

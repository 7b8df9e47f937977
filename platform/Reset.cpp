// Resetting the platform between tests.
#include "platform/Reset.h"

#include "platform/Clock.h"
#include "platform/CurrentEvent.h"
#include "platform/FaultInjection.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"

namespace platform {

void Reset()
{
    RunLoop::main().reset();
    Clock::reset();
    Responder::clear();
    Record::clear();
    CurrentEvent::clear();
    FaultInjection::clear();
}

}  // namespace platform

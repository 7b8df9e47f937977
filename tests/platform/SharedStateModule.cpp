// A module built like an XTension (hidden visibility, -Bsymbolic) that touches the platform's state, so the test can
// show that it sees the same clock, record and responder as the program that loads it.
#include "platform/Clock.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/Timer.h"

#include <memory>

extern "C" __attribute__((visibility("default"))) double sharedStateModuleNow()
{
    return platform::Clock::now();
}

extern "C" __attribute__((visibility("default"))) void sharedStateModuleBeep()
{
    platform::Record::beep();
}

extern "C" __attribute__((visibility("default"))) int sharedStateModuleNextAnswerIndex()
{
    auto answer = platform::Responder::next();
    return answer ? answer->index : -1;
}

extern "C" __attribute__((visibility("default"))) void sharedStateModuleScheduleTick(int* counter)
{
    static std::shared_ptr<platform::Timer> timer;
    timer = platform::Timer::scheduled(0.2, true, [counter](platform::Timer&) { ++*counter; });
}

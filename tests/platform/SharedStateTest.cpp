// One copy of the platform's state: a module built like an XTension sees the program's clock, record, responder and
// run loop.
#include "platform/Answer.h"
#include "platform/Clock.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Loads a module with hidden symbols and calls its functions to show that the clock, record,
// responder and run loop it uses are the ones of this program. Each check changes state on one
// side and reads it on the other.
TEST(SharedStateTest, AModuleWithHiddenVisibilitySeesTheSameState)
{
    platform::Reset();
    void* module = dlopen(TALLISK_SHARED_STATE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto now = reinterpret_cast<double (*)()>(dlsym(module, "sharedStateModuleNow"));
    auto beep = reinterpret_cast<void (*)()>(dlsym(module, "sharedStateModuleBeep"));
    auto nextAnswer = reinterpret_cast<int (*)()>(dlsym(module, "sharedStateModuleNextAnswerIndex"));
    auto schedule = reinterpret_cast<void (*)(int*)>(dlsym(module, "sharedStateModuleScheduleTick"));
    ASSERT_TRUE(now && beep && nextAnswer && schedule);

    platform::Clock::advance(2.5);
    EXPECT_DOUBLE_EQ(now(), 2.5);
    beep();
    EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
    platform::Responder::enqueue(platform::Answer::button(4));
    EXPECT_EQ(nextAnswer(), 4);
    int ticks = 0;
    schedule(&ticks);
    platform::Clock::advance(1.0);
    // A repeating 0.2 second timer set by the module fires 1.0 / 0.2 = 5 times when the program
    // moves the clock.
    EXPECT_EQ(ticks, 5);
    // Reset must come before dlclose: it stops the timer, whose callback is code inside the module
    // and writes to the local ticks.
    platform::Reset();
    platform::Clock::advance(1.0);
    EXPECT_EQ(ticks, 5);
    dlclose(module);
}

}  // namespace

// The application's current event.
#include "platform/CurrentEvent.h"

namespace platform {

namespace {
Event& current()
{
    static Event event;
    return event;
}
}  // namespace

const Event& CurrentEvent::get()
{
    return current();
}

void CurrentEvent::set(Event event)
{
    current() = std::move(event);
}

void CurrentEvent::clear()
{
    current() = Event{};
}

// The initializer copies the current event before the body overwrites it. Nested scopes must end
// in reverse order, or an older event would be put back too late.
CurrentEvent::Scope::Scope(Event event)
    : previous_(current())
{
    current() = std::move(event);
}

CurrentEvent::Scope::~Scope()
{
    current() = std::move(previous_);
}

}  // namespace platform

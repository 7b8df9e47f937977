// The application's current event (NSApp.currentEvent): the event being handled, set by the shell before it hands an
// event to the host or the product, and read by the product (Option held on a plus button, an arrow key in a move).
#pragma once

#include "platform/Api.h"
#include "platform/Event.h"

namespace platform {

class PLATFORM_API CurrentEvent {
public:
    static const Event& get();
    static void set(Event event);
    // No current event (type None).
    static void clear();

    // Makes an event current for the length of a scope and puts the previous one back.
    class PLATFORM_API Scope {
    public:
        explicit Scope(Event event);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Event previous_;
    };
};

}  // namespace platform

// Local event monitors (addLocalMonitorForEventsMatchingMask:handler:): handlers that see the application's events
// of the types in their mask before the rest of the application does, and may change or swallow them.
#pragma once

#include "platform/Api.h"
#include "platform/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::cocoa {

class PLATFORM_API EventMonitor {
public:
    // The handler answers the event to pass on, or nothing to swallow it.
    using Handler = std::function<std::optional<Event>(const Event&)>;

    // Installs a monitor; the answer (above 0) removes it.
    static int addLocalMonitor(std::uint64_t mask, Handler handler);
    static void removeMonitor(int monitor);
    static std::size_t count();

    // The event through every monitor whose mask holds its type, in the order they were installed; nothing once one
    // swallowed it. A monitor removed by an earlier one is not called.
    static std::optional<Event> dispatch(const Event& event);

    static void reset();
};

}  // namespace platform::cocoa

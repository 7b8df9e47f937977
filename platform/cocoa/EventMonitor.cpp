// Local event monitors.
#include "platform/cocoa/EventMonitor.h"

#include <algorithm>
#include <vector>

namespace platform::cocoa {

namespace {
struct Monitor {
    int id;
    std::uint64_t mask;
    EventMonitor::Handler handler;
};

// Ids count up from 1 and are not used again after a removal, so a stale id cannot remove a later
// monitor until reset starts the count over.
struct Monitors {
    std::vector<Monitor> installed;
    int nextId = 1;
};

Monitors& monitors()
{
    static Monitors all;
    return all;
}
}  // namespace

int EventMonitor::addLocalMonitor(std::uint64_t mask, Handler handler)
{
    Monitors& all = monitors();
    int id = all.nextId++;
    all.installed.push_back(Monitor{id, mask, std::move(handler)});
    return id;
}

void EventMonitor::removeMonitor(int monitor)
{
    std::erase_if(monitors().installed, [monitor](const Monitor& m) { return m.id == monitor; });
}

std::size_t EventMonitor::count()
{
    return monitors().installed.size();
}

std::optional<Event> EventMonitor::dispatch(const Event& event)
{
    // Handlers may add or remove monitors, which would upset a loop over the vector itself. A
    // monitor added during the dispatch misses this event.
    std::vector<int> order;
    for (const Monitor& monitor : monitors().installed)
        order.push_back(monitor.id);
    std::optional<Event> current = event;
    for (int id : order) {
        auto& installed = monitors().installed;
        auto it = std::find_if(installed.begin(), installed.end(), [id](const Monitor& m) { return m.id == id; });
        // The mask is held against the event as earlier handlers left it, so a changed type
        // changes which monitors follow.
        if (it == installed.end() || (it->mask & eventMaskOf(current->type)) == 0 || !it->handler)
            continue;
        // The copy keeps the function alive if the handler removes its own monitor.
        Handler handler = it->handler;
        current = handler(*current);
        if (!current)
            return std::nullopt;
    }
    return current;
}

void EventMonitor::reset()
{
    monitors() = Monitors{};
}

}  // namespace platform::cocoa

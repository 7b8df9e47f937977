/*
 * Supplies one document window and keeps a tally of invalidations per window. InvalWindowRect
 * writes the shared map, keyed by window pointer, and InvalidationCount and LastInvalidRect read
 * it back.
 */
#include "platform/carbon/Windows.h"

#include <map>
#include <memory>

#include "platform/PascalStrings.h"

namespace platform::carbon {

namespace {

struct Invalidations {
    int count = 0;
    Rect last;
};

std::map<WindowRef, Invalidations>& Counts() {
    static std::map<WindowRef, Invalidations> counts;
    return counts;
}

}  // namespace

WindowRef FrontNonFloatingWindow() {
    // Made on the first call and kept until exit, so each call gives the same pointer.
    static const std::unique_ptr<Window> document = std::make_unique<Window>("Document");
    return document.get();
}

void SetWTitle(WindowRef window, const unsigned char* title) {
    if (window == nullptr || title == nullptr) return;
    window->setTitle(PascalStrings::toPlatformString(title));
}

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds) {
    if (window == nullptr || bounds == nullptr) return paramErr;
    // Indexing adds an unseen window with a count of 0.
    Invalidations& i = Counts()[window];
    ++i.count;
    i.last = *bounds;
    return noErr;
}

int InvalidationCount(WindowRef window) {
    // Uses find so that asking about a window adds no entry.
    auto it = Counts().find(window);
    return it == Counts().end() ? 0 : it->second.count;
}

Rect LastInvalidRect(WindowRef window) {
    auto it = Counts().find(window);
    return it == Counts().end() ? Rect{} : it->second.last;
}

}  // namespace platform::carbon

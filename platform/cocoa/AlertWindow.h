// An alert as it was shown, made into a window that can be drawn: the alert runs and answers at once here, so what a
// person saw is rebuilt from its record (icon, message, informative text, buttons with the default one at the right).
#pragma once

#include "platform/Api.h"
#include "platform/RecordEntry.h"

#include <memory>

namespace platform::cocoa {

class Window;

class PLATFORM_API AlertWindow {
public:
    // The alert's window (not shown, known to the application while it lives), or null for an entry that is no alert.
    static std::shared_ptr<Window> make(const RecordEntry& alert);
    // The window of the last alert in the record, or null when none is recorded.
    static std::shared_ptr<Window> lastShown();
};

}  // namespace platform::cocoa

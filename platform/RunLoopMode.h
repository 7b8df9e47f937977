// The run-loop modes the product schedules its timers in.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string_view>

namespace platform {

enum class RunLoopMode {
    Default,        // NSDefaultRunLoopMode
    ModalPanel,     // NSModalPanelRunLoopMode: while a modal panel or alert runs
    EventTracking,  // NSEventTrackingRunLoopMode: while the mouse is tracked
};

// "NSDefaultRunLoopMode", "NSModalPanelRunLoopMode", "NSEventTrackingRunLoopMode".
PLATFORM_API std::string_view runLoopModeName(RunLoopMode mode);

// The mode of one of those names, or of the short names "default", "modal", "tracking".
PLATFORM_API std::optional<RunLoopMode> runLoopModeNamed(std::string_view name);

}  // namespace platform

// Names of the run-loop modes.
#include "platform/RunLoopMode.h"

namespace platform {

std::string_view runLoopModeName(RunLoopMode mode)
{
    switch (mode) {
    case RunLoopMode::Default:
        return "NSDefaultRunLoopMode";
    case RunLoopMode::ModalPanel:
        return "NSModalPanelRunLoopMode";
    case RunLoopMode::EventTracking:
        return "NSEventTrackingRunLoopMode";
    }
    // Only a value outside the enumeration gets here, and it still yields a name that
    // runLoopModeNamed accepts.
    return "NSDefaultRunLoopMode";
}

// Matching is exact and case-sensitive: "Modal" or an empty name gives nothing, not the default
// mode, so the caller can tell an unknown name.
std::optional<RunLoopMode> runLoopModeNamed(std::string_view name)
{
    if (name == "NSDefaultRunLoopMode" || name == "default")
        return RunLoopMode::Default;
    if (name == "NSModalPanelRunLoopMode" || name == "modal")
        return RunLoopMode::ModalPanel;
    if (name == "NSEventTrackingRunLoopMode" || name == "tracking")
        return RunLoopMode::EventTracking;
    return std::nullopt;
}

}  // namespace platform

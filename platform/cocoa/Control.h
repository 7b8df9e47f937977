// A control (NSControl): a view that can be enabled and that sends its action, a std::function standing for the
// target and selector, when the user works it.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/View.h"

#include <functional>

namespace platform::cocoa {

class PLATFORM_API Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(std::string outletName = {});

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // Runs the action with this control as the sender; false when there is none.
    bool sendAction();

    // Whether a person could work the control now: enabled and shown in a visible window. The shell and UI scripts
    // work only such controls; product code may work any.
    bool acceptsUserInput() const { return enabled_ && isEffectivelyVisible(); }

protected:
    // " disabled" for a disabled control, else "".
    std::string enabledSuffix() const;

private:
    bool enabled_ = true;
    Action action_;
};

}  // namespace platform::cocoa

// Controls: enabling and the action.
#include "platform/cocoa/Control.h"

namespace platform::cocoa {

Control::Control(std::string outletName)
    : View(std::move(outletName))
{
}

bool Control::sendAction()
{
    if (!action_)
        return false;
    Action action = action_;  // the action may replace itself
    action(*this);
    return true;
}

std::string Control::enabledSuffix() const
{
    return enabled_ ? "" : " disabled";
}

}  // namespace platform::cocoa

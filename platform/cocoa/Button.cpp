// Buttons: clicks, states and their text form.
#include "platform/cocoa/Button.h"

#include "platform/Quoting.h"

namespace platform::cocoa {

Button::Button(std::string outletName, std::string title, ButtonType type)
    : Control(std::move(outletName))
    , type_(type)
    , title_(std::move(title))
{
}

bool Button::performClick()
{
    if (!isEnabled())
        return false;
    switch (type_) {
    case ButtonType::Push:
        break;
    case ButtonType::CheckBox:
    case ButtonType::Toggle:
        // Only On turns to Off, so a click on a Mixed box gives On, and the next click gives Off.
        state_ = state_ == ControlState::On ? ControlState::Off : ControlState::On;
        break;
    case ButtonType::Radio:
        // A second click leaves the button on. No other radio button is touched here.
        state_ = ControlState::On;
        break;
    }
    // The state is changed first, so the action reads the new value from its sender. The result is
    // dropped, so a click on a button without an action still answers true.
    sendAction();
    return true;
}

namespace {
const char* stateName(ControlState state)
{
    switch (state) {
    case ControlState::Off:
        return "off";
    case ControlState::On:
        return "on";
    case ControlState::Mixed:
        return "mixed";
    }
    return "?";
}
}  // namespace

// The state is left out for a push button, even if setState gave it one, because clicks don't
// change it.
std::string Button::describe() const
{
    std::string text;
    switch (type_) {
    case ButtonType::Push:
        text = "button " + quoted(title_);
        break;
    case ButtonType::CheckBox:
        text = "checkbox " + quoted(title_) + " " + stateName(state_);
        break;
    case ButtonType::Radio:
        text = "radio " + quoted(title_) + " " + stateName(state_);
        break;
    case ButtonType::Toggle:
        text = "toggle " + quoted(title_) + " " + stateName(state_);
        break;
    }
    if (image_)
        text += " image " + quoted(image_->name());
    return text + enabledSuffix();
}

}  // namespace platform::cocoa

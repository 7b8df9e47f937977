// A button (NSButton): a push button, a check box, a radio button or an on-off (toggle) button, with a title, a
// state and an image by name.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Control.h"
#include "platform/cocoa/Image.h"

#include <optional>

namespace platform::cocoa {

enum class ButtonType { Push, CheckBox, Radio, Toggle };

enum class ControlState { Off = 0, On = 1, Mixed = -1 };

class PLATFORM_API Button : public Control {
public:
    explicit Button(std::string outletName = {}, std::string title = {}, ButtonType type = ButtonType::Push);

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type) { type_ = type; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    ControlState state() const { return state_; }
    void setState(ControlState state) { state_ = state; }
    bool isOn() const { return state_ == ControlState::On; }
    void setOn(bool on) { state_ = on ? ControlState::On : ControlState::Off; }

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }
    // The image's name, "" for none.
    std::string imageName() const { return image_ ? image_->name() : std::string(); }

    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }

    // A click (performClick:): nothing when disabled; a check box or toggle flips its state, a radio button turns
    // on; then the action runs. True when the click happened.
    bool performClick();

    std::string describe() const override;

private:
    ButtonType type_;
    std::string title_;
    ControlState state_ = ControlState::Off;
    std::optional<Image> image_;
    std::string keyEquivalent_;
};

}  // namespace platform::cocoa

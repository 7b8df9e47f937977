// A slider (NSSlider): a value between a minimum and a maximum; a person's move runs the action.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Control.h"

namespace platform::cocoa {

class PLATFORM_API Slider : public Control {
public:
    explicit Slider(std::string outletName = {});

    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    // Sets the range; the value is pinned into it.
    void setRange(double minValue, double maxValue);

    double doubleValue() const { return value_; }
    // The value rounded to the nearest integer (intValue).
    int intValue() const;
    // Sets the value, pinned into the range. Runs no action.
    void setDoubleValue(double value);
    void setIntValue(int value) { setDoubleValue(value); }

    // A person moves the knob to the value (pinned); the action runs. False when disabled.
    bool slideTo(double value);

    std::string describe() const override;

private:
    double minValue_ = 0;
    double maxValue_ = 1;
    double value_ = 0;
};

}  // namespace platform::cocoa

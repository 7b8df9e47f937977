// Sliders.
#include "platform/cocoa/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::cocoa {

// Holds a value inside a range. Each change of value or range passes through setDoubleValue(),
// which does the pinning; slideTo() adds the enabled check and the action.
Slider::Slider(std::string outletName)
    : Control(std::move(outletName))
{
}

void Slider::setRange(double minValue, double maxValue)
{
    minValue_ = minValue;
    // std::clamp needs the minimum not to exceed the maximum, so a range of 5 to 2 becomes 5 to 5.
    maxValue_ = std::max(minValue, maxValue);
    setDoubleValue(value_);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Slider::intValue() const { return static_cast<int>(std::lround(value_)); }

void Slider::setDoubleValue(double value)
{
    // std::clamp would let NaN through, as its comparisons with NaN are false.
    if (std::isnan(value))
        value = minValue_;
    value_ = std::clamp(value, minValue_, maxValue_);
}

bool Slider::slideTo(double value)
{
    if (!isEnabled())
        return false;
    setDoubleValue(value);
    sendAction();
    return true;
}

std::string Slider::describe() const
{
    auto number = [](double v) {
        std::string s = std::to_string(v);
        // "0.500000" becomes "0.5"; "1.000000" becomes "1." and then loses the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    };
    return "slider " + number(value_) + " (" + number(minValue_) + " to " + number(maxValue_) + ")" + enabledSuffix();
}

}  // namespace platform::cocoa

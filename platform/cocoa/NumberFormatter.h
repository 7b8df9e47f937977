// A number formatter (NSNumberFormatter) over ICU: numbers read and written in a locale ("en_US" unless set), no
// grouping, at most `maximumFractionDigits` decimals (0 by default, as NSNumberFormatter's plain style), with an
// optional minimum and maximum that the whole text must meet when editing ends.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Formatter.h"

#include <optional>
#include <string>

namespace platform::cocoa {

class PLATFORM_API NumberFormatter : public Formatter {
public:
    NumberFormatter();

    const std::optional<double>& minimum() const { return minimum_; }
    void setMinimum(std::optional<double> minimum) { minimum_ = minimum; }
    const std::optional<double>& maximum() const { return maximum_; }
    void setMaximum(std::optional<double> maximum) { maximum_ = maximum; }

    bool allowsFloats() const { return allowsFloats_; }
    void setAllowsFloats(bool allows) { allowsFloats_ = allows; }

    int maximumFractionDigits() const { return maximumFractionDigits_; }
    void setMaximumFractionDigits(int digits) { maximumFractionDigits_ = digits < 0 ? 0 : digits; }

    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }

    // The number the whole text spells; nothing for an empty or unreadable text (numberFromString:).
    std::optional<double> numberFromString(const std::string& text) const;
    // The text of a number (stringFromNumber:).
    std::string stringFromNumber(double value) const;

    std::string stringForValue(double value) const override;
    std::optional<double> valueForString(const std::string& text, std::string* error) const override;

private:
    std::optional<double> minimum_;
    std::optional<double> maximum_;
    bool allowsFloats_ = true;
    int maximumFractionDigits_ = 0;
    std::string locale_ = "en_US";
};

}  // namespace platform::cocoa

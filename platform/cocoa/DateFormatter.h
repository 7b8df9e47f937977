// A date formatter (NSDateFormatter) over ICU: a date and a time style in a locale ("en_US" unless set) and a time
// zone ("UTC" unless set, so that texts are the same on every machine). Dates are seconds since 1970 (UTC).
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>

namespace platform::cocoa {

enum class DateStyle { None, Short, Medium, Long, Full };

class PLATFORM_API DateFormatter {
public:
    DateStyle dateStyle = DateStyle::None;
    DateStyle timeStyle = DateStyle::None;
    std::string locale = "en_US";
    std::string timeZone = "UTC";  // "" for the system's zone (TZ)

    // The text of the date (stringFromDate:); nothing when ICU gives none or both styles are None.
    std::optional<std::string> stringFromDate(double secondsSince1970) const;
};

}  // namespace platform::cocoa

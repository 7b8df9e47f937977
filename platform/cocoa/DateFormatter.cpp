/*
 * Turns a time in seconds into text by building an ICU formatter from the object's styles, locale
 * and zone. The formatter is made anew on each call, so a changed field takes effect at the next
 * one.
 */
#include "platform/cocoa/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace platform::cocoa {

namespace {

icu::DateFormat::EStyle IcuStyle(DateStyle style)
{
    switch (style) {
    case DateStyle::None:
        return icu::DateFormat::kNone;
    case DateStyle::Short:
        return icu::DateFormat::kShort;
    case DateStyle::Medium:
        return icu::DateFormat::kMedium;
    case DateStyle::Long:
        return icu::DateFormat::kLong;
    case DateStyle::Full:
        return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

}  // namespace

std::optional<std::string> DateFormatter::stringFromDate(double secondsSince1970) const
{
    // NaN and the infinities name no date, so they are turned away before ICU is asked.
    if (!std::isfinite(secondsSince1970) || (dateStyle == DateStyle::None && timeStyle == DateStyle::None))
        return std::nullopt;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(IcuStyle(dateStyle), IcuStyle(timeStyle), icu::Locale(locale.c_str())));
    if (!format)
        return std::nullopt;
    // The formatter takes ownership of the zone, so it is not deleted here.
    format->adoptTimeZone(timeZone.empty() ? icu::TimeZone::detectHostTimeZone()
                                           : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    icu::UnicodeString text;
    // ICU counts dates in milliseconds: 1.5 seconds is passed as 1500.0.
    format->format(secondsSince1970 * 1000.0, text);
    if (text.isEmpty())
        return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace platform::cocoa

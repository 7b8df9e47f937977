// Number formatting and parsing through ICU.
#include "platform/cocoa/NumberFormatter.h"

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace platform::cocoa {

namespace {
// Builds a new ICU format for each call, so a change of locale or digits takes effect at once.
// Null means that ICU could not make one.
std::unique_ptr<icu::NumberFormat> makeFormat(const std::string& locale, int fractionDigits)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !format)
        return nullptr;
    // Without grouping, "1,234" in en_US is read only up to the comma, and the full-length check
    // in numberFromString then refuses it.
    format->setGroupingUsed(false);
    format->setMaximumFractionDigits(fractionDigits);
    // No padding zeros: with at most 2 decimals, 2.5 is written "2.5". The digit limits shape
    // output only; parsing still reads 2.5 when the maximum is 0.
    format->setMinimumFractionDigits(0);
    return format;
}
}  // namespace

NumberFormatter::NumberFormatter() = default;

std::optional<double> NumberFormatter::numberFromString(const std::string& text) const
{
    if (text.empty())
        return std::nullopt;
    auto format = makeFormat(locale_, maximumFractionDigits_);
    if (!format)
        return std::nullopt;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(unicode, result, position);
    // ICU is content with a leading number, so the end position is compared with the length, both
    // in UTF-16 units. "12abc" stops at 2 of 5 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    double value = result.getDouble(status);
    // ICU can also read symbols for infinity and not-a-number, which are kept out here.
    if (U_FAILURE(status) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string NumberFormatter::stringFromNumber(double value) const
{
    auto format = makeFormat(locale_, maximumFractionDigits_);
    if (!format || !std::isfinite(value))
        return {};
    icu::UnicodeString unicode;
    // ICU rounds halves to the even digit by default, so with no decimals 2.5 becomes "2" and 3.5
    // becomes "4".
    format->format(value, unicode);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::string NumberFormatter::stringForValue(double value) const
{
    return stringFromNumber(value);
}

std::optional<double> NumberFormatter::valueForString(const std::string& text, std::string* error) const
{
    auto value = numberFromString(text);
    // Each refusal ends here, so the reason and the empty result go together; on success `error`
    // is left untouched.
    auto refuse = [error](const char* reason) -> std::optional<double> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!value)
        return refuse("Formatting error.");
    // The value is tested, not its spelling, so "3.0" passes where floats are not allowed.
    if (!allowsFloats_ && *value != std::floor(*value))
        return refuse("Floating point values are not allowed.");
    // Both bounds are inclusive: with a minimum of 5, the text "5" is accepted.
    if (minimum_ && *value < *minimum_)
        return refuse("Value is below the minimum.");
    if (maximum_ && *value > *maximum_)
        return refuse("Value is above the maximum.");
    return value;
}

}  // namespace platform::cocoa

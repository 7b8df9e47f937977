// The Date and Time utilities over ICU.
#include "platform/carbon/DateTime.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "platform/PascalStrings.h"

namespace platform::carbon {

namespace {

// Seconds from 1904 to 1970.
constexpr double kMacToUnixSeconds = 2082844800.0;

void Format(icu::DateFormat* format, uint32_t seconds, unsigned char* out)
{
    // The string stays empty if ICU gave no formatter.
    out[0] = 0;
    if (format == nullptr) return;
    icu::UnicodeString text;
    // ICU counts milliseconds from 1970. Seconds 2082844800 become 0, the start of 1970; smaller
    // values become negative, which the double carries and unsigned arithmetic would wrap.
    format->format((static_cast<double>(seconds) - kMacToUnixSeconds) * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    if (PascalStrings::fromPlatformString(utf8, PascalEncoding::kMacRoman, out, 256)) return;
    // A character outside Mac OS Roman (a narrow space in some locales' times): keep the ASCII form of each.
    std::string ascii;
    // Walks UTF-16 units, so a character above U+FFFF becomes two question marks. The two no-break
    // spaces tested for become plain spaces.
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : (c == 0x202F || c == 0x00A0 ? ' ' : '?'));
    }
    PascalStrings::fromPlatformString(ascii, PascalEncoding::kMacRoman, out, 256);
}

}  // namespace

void DateString(uint32_t secondsSince1904, DateForm form, unsigned char* out)
{
    // A form other than longDate and abbrevDate falls back to the short style.
    const icu::DateFormat::EStyle style = form == longDate     ? icu::DateFormat::kLong
                                          : form == abbrevDate ? icu::DateFormat::kMedium
                                                               : icu::DateFormat::kShort;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(style, icu::Locale::getDefault()));
    Format(format.get(), secondsSince1904, out);
}

void TimeString(uint32_t secondsSince1904, bool wantSeconds, unsigned char* out)
{
    // ICU's medium time style shows seconds and its short style leaves them out.
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(
        wantSeconds ? icu::DateFormat::kMedium : icu::DateFormat::kShort, icu::Locale::getDefault()));
    Format(format.get(), secondsSince1904, out);
}

}  // namespace platform::carbon

// UTF-8 and UTF-16 conversions.
#include "platform/Unicode.h"

#include <unicode/unistr.h>

namespace platform {

std::u16string Unicode::toUtf16(std::string_view text)
{
    // Ill-formed UTF-8 does not fail here: ICU puts U+FFFD in its place.
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

std::string Unicode::toUtf8(std::u16string_view text)
{
    icu::UnicodeString unicode(text.data(), static_cast<int32_t>(text.size()));
    // toUTF8String appends, so the string has to start empty.
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Converts the whole text to count it; an emoji of 4 bytes usually gives 2 units.
std::size_t Unicode::utf16Length(std::string_view text)
{
    return toUtf16(text).size();
}

}  // namespace platform

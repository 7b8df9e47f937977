// Conversions between UTF-8 (the platform's strings) and UTF-16 (the units of NSString ranges), through ICU.
#pragma once

#include "platform/Api.h"

#include <string>
#include <string_view>

namespace platform {

class PLATFORM_API Unicode {
public:
    static std::u16string toUtf16(std::string_view text);
    static std::string toUtf8(std::u16string_view text);
    // The length of the text in UTF-16 units.
    static std::size_t utf16Length(std::string_view text);
};

}  // namespace platform

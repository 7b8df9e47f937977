// The CoreFoundation conversions of a platform string (UTF-8 here) into a length-prefixed string of a given
// encoding and of a Mac OS Roman one back, and the platform's comparison of two length-prefixed Mac OS Roman strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Api.h"

struct UConverter;

namespace platform {

// One ICU converter for Mac OS Roman, shared by the process, that refuses characters it has no byte for (reset it
// before each conversion); null when ICU lacks the encoding.
PLATFORM_API UConverter* MacRomanConverter();

enum class PascalEncoding { kMacRoman, kUtf8 };

class PLATFORM_API PascalStrings {
public:
    // Writes the text in the encoding into `out` (length byte first); at most `capacity` - 1 bytes of text, cut at a
    // whole character. False, with `out` untouched, when a character has no byte in the encoding or the text is not
    // valid UTF-8.
    static bool fromPlatformString(std::string_view utf8, PascalEncoding encoding, unsigned char* out,
                                   std::size_t capacity);
    // A length-prefixed Mac OS Roman string as UTF-8; empty for null.
    static std::string toPlatformString(const unsigned char* macRoman);
    // 0 when the two strings hold the same characters, else non-zero.
    static int compare(const unsigned char* a, const unsigned char* b);
};

}  // namespace platform

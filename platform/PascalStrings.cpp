#include "platform/PascalStrings.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

UConverter* MacRomanConverter() {
    static UConverter* conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open("macintosh", &err);
        if (U_FAILURE(err)) return static_cast<UConverter*>(nullptr);
        ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        return c;
    }();
    return conv;
}

namespace {

bool ValidUtf8(std::string_view s) {
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c = 0;
        U8_NEXT(b, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::size_t Utf8Cut(std::string_view s, std::size_t limit) {
    if (s.size() <= limit) return s.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<uint8_t>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

bool PascalStrings::fromPlatformString(std::string_view utf8, PascalEncoding encoding, unsigned char* out,
                                       std::size_t capacity) {
    if (out == nullptr || capacity == 0 || !ValidUtf8(utf8)) return false;
    const std::size_t room = std::min<std::size_t>(capacity - 1, 255);
    std::string bytes;
    if (encoding == PascalEncoding::kUtf8) {
        bytes.assign(utf8.substr(0, Utf8Cut(utf8, room)));
    } else {
        UConverter* conv = MacRomanConverter();
        if (conv == nullptr) return false;
        const icu::UnicodeString u = icu::UnicodeString::fromUTF8(
            icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
        UErrorCode err = U_ZERO_ERROR;
        ucnv_reset(conv);
        bytes.assign(static_cast<std::size_t>(u.length()) + 4, '\0');
        const int32_t n = ucnv_fromUChars(conv, bytes.data(), static_cast<int32_t>(bytes.size()), u.getBuffer(),
                                          u.length(), &err);
        if (U_FAILURE(err)) return false;
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(n), room));
    }
    out[0] = static_cast<unsigned char>(bytes.size());
    std::memcpy(out + 1, bytes.data(), bytes.size());
    return true;
}

int PascalStrings::compare(const unsigned char* a, const unsigned char* b) {
    if (a == nullptr || b == nullptr) return a == b ? 0 : 1;
    return (a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0) ? 0 : 1;
}

}  // namespace platform

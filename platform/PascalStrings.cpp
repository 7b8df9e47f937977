/*
 * Converts text between UTF-8 and strings whose first byte holds their length, which limits them
 * to 255 bytes of text. Writing checks the input, builds the bytes in a temporary string and
 * touches the caller's buffer only once everything has succeeded. Mac OS Roman is written through
 * one shared ICU converter, which keeps state between calls and so is reset before use. Reading
 * goes through a fixed table and needs no converter, and comparing looks at raw bytes.
 */
#include "platform/PascalStrings.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

UConverter* MacRomanConverter() {
    // Opened at the first call and kept for the life of the process; a failure is kept as well, so
    // later calls answer null without a new try. Callers must not use it from two threads at once,
    // since a converter holds state.
    static UConverter* conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open("macintosh", &err);
        if (U_FAILURE(err)) return static_cast<UConverter*>(nullptr);
        // ICU would otherwise put in a substitute character; stopping turns it into an error that
        // fromPlatformString can report.
        ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        return c;
    }();
    return conv;
}

namespace {

// U8_NEXT moves i on and gives a negative value for a malformed sequence. The check comes first
// because fromUTF8 would silently replace such bytes with U+FFFD.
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
    // s[cut] is the first byte dropped; while it is a continuation byte the cut would split a
    // character. For 61 C3 A9 and a limit of 2 it steps back to 1 and keeps only "a".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<uint8_t>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

bool PascalStrings::fromPlatformString(std::string_view utf8, PascalEncoding encoding, unsigned char* out,
                                       std::size_t capacity) {
    if (out == nullptr || capacity == 0 || !ValidUtf8(utf8)) return false;
    // One byte goes to the length, which itself cannot exceed 255. A capacity of 1 leaves room for
    // an empty string only.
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
        // The whole text is converted before the cut, so a character without a byte fails the call
        // even if it lies beyond the room.
        if (U_FAILURE(err)) return false;
        // Each character is one byte in this encoding, so any cut falls between characters.
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(n), room));
    }
    out[0] = static_cast<unsigned char>(bytes.size());
    std::memcpy(out + 1, bytes.data(), bytes.size());
    return true;
}

int PascalStrings::compare(const unsigned char* a, const unsigned char* b) {
    if (a == nullptr || b == nullptr) return a == b ? 0 : 1;
    // Lengths are compared first, so memcmp reads only bytes that both strings have.
    return (a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0) ? 0 : 1;
}

std::string PascalStrings::toPlatformString(const unsigned char* s) {
    static const char16_t kHigh[128] = {
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
        0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
        0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
        0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
        0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
        0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
        0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
        0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
        0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
        0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
    std::string out;
    if (s == nullptr) return out;
    // The counter is an int because an unsigned char would wrap at a length of 255 and never end
    // the loop.
    for (int i = 1; i <= s[0]; ++i) {
        const unsigned char c = s[i];
        // Byte 0x8E is entry 14, U+00E9, written below as C3 A9. Entries are 16-bit, so three
        // bytes are enough for any of them.
        const char32_t u = c < 0x80 ? c : kHigh[c - 0x80];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace platform

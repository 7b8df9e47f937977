#include "platform/cocoa/AttributedText.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::cocoa {

namespace {

int HalfPoints(double size) { return static_cast<int>(std::lround(size * 2.0)); }

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Writers store through a cursor into room made ahead for a block of units, so that the work per unit is a store
// and not an append. `room` bounds the bytes one unit can give, a surrogate pair counted as two units.
template <std::size_t N>
char* Put(char* to, const char (&bytes)[N]) {
    std::memcpy(to, bytes, N - 1);
    return to + N - 1;
}

template <class WriteBlock>
void WriteByBlocks(std::string& out, std::size_t from, std::size_t to, std::size_t room, WriteBlock write) {
    constexpr std::size_t kBlock = 4096;
    std::size_t used = out.size();
    while (from < to) {
        const std::size_t end = std::min(to, from + kBlock);
        // One unit more: a pair that starts at the block's last unit is written whole.
        const std::size_t needed = used + (end - from + 1) * room;
        if (out.size() < needed) out.resize(needed);  // the string's own growth keeps this amortised
        char* const start = out.data() + used;
        std::size_t next = from;
        char* const written = write(next, end, start);
        used += static_cast<std::size_t>(written - start);
        from = next;
    }
    out.resize(used);
}

char* PutUtf8(char* to, char32_t c) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

// The code point at text[i] (a pair of surrogates taken together; a lone one as U+FFFD), advancing i past it.
char32_t NextCodePoint(const std::u16string& text, std::size_t& i) {
    const char16_t c = text[i++];
    if (c < 0xD800 || c > 0xDFFF) return c;
    if (c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        const char16_t low = text[i++];
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    return 0xFFFD;
}

// The ASCII units each writer passes on as they are; the others take a form of their own.
// For RTF: 1 for a unit that stands for itself, 2 for the space, which does unless it follows a space; units from
// 127 on take the last row.
constexpr auto kRtfKind = [] {
    std::array<uint8_t, 128> kind{};
    for (int c = 0x21; c < 0x7F; ++c) kind[c] = c != '\\' && c != '{' && c != '}';
    kind[' '] = 2;
    return kind;
}();
constexpr auto kHtmlPlain = [] {
    std::array<bool, 128> plain{};
    for (int c = 0; c < 0x80; ++c)
        plain[c] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\r' && c != 3 && c != 11;
    return plain;
}();

// The RTF form of one unit that is not plain. Readers that skip one character after \uN read the \'3f fallback as
// that character; a bare "?" fallback is dropped with the character after it by some of them. A space after a space
// is written \'20, as some readers fold a run of spaces into one.
char* PutRTF(char* to, char16_t c, char16_t previous) {
    switch (c) {
        case u'\r':
        case 3: return Put(to, "\\par\n");
        case 11: return Put(to, "\\line\n");
        case u'\t': return Put(to, "\\tab ");
        case u'\\': return Put(to, "\\\\");
        case u'{': return Put(to, "\\{");
        case u'}': return Put(to, "\\}");
        case u' ': return previous == u' ' ? Put(to, "\\'20") : Put(to, " ");
        default: break;
    }
    to = Put(to, "\\u");
    to = std::to_chars(to, to + 6, static_cast<int16_t>(c)).ptr;
    return Put(to, "\\'3f");
}
constexpr std::size_t kRtfRoom = 12;  // \u-32768\'3f

// The bytes that end a stretch of plain text in RTF.
constexpr auto kEndsText = [] {
    std::array<bool, 256> ends{};
    ends['\\'] = ends['{'] = ends['}'] = ends['\r'] = ends['\n'] = true;
    return ends;
}();

// Whether any of the eight bytes ends a stretch of plain text.
bool EndsTextIn(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    auto holds = [bytes](unsigned char c) {
        const uint64_t v = bytes ^ (kOnes * c);
        return (v - kOnes) & ~v & kHighs;
    };
    return (holds('\\') | holds('{') | holds('}') | holds('\r') | holds('\n')) != 0;
}

// Takes the plain text at `from` up to the first byte that ends it, as units ('?' for a byte above 127): several
// bytes at a time while none of them ends it. Returns the bytes taken.
std::size_t TakeText(const char* from, std::size_t available, char16_t* to) {
    std::size_t k = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, all of them widened; the units after an ending byte are written over later or cut
    // off, as the units buffer is as long as the data.
    for (; k + 16 <= available; k += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
        auto is = [b](char c) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(c)); };
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(is('\\'), is('{')), _mm_or_si128(is('}'), _mm_or_si128(is('\r'), is('\n'))));
        // Bytes above 127 read as '?'.
        const __m128i high = _mm_cmplt_epi8(b, _mm_setzero_si128());
        const __m128i ascii = _mm_or_si128(_mm_andnot_si128(high, b), _mm_and_si128(high, _mm_set1_epi8('?')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_unpacklo_epi8(ascii, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 8), _mm_unpackhi_epi8(ascii, _mm_setzero_si128()));
        const auto ending = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (ending != 0) return k + static_cast<std::size_t>(__builtin_ctz(ending));
    }
#endif
    for (; k + 8 <= available; k += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, from + k, 8);
        if (EndsTextIn(bytes)) break;
        for (std::size_t b = 0; b < 8; ++b) {
            const auto c = static_cast<unsigned char>(from[k + b]);
            to[k + b] = c < 0x80 ? static_cast<char16_t>(c) : u'?';
        }
    }
    for (; k < available; ++k) {
        const auto c = static_cast<unsigned char>(from[k]);
        if (kEndsText[c]) break;
        to[k] = c < 0x80 ? static_cast<char16_t>(c) : u'?';
    }
    return k;
}

// An optional minus and decimal digits, as std::from_chars reads them: false when there are no digits or the value
// does not fit.
bool ReadInt(std::string_view digits, int* out) {
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty()) return false;
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    *out = static_cast<int>(negative ? -value : value);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

#if defined(__SSE2__)
// Eight units at a time: the writers test a block of units at once and store the plain ones that lead it as bytes.
// A mask has two bits per unit, set for a unit that passes as it is.
__m128i Units(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
__m128i Is(__m128i v, char16_t c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(c))); }
// Units from 0 to 127 (the vector compares are signed, so units from 0x8000 on fall outside too).
__m128i IsAscii(__m128i v) {
    return _mm_andnot_si128(_mm_cmplt_epi16(v, _mm_setzero_si128()), _mm_cmplt_epi16(v, _mm_set1_epi16(0x80)));
}
// Stores the eight units as bytes (each below 128 where it counts) and answers how many lead the mask.
unsigned StoreLeading(char* to, __m128i v, unsigned mask) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(v, v));
    return mask == 0xFFFF ? 8 : static_cast<unsigned>(__builtin_ctz(~mask)) / 2;
}
// The RTF writer's plain units: 0x21-0x7E but the backslash and braces, and a space that does not follow a space.
unsigned RtfPlainMask(__m128i v, char16_t previous) {
    const __m128i printable =
        _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x1F)), _mm_cmplt_epi16(v, _mm_set1_epi16(0x7F)));
    const __m128i spaces = Is(v, u' ');
    const __m128i spacesBefore =
        _mm_or_si128(_mm_slli_si128(spaces, 2), _mm_cvtsi32_si128(previous == u' ' ? 0xFFFF : 0));
    const __m128i escaped = _mm_or_si128(_mm_or_si128(Is(v, u'\\'), Is(v, u'{')),
                                         _mm_or_si128(Is(v, u'}'), _mm_and_si128(spaces, spacesBefore)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(escaped, printable)));
}
// The HTML writer's plain units: ASCII but the four escaped characters and the paragraph and line ends.
unsigned HtmlPlainMask(__m128i v) {
    const __m128i escaped = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(Is(v, u'&'), Is(v, u'<')), _mm_or_si128(Is(v, u'>'), Is(v, u'"'))),
        _mm_or_si128(Is(v, u'\r'), _mm_or_si128(Is(v, 3), Is(v, 11))));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(escaped, IsAscii(v))));
}
#endif

// The end of the run of sizes equal to `size` from `j` on, up to `end`.
std::size_t SameSizeEnd(const double* sizes, std::size_t j, std::size_t end, double size) {
#if defined(__SSE2__)
    const __m128d want = _mm_set1_pd(size);
    for (; j + 4 <= end; j += 4) {
        const __m128d same = _mm_and_pd(_mm_cmpeq_pd(_mm_loadu_pd(sizes + j), want),
                                        _mm_cmpeq_pd(_mm_loadu_pd(sizes + j + 2), want));
        if (_mm_movemask_pd(same) != 3) break;
    }
#endif
    while (j < end && sizes[j] == size) ++j;
    return j;
}

}  // namespace

std::string AttributedText::rtf() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0 Helvetica;}}\n\\f0";
    // Room for two bytes a unit: most text is written without the string growing (and copying) on the way.
    out.reserve(out.size() + 2 * text.size() + 16);
    int current = -1;
    double currentSize = -1.0;
    char16_t previous = u' ';  // a space at the start is written \'20 too
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const double size = sizeAt(i);
        if (size != currentSize) {
            const int half = HalfPoints(size);
            if (half != current) {
                out += "\\fs";
                AppendInt(out, half);
                out += ' ';
                current = half;
            }
            currentSize = size;
        }
        // The stretch at this size goes out in blocks: past the list every unit is 12 pt.
        std::size_t j = i + 1;
        if (i >= sizes.size()) {
            j = n;
        } else {
            const std::size_t listed = std::min(n, sizes.size());
            j = SameSizeEnd(sizes.data(), j, listed, currentSize);
            if (j == sizes.size() && currentSize == 12.0) j = n;
        }
        WriteByBlocks(out, i, j, kRtfRoom, [&](std::size_t& k, std::size_t end, char* to) {
            const char16_t* units = text.data();
            for (; k < end; ++k) {
#if defined(__SSE2__)
                if (k + 8 <= end) {
                    const __m128i v = Units(units + k);
                    const unsigned plain = StoreLeading(to, v, RtfPlainMask(v, previous));
                    if (plain != 0) {
                        to += plain;
                        k += plain;
                        previous = units[k - 1];
                        if (plain == 8) {
                            --k;
                            continue;
                        }
                    }
                }
#endif
                const char16_t c = units[k];
                // One test for the words and the single spaces between them, so that the branch is rarely missed.
                const unsigned kind = kRtfKind[std::min<unsigned>(c, 0x7F)];
                if (((kind & 1) | ((kind >> 1) & static_cast<unsigned>(previous != u' '))) != 0) {
                    *to++ = static_cast<char>(c);
                } else {
                    to = PutRTF(to, c, previous);
                }
                previous = c;
            }
            return to;
        });
        i = j;
    }
    if (current < 0) out += "\\fs24 ";
    out += "}\n";
    return out;
}

std::string AttributedText::plainUtf8() const {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    WriteByBlocks(out, 0, text.size(), 3, [&](std::size_t& k, std::size_t end, char* to) {
        while (k < end) {
#if defined(__SSE2__)
            if (k + 8 <= end) {
                __m128i v = Units(text.data() + k);
                const __m128i ascii = IsAscii(v);
                v = _mm_sub_epi16(v, _mm_and_si128(Is(v, u'\r'), _mm_set1_epi16(u'\r' - u'\n')));
                const unsigned plain = StoreLeading(to, v, static_cast<unsigned>(_mm_movemask_epi8(ascii)));
                to += plain;
                k += plain;
                if (plain == 8) continue;
            }
#endif
            const char16_t c = text[k];
            if (c < 0x80) {
                *to++ = c == u'\r' ? '\n' : static_cast<char>(c);
                ++k;
            } else {
                to = PutUtf8(to, NextCodePoint(text, k));
            }
        }
        return to;
    });
    return out;
}

// Paragraphs keep their spaces and tabs (white-space: pre-wrap), so leading and repeated ones show as typed; a line
// break (11) is a <br> inside the paragraph, and 3 ends a paragraph as a return does.
std::string AttributedText::html() const {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<style>p { white-space: pre-wrap; }</style>\n"
        "</head>\n<body>\n<p>";
    out.reserve(out.size() + text.size() + text.size() / 4 + 32);
    WriteByBlocks(out, 0, text.size(), 8, [&](std::size_t& k, std::size_t end, char* to) {
        while (k < end) {
#if defined(__SSE2__)
            if (k + 8 <= end) {
                const __m128i v = Units(text.data() + k);
                const unsigned plain = StoreLeading(to, v, HtmlPlainMask(v));
                to += plain;
                k += plain;
                if (plain == 8) continue;
            }
#endif
            const char16_t c = text[k];
            if (c >= 0x80) {
                to = PutUtf8(to, NextCodePoint(text, k));
                continue;
            }
            ++k;
            if (kHtmlPlain[c]) {
                *to++ = static_cast<char>(c);
                continue;
            }
            switch (c) {
                case u'&': to = Put(to, "&amp;"); break;
                case u'<': to = Put(to, "&lt;"); break;
                case u'>': to = Put(to, "&gt;"); break;
                case u'"': to = Put(to, "&quot;"); break;
                case 11: to = Put(to, "<br>"); break;
                default: to = Put(to, "</p>\n<p>"); break;  // 13 and 3
            }
        }
        return to;
    });
    out += "</p>\n</body>\n</html>\n";
    return out;
}

std::optional<std::string> AttributedText::dataOfType(TextDocumentType type) const {
    switch (type) {
        case TextDocumentType::RTF:
        case TextDocumentType::Word: return rtf();
        case TextDocumentType::HTML: return html();
    }
    return std::nullopt;
}

std::optional<AttributedText> AttributedText::fromRTF(const std::string& data) {
    if (data.rfind("{\\rtf", 0) != 0) return std::nullopt;
    const std::string_view d(data);
    AttributedText result;
    // Every unit read takes at least one byte: the text is made as long as the data and cut to what was read.
    result.text.resize(d.size());
    char16_t* const units = result.text.data();
    std::size_t length = 0;
    double size = 12.0;
    int depth = 0;
    int skipDepth = 0;    // inside a destination group that holds no text (font table and the like)
    int pendingSkip = 0;  // characters after \u to pass over
    // Sizes are kept only from the first unit that is not 12 pt on (a shorter list means 12 pt for the rest), so a
    // story in one size costs no list at all.
    auto noteSizes = [&](std::size_t from) {
        if (result.sizes.empty() && size == 12.0) return;
        result.sizes.resize(from, 12.0);
        result.sizes.resize(length, size);
    };
    auto put = [&](char16_t c) __attribute__((always_inline)) {
        if (skipDepth != 0) return;
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        units[length++] = c;
        if (!result.sizes.empty() || size != 12.0) {
            result.sizes.resize(length - 1, 12.0);
            result.sizes.push_back(size);
        }
    };
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const std::size_t n = d.size();
    while (i < n) {
        const char c = d[i];
        if (c == '{') {
            ++depth;
            ++i;
            if (i + 1 < n && d[i] == '\\' &&
                (d.substr(i, 8) == "\\fonttbl" || d[i + 1] == '*' || d.substr(i, 9) == "\\colortbl")) {
                if (skipDepth == 0) skipDepth = depth;
            }
            continue;
        }
        if (c == '}') {
            if (skipDepth == depth) skipDepth = 0;
            --depth;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            // A stretch of text with nothing to skip is taken whole.
            if (skipDepth == 0 && pendingSkip == 0) {
                const std::size_t from = length;
                const std::size_t taken = TakeText(d.data() + i, n - i, units + from);
                length = from + taken;
                noteSizes(from);
                i += taken;
                continue;
            }
            put(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?');
            ++i;
            continue;
        }
        ++i;
        if (i >= n) break;
        const char e = d[i];
        if (e == '\\' || e == '{' || e == '}') {
            put(static_cast<char16_t>(e));
            ++i;
            continue;
        }
        if (e == '\'') {
            if (i + 2 < n) {
                const int high = HexDigit(d[i + 1]);
                const int low = HexDigit(d[i + 2]);
                if (high >= 0 && low >= 0) put(static_cast<char16_t>(high * 16 + low));
            }
            i += 3;
            continue;
        }
        if (!isAlpha(e)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && isAlpha(d[j])) ++j;
        const std::string_view word = d.substr(i, j - i);
        std::size_t k = j;
        if (k < n && (d[k] == '-' || isDigit(d[k]))) {
            ++k;
            while (k < n && isDigit(d[k])) ++k;
        }
        int number = 0;
        const bool hasNumber = k > j && ReadInt(d.substr(j, k - j), &number);
        if (k < n && d[k] == ' ') ++k;
        i = k;
        if (word.size() == 1 && word[0] == 'u') {
            if (hasNumber) {
                put(static_cast<char16_t>(static_cast<int16_t>(number)));
                if (skipDepth == 0) pendingSkip = 1;
            }
        } else if (word == "par") {
            put(u'\r');
        } else if (word == "tab") {
            put(u'\t');
        } else if (word == "line") {
            put(11);
        } else if (word == "fs" && hasNumber) {
            size = number / 2.0;
        }
    }
    result.text.resize(length);
    return result;
}

std::optional<AttributedText> AttributedText::readRTFFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<std::size_t>(length), '\0');
    if (!in.read(data.data(), length)) return std::nullopt;
    return fromRTF(data);
}

}  // namespace platform::cocoa

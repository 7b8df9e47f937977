#include "platform/cocoa/AttributedText.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace platform::cocoa {

namespace {

int HalfPoints(double size) { return static_cast<int>(std::lround(size * 2.0)); }

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Printable ASCII that stands for itself in RTF.
bool PlainRTF(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}' && c != u' '; }

// The RTF form of one unit that is not plain. Readers that skip one character after \uN read the \'3f fallback as
// that character; a bare "?" fallback is dropped with the character after it by some of them. A space after a space
// is written \'20, as some readers fold a run of spaces into one.
void PutRTF(std::string& out, char16_t c, char16_t previous) {
    switch (c) {
        case u'\r':
        case 3: out += "\\par\n"; return;
        case 11: out += "\\line\n"; return;
        case u'\t': out += "\\tab "; return;
        case u'\\': out += "\\\\"; return;
        case u'{': out += "\\{"; return;
        case u'}': out += "\\}"; return;
        case u' ': out += previous == u' ' ? "\\'20" : " "; return;
        default: break;
    }
    out += "\\u";
    AppendInt(out, static_cast<int16_t>(c));
    out += "\\'3f";
}

// Appends the units [from, to) of ASCII text as bytes, through a buffer, so that long stretches cost a copy.
void AppendAscii(std::string& out, const char16_t* from, const char16_t* to) {
    char buffer[4096];
    while (from < to) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(to - from), sizeof buffer);
        for (std::size_t k = 0; k < n; ++k) buffer[k] = static_cast<char>(from[k]);
        out.append(buffer, n);
        from += n;
    }
}

void PutUtf8(std::string& out, char32_t c) {
    char bytes[4];
    std::size_t n = 0;
    if (c < 0x80) {
        bytes[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.append(bytes, n);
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

}  // namespace

std::string AttributedText::rtf() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0 Helvetica;}}\n\\f0";
    out.reserve(out.size() + text.size() + text.size() / 8 + 16);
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
        // A stretch of plain characters at one size goes out in one piece.
        const std::size_t sameSize = i < sizes.size() ? n : i;  // from here on every unit is 12 pt
        std::size_t j = i;
        while (j < n && (PlainRTF(text[j]) || (text[j] == u' ' && previous != u' ')) &&
               (j == i || j >= sameSize || sizeAt(j) == currentSize)) {
            previous = text[j];
            ++j;
        }
        if (j > i) {
            AppendAscii(out, text.data() + i, text.data() + j);
            i = j;
            continue;
        }
        PutRTF(out, text[i], previous);
        previous = text[i];
        ++i;
    }
    if (current < 0) out += "\\fs24 ";
    out += "}\n";
    return out;
}

std::string AttributedText::plainUtf8() const {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && text[j] < 0x80 && text[j] != u'\r') ++j;
        if (j > i) {
            AppendAscii(out, text.data() + i, text.data() + j);
            i = j;
        } else if (text[i] == u'\r') {
            out += '\n';
            ++i;
        } else {
            PutUtf8(out, NextCodePoint(text, i));
        }
    }
    return out;
}

// Paragraphs keep their spaces and tabs (white-space: pre-wrap), so leading and repeated ones show as typed; a line
// break (11) is a <br> inside the paragraph, and 3 ends a paragraph as a return does.
std::string AttributedText::html() const {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<style>p { white-space: pre-wrap; }</style>\n"
        "</head>\n<body>\n<p>";
    out.reserve(out.size() + text.size() + text.size() / 4 + 32);
    const std::size_t n = text.size();
    auto plain = [](char16_t c) {
        return c < 0x80 && c != u'&' && c != u'<' && c != u'>' && c != u'"' && c != u'\r' && c != 3 && c != 11;
    };
    for (std::size_t i = 0; i < n;) {
        const char16_t c = text[i];
        if (plain(c)) {
            std::size_t j = i + 1;
            while (j < n && plain(text[j])) ++j;
            AppendAscii(out, text.data() + i, text.data() + j);
            i = j;
            continue;
        }
        if (c >= 0x80) {
            PutUtf8(out, NextCodePoint(text, i));
            continue;
        }
        ++i;
        switch (c) {
            case u'&': out += "&amp;"; break;
            case u'<': out += "&lt;"; break;
            case u'>': out += "&gt;"; break;
            case u'"': out += "&quot;"; break;
            case u'\r':
            case 3: out += "</p>\n<p>"; break;
            case 11: out += "<br>"; break;
            default: out += static_cast<char>(c); break;
        }
    }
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
    result.text.reserve(d.size());
    double size = 12.0;
    int depth = 0;
    int skipDepth = 0;    // inside a destination group that holds no text (font table and the like)
    int pendingSkip = 0;  // characters after \u to pass over
    // Sizes are kept only from the first unit that is not 12 pt on (a shorter list means 12 pt for the rest), so a
    // story in one size costs no list at all.
    auto noteSizes = [&](std::size_t from) {
        if (result.sizes.empty() && size == 12.0) return;
        result.sizes.resize(from, 12.0);
        result.sizes.resize(result.text.size(), size);
    };
    auto put = [&](char16_t c) {
        if (skipDepth != 0) return;
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        result.text.push_back(c);
        if (!result.sizes.empty() || size != 12.0) {
            result.sizes.resize(result.text.size() - 1, 12.0);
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
                const std::size_t from = result.text.size();
                std::size_t j = i;
                while (j < n && d[j] != '\\' && d[j] != '{' && d[j] != '}' && d[j] != '\r' && d[j] != '\n') ++j;
                result.text.resize(from + (j - i));
                char16_t* to = result.text.data() + from;
                for (std::size_t k = i; k < j; ++k) {
                    const auto b = static_cast<unsigned char>(d[k]);
                    *to++ = b < 0x80 ? static_cast<char16_t>(b) : u'?';
                }
                noteSizes(from);
                i = j;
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
            unsigned v = 0;
            if (i + 2 < n && std::from_chars(d.data() + i + 1, d.data() + i + 3, v, 16).ptr == d.data() + i + 3) {
                put(static_cast<char16_t>(v));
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
        const bool hasNumber = k > j && std::from_chars(d.data() + j, d.data() + k, number).ec == std::errc();
        if (k < n && d[k] == ' ') ++k;
        i = k;
        if (word == "par") {
            put(u'\r');
        } else if (word == "line") {
            put(11);
        } else if (word == "tab") {
            put(u'\t');
        } else if (word == "fs" && hasNumber) {
            size = number / 2.0;
        } else if (word == "u" && hasNumber) {
            put(static_cast<char16_t>(static_cast<int16_t>(number)));
            if (skipDepth == 0) pendingSkip = 1;
        }
    }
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

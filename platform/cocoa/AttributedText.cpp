#include "platform/cocoa/AttributedText.h"

#include "platform/Unicode.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::cocoa {

namespace {

int HalfPoints(double size) { return static_cast<int>(std::lround(size * 2.0)); }

// The RTF form of one unit: ASCII as it is (braces and backslashes escaped), the rest as a signed \u escape.
void PutRTF(std::string& out, char16_t c) {
    if (c == u'\r') {
        out += "\\par\n";
    } else if (c == u'\t') {
        out += "\\tab ";
    } else if (c == u'\\' || c == u'{' || c == u'}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else {
        out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
}

}  // namespace

std::string AttributedText::rtf() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0 Helvetica;}}\n\\f0";
    int current = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int half = HalfPoints(sizeAt(i));
        if (half != current) {
            out += "\\fs" + std::to_string(half) + " ";
            current = half;
        }
        PutRTF(out, text[i]);
    }
    if (current < 0) out += "\\fs24 ";
    out += "}\n";
    return out;
}

std::string AttributedText::plainUtf8() const {
    std::u16string copy = text;
    for (char16_t& c : copy) {
        if (c == u'\r') c = u'\n';
    }
    return Unicode::toUtf8(copy);
}

std::string AttributedText::html() const {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n</head>\n<body>\n<p>";
    const std::string plain = plainUtf8();
    for (char c : plain) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "</p>\n<p>"; break;
            default: out += c; break;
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
    AttributedText result;
    double size = 12.0;
    int depth = 0;
    int skipDepth = 0;  // inside a destination group that holds no text (font table and the like)
    int pendingSkip = 0;  // characters after \u to pass over
    auto put = [&](char16_t c) {
        if (skipDepth != 0) return;
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        result.text.push_back(c);
        result.sizes.push_back(size);
    };
    std::size_t i = 0;
    const std::size_t n = data.size();
    while (i < n) {
        const char c = data[i];
        if (c == '{') {
            ++depth;
            ++i;
            if (i + 1 < n && data[i] == '\\' && (data.compare(i, 8, "\\fonttbl") == 0 || data[i + 1] == '*' ||
                                                 data.compare(i, 11, "\\colortbl") == 0)) {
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
            put(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?');
            ++i;
            continue;
        }
        ++i;
        if (i >= n) break;
        const char d = data[i];
        if (d == '\\' || d == '{' || d == '}') {
            put(static_cast<char16_t>(d));
            ++i;
            continue;
        }
        if (d == '\'') {
            if (i + 2 < n) {
                const unsigned long v = std::strtoul(data.substr(i + 1, 2).c_str(), nullptr, 16);
                put(static_cast<char16_t>(v));
            }
            i += 3;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(d))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(data[j]))) ++j;
        const std::string word = data.substr(i, j - i);
        std::size_t k = j;
        if (k < n && (data[k] == '-' || std::isdigit(static_cast<unsigned char>(data[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(data[k]))) ++k;
        }
        const std::string number = data.substr(j, k - j);
        if (k < n && data[k] == ' ') ++k;
        i = k;
        if (word == "par" || word == "line") {
            put(u'\r');
        } else if (word == "tab") {
            put(u'\t');
        } else if (word == "fs" && !number.empty()) {
            size = std::atoi(number.c_str()) / 2.0;
        } else if (word == "u" && !number.empty()) {
            put(static_cast<char16_t>(static_cast<int16_t>(std::atoi(number.c_str()))));
            if (skipDepth == 0) pendingSkip = 1;
        }
    }
    return result;
}

std::optional<AttributedText> AttributedText::readRTFFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return fromRTF(data.str());
}

}  // namespace platform::cocoa

// Quoting and unquoting of strings in text output and scripts.
#include "platform/Quoting.h"

#include <cstdio>

namespace platform {

// Writes the escapes that unquoted reads back. Bytes of 0x80 and above pass unchanged, so UTF-8
// text stays readable.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Without the cast, UTF-8 bytes would be negative where char is signed and would be
            // escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// Answers a view into the same characters, so it lives no longer than they do. A carriage return
// is dropped only at the end, where a CRLF line leaves one; newlines stay.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> unquoted(std::string_view text)
{
    text = trimmed(text);
    // Text without an opening quote is taken as it stands, backslashes included, and empty text
    // gives an empty string, not a failure.
    if (text.empty() || text.front() != '"')
        return std::string(text);
    std::string out;
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"')
            break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a text that ends there is refused.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // Both hex digits must be present; shorter forms are refused.
            if (i + 2 >= text.size())
                return std::nullopt;
            int high = hexDigit(text[i + 1]);
            int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // For \x1b this is 1 * 16 + 11 = 27. Adding 2 then leaves i on the last digit, and the
            // loop's own step moves past it.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    // The loop stops on the closing quote or at the end. The quote must be there and be the last
    // character, so "a" followed by more text fails.
    if (i >= text.size() || i + 1 != text.size())
        return std::nullopt;
    return out;
}

}  // namespace platform

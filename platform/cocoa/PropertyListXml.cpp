// Reading XML property lists element by element.
#include "platform/cocoa/PropertyListXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace platform::cocoa {

namespace {

// Parses the text into a libxml2 tree and converts it recursively into a PropertyValue. valueOf
// chooses by element name: containers call it again for their children, while scalars go through
// textOf and then a strict parser for their kind. Each parser returns nothing on bad input, and
// the surrounding dictionary or array just drops that entry. The tree is freed when reading ends,
// which is possible because the values hold copies of its text.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Compares the exact, case-sensitive name. Callers pass only elements, as other node kinds may
// have no name to compare.
bool named(const xmlNode* node, const char* name)
{
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Returns the node itself when it is already an element, so a caller moves on by passing
// node->next. Blanks and comments between elements are skipped this way; null means the end.
const xmlNode* nextElement(const xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

// The element's own text and CDATA. An entity reference makes it unreadable: its expansion is not trusted.
std::optional<std::string> textOf(const xmlNode* element)
{
    // Text may come in several pieces, which are joined: a comment in the middle is skipped, so
    // "a", a comment and "b" read as "ab". An element without children gives an empty string, not
    // nothing.
    std::string text;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content)
                text += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ENTITY_REF_NODE || child->type == XML_ELEMENT_NODE) {
            return std::nullopt;
        }
    }
    return text;
}

std::string_view trimmed(std::string_view text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Takes the sign first and the 0x prefix second, so "-0x10" is -16. The digits are read as an
// unsigned number, for which from_chars accepts no further sign.
std::optional<std::int64_t> integerOf(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Needs at least one character after the prefix; a bare "0x" stays decimal and fails at the
    // 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text has to be used up, so "12a" is refused, as is a number beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative) {
        // The negative range reaches one further than the positive: a magnitude of exactly 2^63 is
        // the smallest int64_t. Negating while still unsigned avoids a signed overflow.
        if (magnitude > std::uint64_t{1} << 63)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    // Unsigned values beyond the signed range keep their bits, as the binary form stores them.
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> realOf(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes a leading minus but no plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// Days from 1 January 1970 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1 January 2001: y = 2000, era = 5, yoe = 0, doy = 306, and 5 * 146097 +
    // 306 - 719468 = 11323.
    y -= m <= 2;
    // Rounds down for negative years, where plain division would round towards zero. January of
    // year 0 becomes y = -1, so era is -1 and yoe is 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction]Z".
std::optional<PropertyValue::Date> dateOf(std::string_view text)
{
    text = trimmed(text);
    // Reads exactly `count` digits at a fixed place. A blank or sign among them ends the number
    // early and makes it fail.
    auto digits = [&](std::size_t at, std::size_t count) -> std::optional<unsigned> {
        unsigned value = 0;
        if (at + count > text.size())
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
        if (error != std::errc() || end != text.data() + at + count)
            return std::nullopt;
        return value;
    };
    // The length is tested first, since the fixed positions are indexed right after it; 20 is the
    // length of the form without a fraction.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':'
        || text.back() != 'Z')
        return std::nullopt;
    auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    auto hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    // A second of 60, as in a leap second, is accepted and falls on the start of the next minute.
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 || *day > 31
        || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    double fraction = 0;
    if (text.size() > 20) {
        if (text[19] != '.')
            return std::nullopt;
        // Takes the part from the point up to the closing Z and puts a zero before it: ".25Z" is
        // read as "0.25".
        auto rest = realOf("0" + std::string(text.substr(19, text.size() - 20)));
        if (!rest)
            return std::nullopt;
        fraction = *rest;
    }
    // Both dates are counted from 1970, so their difference is days since 2001: 2 January 2001
    // gives 1 day, or 86400 seconds.
    const std::int64_t days = daysFromCivil(*year, *month, *day) - daysFromCivil(2001, 1, 1);
    const double seconds = static_cast<double>(days) * 86400.0 + *hour * 3600.0 + *minute * 60.0 + *second + fraction;
    return PropertyValue::Date{seconds};
}

// Decodes base64 by gathering six bits per character and writing three bytes after every fourth.
// Blanks are skipped anywhere, so wrapped lines are fine; other foreign characters refuse the
// whole text.
std::optional<PropertyValue::Data> dataOf(std::string_view text)
{
    PropertyValue::Data data;
    std::uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z')
            value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            value = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            value = ch - '0' + 52;
        else if (ch == '+')
            value = 62;
        else if (ch == '/')
            value = 63;
        else if (ch == '=') {
            // Padding only marks the end: after it a further digit is an error, but the number of
            // signs is not checked, so "TWE" reads like "TWE=".
            padded = true;
            continue;
        } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
            continue;
        else
            return std::nullopt;
        if (padded)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            data.push_back(static_cast<std::uint8_t>(bits >> 16));
            data.push_back(static_cast<std::uint8_t>(bits >> 8));
            data.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds six bits, too few for a byte.
    if (count == 1)
        return std::nullopt;
    if (count == 2)
        data.push_back(static_cast<std::uint8_t>(bits >> 4));
    // Three characters hold 18 bits, of which the lowest two are filler: "TWE=" gives 79236, and
    // the shifts by 10 and 2 yield 77 and 97, the text "Ma".
    if (count == 3) {
        data.push_back(static_cast<std::uint8_t>(bits >> 10));
        data.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return data;
}

std::optional<PropertyValue> valueOf(const xmlNode* element, int depth, int maximumDepth);

// Pairs each key with the element right after it. For key a, key b, integer 1 the result holds
// only b = 1. When a key occurs twice, the later readable value wins.
PropertyValue dictionaryOf(const xmlNode* element, int depth, int maximumDepth)
{
    PropertyValue::Dictionary entries;
    const xmlNode* node = nextElement(element->children);
    while (node) {
        if (!named(node, "key")) {
            // A value without its key, or an element of no kind: passed over.
            node = nextElement(node->next);
            continue;
        }
        auto key = textOf(node);
        const xmlNode* value = nextElement(node->next);
        if (value && named(value, "key")) {
            node = value;  // a key without a value
            continue;
        }
        if (value) {
            auto read = valueOf(value, depth + 1, maximumDepth);
            // A key or value that cannot be read still uses up the pair, so the following key
            // keeps its own value.
            if (key && read)
                entries.insert_or_assign(std::move(*key), std::move(*read));
            value = nextElement(value->next);
        }
        node = value;
    }
    return PropertyValue(std::move(entries));
}

// Converts one element; the depth test bounds the recursion. Blanks in a string are kept, while
// numbers and dates are trimmed by their parsers.
std::optional<PropertyValue> valueOf(const xmlNode* element, int depth, int maximumDepth)
{
    if (depth > maximumDepth)
        return std::nullopt;
    if (named(element, "dict"))
        return dictionaryOf(element, depth, maximumDepth);
    if (named(element, "array")) {
        PropertyValue::Array items;
        for (const xmlNode* node = nextElement(element->children); node; node = nextElement(node->next)) {
            if (auto item = valueOf(node, depth + 1, maximumDepth))
                items.push_back(std::move(*item));
        }
        return PropertyValue(std::move(items));
    }
    if (named(element, "true"))
        return PropertyValue(true);
    if (named(element, "false"))
        return PropertyValue(false);
    const bool known = named(element, "string") || named(element, "integer") || named(element, "real")
        || named(element, "date") || named(element, "data");
    if (!known)
        return std::nullopt;
    auto text = textOf(element);
    if (!text)
        return std::nullopt;
    if (named(element, "string"))
        return PropertyValue(std::move(*text));
    if (named(element, "integer")) {
        auto value = integerOf(*text);
        return value ? std::optional<PropertyValue>(PropertyValue(*value)) : std::nullopt;
    }
    if (named(element, "real")) {
        auto value = realOf(*text);
        return value ? std::optional<PropertyValue>(PropertyValue(*value)) : std::nullopt;
    }
    if (named(element, "date")) {
        auto value = dateOf(*text);
        return value ? std::optional<PropertyValue>(PropertyValue(*value)) : std::nullopt;
    }
    auto value = dataOf(*text);
    return value ? std::optional<PropertyValue>(PropertyValue(std::move(*value))) : std::nullopt;
}

}  // namespace

std::optional<PropertyValue> readXmlPropertyList(std::string_view bytes, int maximumDepth)
{
    // xmlReadMemory takes the length as an int, so a longer text would be passed with a wrong
    // size.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    // No network, no external DTD, entities left unexpanded, and no messages on the standard error.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "plist.xml", nullptr, options));
    if (!document)
        return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root)
        return std::nullopt;
    // The plist wrapper is optional: a bare dict at the root is read as well. Inside the wrapper
    // only the first element counts.
    if (named(root, "plist")) {
        root = nextElement(root->children);
        if (!root)
            return std::nullopt;
    }
    return valueOf(root, 0, maximumDepth);
}

}  // namespace platform::cocoa

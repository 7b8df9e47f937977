// Conversion between libplist nodes and PropertyValue, and property-list files.
#include "platform/cocoa/PropertyList.h"

#include "platform/AtomicFile.h"
#include "platform/cocoa/PropertyListXml.h"

#include <plist/plist.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace platform::cocoa {

namespace {

// Turns property-list bytes into PropertyValue trees and back. Reading first checks size and
// leading bytes, then sends XML to readXmlPropertyList and binary data through a safety scan to
// libplist, whose node tree fromNode copies recursively. Writing goes the other way: toNode builds
// a libplist tree that is printed as XML, with text replaced where XML could not carry it. The
// deleters release what libplist hands over, so early returns do not leak, and no state is shared
// between calls.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct MallocDeleter {
    void operator()(char* text) const { std::free(text); }
};
using Owned = std::unique_ptr<char, MallocDeleter>;

// Characters XML cannot carry (C0 controls but tab and line feed, U+FFFE, U+FFFF), and the carriage return, which
// reading turns into a line feed.
bool lostInXml(UChar32 c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF;
}

// Whether the text can be written as XML and read back the same: valid UTF-8 without a character lost in XML.
bool survivesXml(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // U8_NEXT counts in int32_t, so text beyond that range cannot be scanned and is reported as
    // not surviving.
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // Moves i past one whole sequence and makes c negative when the bytes are ill-formed, so
        // the loop advances on bad input too.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || lostInXml(c))
            return false;
    }
    return true;
}

// The text with every character that could not be read back from XML replaced by U+FFFD, so that a value set in
// memory never makes the whole file unreadable.
std::string writableText(std::string_view text)
{
    if (survivesXml(text))
        return std::string(text);
    std::string out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        // The start is kept because U8_NEXT moves i; the bytes between the two are the character
        // to copy. The text "a", U+0001, "b" comes out as "a", U+FFFD, "b".
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || lostInXml(c))
            out += "\xEF\xBF\xBD";
        else
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return out;
}

std::optional<PropertyValue> fromNode(plist_t node, int depth);

// An item that cannot be read is dropped and the later ones move up, so positions may differ from
// those in the file.
std::optional<PropertyValue> fromArray(plist_t node, int depth)
{
    PropertyValue::Array items;
    uint32_t size = plist_array_get_size(node);
    items.reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        if (auto item = fromNode(plist_array_get_item(node, i), depth + 1))
            items.push_back(std::move(*item));
    }
    return PropertyValue(std::move(items));
}

// Walks the entries with a libplist iterator. The key is an allocated copy that must be freed on
// each round, while the item still belongs to the tree and must not be.
std::optional<PropertyValue> fromDictionary(plist_t node, int depth)
{
    PropertyValue::Dictionary entries;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return PropertyValue(std::move(entries));
    // An entry that cannot be read is left out; the others stay.
    for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &rawKey, &item);
        Owned key(rawKey);
        // A null item marks the end of the iteration; the key is then null as well.
        if (!item)
            break;
        auto value = fromNode(item, depth + 1);
        if (key && value && survivesXml(key.get()))
            entries.insert_or_assign(std::string(key.get()), std::move(*value));
    }
    std::free(iter);
    return PropertyValue(std::move(entries));
}

// Copies one node with all it holds. The root has depth 0 and each container passes depth + 1 to
// its children, so the limit also bounds the recursion. Nothing is returned for a null node, one
// too deep, or text that XML could not carry.
std::optional<PropertyValue> fromNode(plist_t node, int depth)
{
    if (!node || depth > PropertyList::maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyValue(value != 0);
    }
    case PLIST_UINT:
    case PLIST_UID: {
        uint64_t value = 0;
        if (plist_get_node_type(node) == PLIST_UID)
            plist_get_uid_val(node, &value);
        else
            plist_get_uint_val(node, &value);
        // The bits are kept and only the sign is read differently: 2^64 - 1 becomes -1, and toNode
        // casts it back to the same bits. A UID becomes a plain integer and is written as one.
        return PropertyValue(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyValue(value);
    }
    case PLIST_STRING: {
        // By pointer and length: a string holding a NUL is legal in a binary list, and the copying getter
        // asserts on it.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        std::string value = text ? std::string(text, length) : std::string();
        if (!survivesXml(value))
            return std::nullopt;
        return PropertyValue(std::move(value));
    }
    case PLIST_KEY: {
        char* raw = nullptr;
        plist_get_key_val(node, &raw);
        Owned text(raw);
        std::string value = text ? text.get() : "";
        if (!survivesXml(value))
            return std::nullopt;
        return PropertyValue(std::move(value));
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        Owned bytes(raw);
        PropertyValue::Data data;
        // Empty data is a value of its own, so it yields an empty Data rather than nothing.
        if (bytes && length > 0)
            data.assign(reinterpret_cast<const std::uint8_t*>(bytes.get()),
                reinterpret_cast<const std::uint8_t*>(bytes.get()) + length);
        return PropertyValue(std::move(data));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return PropertyValue(PropertyValue::Date{seconds + microseconds / 1e6});
    }
    case PLIST_ARRAY:
        return fromArray(node, depth);
    case PLIST_DICT:
        return fromDictionary(node, depth);
    case PLIST_NONE:
        return std::nullopt;
    }
    return std::nullopt;
}

// Builds a new libplist node that the caller must free. Children are handed over to their array or
// dictionary, so freeing the root frees the whole tree.
plist_t toNode(const PropertyValue& value)
{
    switch (value.type()) {
    case PropertyValue::Type::Boolean:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case PropertyValue::Type::Integer:
        return plist_new_uint(static_cast<uint64_t>(value.integerValue()));
    case PropertyValue::Type::Real:
        return plist_new_real(value.realValue());
    case PropertyValue::Type::String:
        return plist_new_string(writableText(value.stringValue()).c_str());
    case PropertyValue::Type::Data: {
        const auto& data = value.dataValue();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case PropertyValue::Type::Date: {
        double seconds = value.dateValue().secondsSince2001;
        // Casting a double outside the int32_t range is undefined, so such a date is written as
        // second 0, the start of 2001. The negated test also catches NaN, for which both
        // comparisons are false.
        if (!(seconds > std::numeric_limits<int32_t>::min() && seconds < std::numeric_limits<int32_t>::max()))
            seconds = 0;
        // The cast cuts towards zero, so both parts carry the same sign: -1.5 gives -1 and -500000
        // microseconds, which add up to -1.5 again.
        auto whole = static_cast<int32_t>(seconds);
        auto micro = static_cast<int32_t>((seconds - whole) * 1e6);
        return plist_new_date(whole, micro);
    }
    case PropertyValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PropertyValue& item : value.arrayValue())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case PropertyValue::Type::Dictionary: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : value.dictionaryValue())
            plist_dict_set_item(dict, writableText(key).c_str(), toNode(item));
        return dict;
    }
    }
    return plist_new_dict();
}

// Reads `size` bytes, highest first: 01 02 gives 258. The caller must have checked that the range
// lies inside the bytes, and a size above 8 would push the upper bytes out.
std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether the binary list has a string object holding a NUL character (libplist asserts on such a dictionary key), or
// so many references to its strings that scanning them costs more than twice the list's size. Objects the scan
// cannot make out are left to libplist to refuse.
bool unsafeForLibplist(std::string_view bytes)
{
    constexpr std::size_t kTrailer = 32;
    // Anything shorter than the 8-byte header and the trailer cannot be laid out as a binary list,
    // and the subtraction below would wrap.
    if (bytes.size() < 8 + kTrailer)
        return false;
    const std::size_t trailer = bytes.size() - kTrailer;
    const std::size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::uint64_t objects = bigEndian(bytes, trailer + 8, 8);
    const std::uint64_t table = bigEndian(bytes, trailer + 24, 8);
    // Dividing instead of multiplying keeps a huge object count from overflowing. The earlier
    // tests come first because they rule out a zero divisor and a negative difference; once all
    // pass, each table entry lies before the trailer.
    if (offsetSize < 1 || offsetSize > 8 || table >= trailer || objects > (trailer - table) / offsetSize)
        return false;
    // Many table entries may point at the same long string, so the work is not bounded by the file
    // size itself. A list of 1000 bytes gets a budget of 2000: three references to one 800-byte
    // string use 1600, and the third exceeds the 400 left.
    std::uint64_t budget = 2 * std::uint64_t{bytes.size()};
    for (std::uint64_t i = 0; i < objects; ++i) {
        const std::uint64_t at = bigEndian(bytes, static_cast<std::size_t>(table + i * offsetSize), offsetSize);
        if (at >= trailer)
            continue;
        const unsigned marker = static_cast<unsigned char>(bytes[at]);
        const unsigned kind = marker >> 4;
        // Only string objects matter here: 5 marks ASCII and 6 marks UTF-16.
        if (kind != 5 && kind != 6)
            continue;
        std::uint64_t count = marker & 0xF;
        std::size_t start = static_cast<std::size_t>(at) + 1;
        // A low half of 0xF means that the length follows as an integer object. In 5F 11 01 00 the
        // byte 11 announces 2^1 = 2 bytes, which give 256 characters, and the text starts after
        // them.
        if (count == 0xF) {
            if (start >= trailer || (static_cast<unsigned char>(bytes[start]) >> 4) != 1)
                continue;
            const std::size_t size = std::size_t{1} << (static_cast<unsigned char>(bytes[start]) & 0xF);
            if (size > 8 || start + 1 + size > trailer)
                continue;
            count = bigEndian(bytes, start + 1, size);
            start += 1 + size;
        }
        const std::uint64_t unit = kind == 5 ? 1 : 2;
        // start is at most trailer here, so the difference cannot wrap, and the division avoids an
        // overflow in count * unit.
        if (count > (trailer - start) / unit)
            continue;
        if (count * unit > budget)
            return true;
        budget -= count * unit;
        for (std::uint64_t c = 0; c < count; ++c) {
            // A whole unit must be zero: in UTF-16 the bytes 00 41 are the letter A and no NUL.
            if (bigEndian(bytes, static_cast<std::size_t>(start + c * unit), unit) == 0)
                return true;
        }
    }
    return false;
}

bool looksLikePropertyList(std::string_view bytes)
{
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0)
        return true;
    std::size_t start = 0;
    // A UTF-8 byte order mark and blanks may precede the first tag. The binary signature has to
    // stand at the very start.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        start = 3;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r'
               || bytes[start] == '\n'))
        ++start;
    return start < bytes.size() && bytes[start] == '<';
}

}  // namespace

std::optional<PropertyValue> PropertyList::parse(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > maximumFileSize || !looksLikePropertyList(bytes))
        return std::nullopt;
    // The check above admits only the binary signature or text whose first byte is a mark, a blank
    // or '<', so a leading 'b' is enough to tell the forms apart.
    if (bytes.front() != 'b')
        return readXmlPropertyList(bytes, maximumDepth);
    // Has to run before plist_from_bin, since a failed assertion inside the library would end the
    // process instead of returning an error.
    if (unsafeForLibplist(bytes))
        return std::nullopt;
    plist_t raw = nullptr;
    // The size limit checked above makes the cast to 32 bits lossless. When libplist refuses the
    // bytes, raw stays null.
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    Node root(raw);
    if (!root)
        return std::nullopt;
    return fromNode(static_cast<plist_t>(root.get()), 0);
}

std::string PropertyList::toXml(const PropertyValue& value)
{
    Node root(toNode(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    // The text is copied before the library's buffer is released; without a buffer the result is
    // empty.
    std::string text(xml ? xml : "", xml ? length : 0);
    if (xml)
        plist_to_xml_free(xml);
    return text;
}

// The size limit is passed to the read itself, and the bytes then go through the same checks as in
// parse().
std::optional<PropertyValue> PropertyList::readFile(const std::string& path)
{
    std::string bytes;
    if (!AtomicFile::read(path, bytes, maximumFileSize))
        return std::nullopt;
    return parse(bytes);
}

bool PropertyList::writeFile(const std::string& path, const PropertyValue& value, int* error)
{
    return AtomicFile::write(path, toXml(value), error);
}

}  // namespace platform::cocoa

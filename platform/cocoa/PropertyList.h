// Reading and writing property lists (XML or binary) with libplist, to and from PropertyValue.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/PropertyValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::cocoa {

class PLATFORM_API PropertyList {
public:
    // The largest property-list file read, and the deepest nesting accepted.
    static constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;
    static constexpr int maximumDepth = 128;

    // The value of an XML or binary property list; nothing for anything else (damaged, truncated, too deep).
    static std::optional<PropertyValue> parse(std::string_view bytes);

    // The XML form.
    static std::string toXml(const PropertyValue& value);

    // The value of the file, or nothing when it is missing, unreadable, too large or damaged.
    static std::optional<PropertyValue> readFile(const std::string& path);

    // Writes the XML form atomically; false (errno value in `error`) when that fails.
    static bool writeFile(const std::string& path, const PropertyValue& value, int* error = nullptr);
};

}  // namespace platform::cocoa

// The XML form of property lists, read with libxml2 so that one damaged entry costs only itself.
#pragma once

#include "platform/cocoa/PropertyValue.h"

#include <optional>
#include <string_view>

namespace platform::cocoa {

// The value of a well-formed XML property list; nothing for text that is no well-formed XML, or whose root is no
// value. Inside, what cannot be read is left out: an unknown element, a value that does not parse (an integer
// beyond 64 bits, a date or base64 that is not one), a dictionary key without a value, anything nested deeper than
// `maximumDepth`. A dictionary keeps its other entries, an array its other items.
std::optional<PropertyValue> readXmlPropertyList(std::string_view bytes, int maximumDepth);

}  // namespace platform::cocoa

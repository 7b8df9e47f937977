// A property-list value in the manner of the Foundation collections: boolean, integer, real, string, data, date,
// array or dictionary. Booleans, integers and reals stay distinct, so a reader can insist on the type it expects.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API PropertyValue {
public:
    enum class Type { Boolean, Integer, Real, String, Data, Date, Array, Dictionary };

    using Array = std::vector<PropertyValue>;
    using Dictionary = std::map<std::string, PropertyValue>;
    using Data = std::vector<std::uint8_t>;
    // Seconds since 1 January 2001 00:00 UTC, the reference date of property lists.
    struct Date {
        double secondsSince2001 = 0;
        bool operator==(const Date&) const = default;
    };

    // An empty dictionary.
    PropertyValue();
    PropertyValue(bool value);
    PropertyValue(int value);
    PropertyValue(std::int64_t value);
    PropertyValue(double value);
    PropertyValue(const char* value);
    PropertyValue(std::string value);
    PropertyValue(Data value);
    PropertyValue(Date value);
    PropertyValue(Array value);
    PropertyValue(Dictionary value);

    Type type() const;
    bool is(Type wanted) const { return type() == wanted; }

    // The value read as the type asked for, as NSNumber and NSString would: a boolean, integer or real reads as any
    // of the three; anything else reads as false, 0 or an empty string.
    bool boolValue() const;
    std::int64_t integerValue() const;
    double realValue() const;
    const std::string& stringValue() const;
    const Data& dataValue() const;
    Date dateValue() const;

    // The collections; an empty one for a value of another type.
    const Array& arrayValue() const;
    const Dictionary& dictionaryValue() const;
    // Mutable access; a value of another type becomes an empty collection first.
    Array& array();
    Dictionary& dictionary();

    // A dictionary's value for the key, or null (also for a value that is no dictionary).
    const PropertyValue* find(const std::string& key) const;

    // Compact text, e.g. {"a" = 1; "b" = ("x", true);}.
    std::string describe() const;

    bool operator==(const PropertyValue& other) const;

private:
    std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> value_;
};

PLATFORM_API const char* propertyTypeName(PropertyValue::Type type);

}  // namespace platform::cocoa

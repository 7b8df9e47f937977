// Property-list values.
#include "platform/cocoa/PropertyValue.h"

#include "platform/Quoting.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::cocoa {

// Holds one property-list value as a variant over eight kinds, an empty dictionary by default. The
// const getters never fail: numbers and booleans convert among themselves, and another kind reads
// as zero, false or empty. array() and dictionary() instead change the value to the kind asked
// for, which lets a tree be built in place. type() drives describe(), which calls itself for
// nested values.
PropertyValue::PropertyValue()
    : value_(Dictionary{})
{
}
PropertyValue::PropertyValue(bool value)
    : value_(value)
{
}
// Without this overload an int argument would be ambiguous between bool, std::int64_t and double.
PropertyValue::PropertyValue(int value)
    : value_(std::int64_t{value})
{
}
PropertyValue::PropertyValue(std::int64_t value)
    : value_(value)
{
}
PropertyValue::PropertyValue(double value)
    : value_(value)
{
}
// Without this overload a string literal would become a bool, since the pointer conversion is
// preferred to building a std::string. Null gives an empty string.
PropertyValue::PropertyValue(const char* value)
    : value_(std::string(value ? value : ""))
{
}
PropertyValue::PropertyValue(std::string value)
    : value_(std::move(value))
{
}
PropertyValue::PropertyValue(Data value)
    : value_(std::move(value))
{
}
PropertyValue::PropertyValue(Date value)
    : value_(value)
{
}
PropertyValue::PropertyValue(Array value)
    : value_(std::move(value))
{
}
PropertyValue::PropertyValue(Dictionary value)
    : value_(std::move(value))
{
}

// The variant's index is cast directly, so its alternatives and the enumerators of Type must stay
// in the same order.
PropertyValue::Type PropertyValue::type() const
{
    return static_cast<Type>(value_.index());
}

// A number is true unless it is zero, so NaN counts as true. Text is not interpreted: even the
// string "true" gives false.
bool PropertyValue::boolValue() const
{
    if (auto b = std::get_if<bool>(&value_))
        return *b;
    if (auto i = std::get_if<std::int64_t>(&value_))
        return *i != 0;
    if (auto r = std::get_if<double>(&value_))
        return *r != 0;
    return false;
}

std::int64_t PropertyValue::integerValue() const
{
    if (auto b = std::get_if<bool>(&value_))
        return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&value_))
        return *i;
    if (auto r = std::get_if<double>(&value_)) {
        if (!std::isfinite(*r))
            return 0;
        // The limit lies a little below 2^63, about 9.223e18, so the cast below cannot overflow.
        // Reals past it give the extreme value; others lose their fraction, as -2.7 becomes -2.
        if (*r >= 9.2e18)
            return std::numeric_limits<std::int64_t>::max();
        if (*r <= -9.2e18)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*r);
    }
    return 0;
}

double PropertyValue::realValue() const
{
    if (auto b = std::get_if<bool>(&value_))
        return *b ? 1 : 0;
    // Integers beyond 2^53 may be rounded, as a double cannot hold each of them.
    if (auto i = std::get_if<std::int64_t>(&value_))
        return static_cast<double>(*i);
    if (auto r = std::get_if<double>(&value_))
        return *r;
    return 0;
}

const std::string& PropertyValue::stringValue() const
{
    // The shared empty string outlives the call, so a reference can be returned for another kind
    // too. A reference to the stored string lasts only as long as this value keeps it.
    static const std::string empty;
    auto s = std::get_if<std::string>(&value_);
    return s ? *s : empty;
}

const PropertyValue::Data& PropertyValue::dataValue() const
{
    static const Data empty;
    auto d = std::get_if<Data>(&value_);
    return d ? *d : empty;
}

PropertyValue::Date PropertyValue::dateValue() const
{
    auto d = std::get_if<Date>(&value_);
    return d ? *d : Date{};
}

const PropertyValue::Array& PropertyValue::arrayValue() const
{
    static const Array empty;
    auto a = std::get_if<Array>(&value_);
    return a ? *a : empty;
}

const PropertyValue::Dictionary& PropertyValue::dictionaryValue() const
{
    static const Dictionary empty;
    auto d = std::get_if<Dictionary>(&value_);
    return d ? *d : empty;
}

// Discards any value of another kind and starts an empty array, unlike arrayValue(), which changes
// nothing. Use it only where losing the former content is meant.
PropertyValue::Array& PropertyValue::array()
{
    if (!std::holds_alternative<Array>(value_))
        value_ = Array{};
    return std::get<Array>(value_);
}

// Replaces another kind in the same way, so calling it on a string drops the text.
PropertyValue::Dictionary& PropertyValue::dictionary()
{
    if (!std::holds_alternative<Dictionary>(value_))
        value_ = Dictionary{};
    return std::get<Dictionary>(value_);
}

// Null means either a missing key or a value that is no dictionary. The pointer refers into this
// value and must not be used after its entry is removed or the value is replaced.
const PropertyValue* PropertyValue::find(const std::string& key) const
{
    auto d = std::get_if<Dictionary>(&value_);
    if (!d)
        return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

// Kinds must match as well as contents: integer 1 differs from real 1.0. A real NaN is unequal
// even to itself.
bool PropertyValue::operator==(const PropertyValue& other) const
{
    return value_ == other.value_;
}

std::string PropertyValue::describe() const
{
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(value_) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(value_));
    case Type::Real: {
        char text[40];
        // Seventeen significant digits are enough to tell any two doubles apart.
        std::snprintf(text, sizeof text, "%.17g", std::get<double>(value_));
        std::string out = text;
        // Marks a whole real as such: 3 is shown as "3.0", apart from the integer 3. The letters
        // also match "1e+20", "nan" and "inf", which stay as they are.
        if (out.find_first_of(".eEn") == std::string::npos)
            out += ".0";
        return out;
    }
    case Type::String:
        return quoted(std::get<std::string>(value_));
    case Type::Data:
        return "<" + std::to_string(std::get<Data>(value_).size()) + " bytes>";
    case Type::Date: {
        char text[48];
        std::snprintf(text, sizeof text, "date(%.3f)", std::get<Date>(value_).secondsSince2001);
        return text;
    }
    case Type::Array: {
        std::string out = "(";
        const Array& items = std::get<Array>(value_);
        for (std::size_t i = 0; i < items.size(); ++i)
            out += (i > 0 ? ", " : "") + items[i].describe();
        return out + ")";
    }
    case Type::Dictionary: {
        std::string out = "{";
        for (const auto& [key, item] : std::get<Dictionary>(value_))
            out += quoted(key) + " = " + item.describe() + "; ";
        // Each entry ends in "; ", so the last blank is removed; the test keeps the brace of an
        // empty dictionary, shown as "{}".
        if (out.size() > 1)
            out.pop_back();
        return out + "}";
    }
    }
    return "?";
}

// The names are string literals, so the returned pointer stays valid and must not be freed.
const char* propertyTypeName(PropertyValue::Type type)
{
    switch (type) {
    case PropertyValue::Type::Boolean:
        return "boolean";
    case PropertyValue::Type::Integer:
        return "integer";
    case PropertyValue::Type::Real:
        return "real";
    case PropertyValue::Type::String:
        return "string";
    case PropertyValue::Type::Data:
        return "data";
    case PropertyValue::Type::Date:
        return "date";
    case PropertyValue::Type::Array:
        return "array";
    case PropertyValue::Type::Dictionary:
        return "dictionary";
    }
    return "?";
}

}  // namespace platform::cocoa

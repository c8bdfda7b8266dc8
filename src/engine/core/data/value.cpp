/*
 * Implements the conversions, lookups, text and equality of Value on top of its variant. Most
 * functions choose their path by Kind(), the index of the alternative held. The constructors store
 * no null pointer for a list or map, which is why the readers here dereference after testing only
 * the kind.
 */
#include "engine/core/data/value.h"

#include <cmath>

#include "engine/core/data/json.h"
#include "engine/core/text/format.h"
#include "engine/core/type_name.h"

namespace Engine {

std::string ValueObject::to_string() const {
    return type_name(typeid(*this));
}

Value ValueObject::serialized() const {
    return to_string();
}

Value::Value(Bytes bytes) : m_data(std::make_shared<const Bytes>(std::move(bytes))) {}

Value::Value(ValueList list) : m_data(std::make_shared<ValueList>(std::move(list))) {}

Value::Value(ValueMap map) : m_data(std::make_shared<ValueMap>(std::move(map))) {}

Value::Value(std::shared_ptr<ValueList> list) {
    // A null pointer leaves the variant at its first alternative, so Kind() is Null and not List.
    if (list) m_data = std::move(list);
}

Value::Value(std::shared_ptr<ValueMap> map) {
    if (map) m_data = std::move(map);
}

std::optional<double> Value::as_number() const {
    switch (Kind()) {
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(m_data));
        case Type::Unsigned: return static_cast<double>(std::get<std::uint64_t>(m_data));
        case Type::Float: return std::get<float>(m_data);
        default: return copy_of<double>();
    }
}

std::optional<std::int64_t> Value::as_int64() const {
    // Taken directly, since a double holds every whole number exactly only up to 2^53.
    if (Kind() == Type::Integer) return std::get<std::int64_t>(m_data);
    const auto number = as_number();
    // 2.5 fails the whole-number test, and so does NaN, which differs even from itself. The bounds
    // are uneven because -2^63 is the smallest int64, while 2^63 is one above the largest.
    if (!number || std::trunc(*number) != *number || *number < -0x1p63 || *number >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

const ValueList& Value::Items() const {
    static const ValueList s_none;
    // The pointer from as_list() is a temporary, but this value still shares the list, so the
    // reference outlives the call.
    return IsList() ? *as_list() : s_none;
}

const ValueMap& Value::Members() const {
    static const ValueMap s_none;
    return IsMap() ? *as_map() : s_none;
}

const Value& Value::operator[](std::string_view key) const {
    static const Value s_null;
    const Value* member = Members().get(key);
    return member ? *member : s_null;
}

std::string Value::to_string(std::string_view pattern, const Culture& culture) const {
    switch (Kind()) {
        case Type::Null: return {};
        case Type::Bool: return to_text(*as_bool());
        case Type::Integer: return format_number(std::get<std::int64_t>(m_data), pattern, culture);
        case Type::Unsigned: return format_number(std::get<std::uint64_t>(m_data), pattern, culture);
        case Type::Float: return format_number(std::get<float>(m_data), pattern, culture);
        case Type::Double: return format_number(std::get<double>(m_data), pattern, culture);
        case Type::Text: return *as_text();
        case Type::Enum: return as_enum()->table->to_string(as_enum()->number);
        case Type::Date: return as_date()->to_string(pattern, culture);
        case Type::Bytes: return to_base64(*as_bytes());
        case Type::Object: return as_object()->to_string();
        // Only lists and maps get here. The JSON writer walks those itself and calls to_string
        // just for other kinds, so the two do not recurse endlessly.
        default: return Json::write(*this);
    }
}

bool Value::operator==(const Value& other) const {
    // Integer 1 equals double 1.0 because both are compared as doubles; a number against a text
    // compares with nothing and is unequal.
    if (Kind() != other.Kind()) return IsNumber() && as_number() == other.as_number();
    switch (Kind()) {
        case Type::List: return Items() == other.Items();
        case Type::Map: return Members() == other.Members();
        // Compares the contents; the default case would compare the pointers.
        case Type::Bytes: return *as_bytes() == *other.as_bytes();
        default: return m_data == other.m_data;
    }
}

}  // namespace Engine

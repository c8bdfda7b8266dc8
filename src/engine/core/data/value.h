#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/named_enum.h"
#include "engine/core/time/date_time.h"

namespace Engine {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;

/// Base of the classes whose objects a Value can hold.
class ValueObject {
public:
    virtual ~ValueObject() = default;

    /// The class's name, unless overridden.
    virtual std::string to_string() const;
    /// What the JSON writer writes in the object's place: its text, unless overridden.
    virtual Value serialized() const;
};

/// A member of any named enumeration.
struct EnumValue {
    const EnumTable* table;
    int number;

    bool operator==(const EnumValue&) const = default;
};

/// A loosely typed value, such as decoded JSON. Copies share their list, map, bytes or object.
///
///     const Value body = ValueMap{{"action", "login"}, {"tags", ValueList{1, 2.5, nullptr}}};
///
/// The `as_` functions convert nothing: each gives null or nothing for a value of another kind.
class Value {
public:
    /// Unsigned is only for what does not fit Integer.
    enum class Type { Null, Bool, Integer, Unsigned, Float, Double, Text, List, Map, Enum, Date, Bytes, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    template <std::same_as<bool> Bool>
    Value(Bool flag) : m_data(flag) {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
    Value(Integer number) : m_data(static_cast<std::int64_t>(number)) {
        if (number > 0 && static_cast<std::int64_t>(number) < 0) m_data = static_cast<std::uint64_t>(number);
    }
    Value(char character) : m_data(std::string(1, character)) {}
    Value(float number) : m_data(number) {}
    Value(double number) : m_data(number) {}
    Value(const char* text) : Value(text ? Value(std::string(text)) : Value()) {}
    Value(std::string_view text) : m_data(std::string(text)) {}
    Value(std::string text) : m_data(std::move(text)) {}
    Value(DateTime date) : m_data(date) {}
    Value(Bytes bytes);
    Value(ValueList list);
    Value(ValueMap map);
    template <NamedEnum Enum>
    Value(Enum member) : m_data(EnumValue{&EnumTable::of<Enum>(), static_cast<int>(member)}) {}
    template <class T>
    Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value()) {}

    /// These share what they are given; a null pointer is the null value.
    Value(std::shared_ptr<ValueList> list);
    Value(std::shared_ptr<ValueMap> map);
    template <std::derived_from<ValueObject> T>
    Value(std::shared_ptr<T> object) {
        if (object) m_data = std::shared_ptr<ValueObject>(std::move(object));
    }

    template <class Items>
    static Value list_of(const Items& items) {
        return ValueList(items.begin(), items.end());
    }

    /// From a map of any class, whose keys are texts or integers.
    template <class Entries>
    static Value map_of(const Entries& entries) {
        ValueMap map;
        for (const auto& [key, value] : entries) map[Value(key).to_string()] = value;
        return map;
    }

    Type Kind() const { return static_cast<Type>(m_data.index()); }
    bool IsNull() const { return Kind() == Type::Null; }
    bool IsNumber() const { return Kind() >= Type::Integer && Kind() <= Type::Double; }
    bool IsText() const { return Kind() == Type::Text; }
    bool IsList() const { return Kind() == Type::List; }
    bool IsMap() const { return Kind() == Type::Map; }

    std::optional<bool> as_bool() const { return copy_of<bool>(); }
    /// Any kind of number.
    std::optional<double> as_number() const;
    /// Any kind of number that is whole and fits.
    std::optional<std::int64_t> as_int64() const;
    std::optional<DateTime> as_date() const { return copy_of<DateTime>(); }
    std::optional<EnumValue> as_enum() const { return copy_of<EnumValue>(); }
    const std::string* as_text() const { return std::get_if<std::string>(&m_data); }
    std::shared_ptr<ValueList> as_list() const { return shared<ValueList>(); }
    std::shared_ptr<ValueMap> as_map() const { return shared<ValueMap>(); }
    std::shared_ptr<const Bytes> as_bytes() const { return shared<const Bytes>(); }
    template <std::derived_from<ValueObject> T = ValueObject>
    std::shared_ptr<T> as_object() const {
        return std::dynamic_pointer_cast<T>(shared<ValueObject>());
    }

    /// For reading without tests: empty unless this is a list, or a map.
    const ValueList& Items() const;
    const ValueMap& Members() const;
    /// Null unless this is a map that holds the key.
    const Value& operator[](std::string_view key) const;

    /// Empty for null, "True", "6" for 6.0, a member's name; JSON for a list or a map.
    std::string to_string(std::string_view pattern = {}, const Culture& culture = Culture::Invariant()) const;

    /// Numbers compare across their kinds; lists, maps (in order) and bytes by content; objects by identity.
    bool operator==(const Value& other) const;

private:
    template <class T>
    std::optional<T> copy_of() const {
        const T* held = std::get_if<T>(&m_data);
        return held ? std::optional(*held) : std::nullopt;
    }
    template <class T>
    std::shared_ptr<T> shared() const {
        return copy_of<std::shared_ptr<T>>().value_or(nullptr);
    }

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string,
                 std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>, EnumValue, DateTime,
                 std::shared_ptr<const Bytes>, std::shared_ptr<ValueObject>>
        m_data;
};

}  // namespace Engine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/data/value.h"

namespace Ostrik {

/// Lenient conversions of a decoded value. None throws; a failed `try_` leaves the type's zero in `value`.
/// With `show_errors`, a development build explains each failure on the console.
class ObjectParser {
public:
    using Value = Engine::Value;
    using DateTime = Engine::DateTime;

    /// Any number, or "True" or "False" in any case.
    static bool try_convert_to_bool(const Value& obj, bool& value, bool show_errors = false);
    /// Fractions round half to even, but a text must be a whole number.
    static bool try_convert_to_int(const Value& obj, int& value, bool show_errors = false);
    static bool try_convert_to_double(const Value& obj, double& value, bool show_errors = false);
    static bool try_convert_to_float(const Value& obj, float& value, bool show_errors = false);
    /// Numbers and dates are written in the device's culture.
    static bool try_convert_to_string(const Value& obj, std::string& value, bool show_errors = false);
    static bool try_convert_to_date_time(const Value& obj, DateTime& value, std::string_view string_format = {},
                                         bool show_errors = false);

    /// A member's number or its exact name.
    template <Engine::NamedEnum T>
    static bool try_convert_to_enum(const Value& obj, T& value, bool show_errors = false) {
        const auto number = to_member(obj, Engine::EnumTable::of<T>(), typeid(T), Form::Try, show_errors);
        value = static_cast<T>(number.value_or(0));
        return number.has_value();
    }

    /// T is ValueList, ValueMap or a class derived from ValueObject.
    template <class T>
    static bool try_convert_to_type(const Value& obj, std::shared_ptr<T>& value, bool show_errors = false) {
        value = to_type<T>(obj, Form::Try, show_errors);
        return value != nullptr;
    }

    static bool bool_or_default(const Value& obj, bool default_value = false, bool show_errors = false);
    static int int_or_default(const Value& obj, int default_value = 0, bool show_errors = false);
    static double double_or_default(const Value& obj, double default_value = 0, bool show_errors = false);
    static float float_or_default(const Value& obj, float default_value = 0, bool show_errors = false);
    static std::string string_or_default(const Value& obj, std::string_view default_value = {},
                                         bool show_errors = false);
    static DateTime date_time_or_default(const Value& obj, DateTime default_value = {},
                                         std::string_view string_format = {}, bool show_errors = false);

    template <Engine::NamedEnum T>
    static T enum_or_default(const Value& obj, T default_value = {}, bool show_errors = false) {
        const auto number = to_member(obj, Engine::EnumTable::of<T>(), typeid(T), Form::OrDefault, show_errors);
        return number ? static_cast<T>(*number) : default_value;
    }

    template <class T>
    static std::shared_ptr<T> type_or_default(const Value& obj, std::shared_ptr<T> default_value = {},
                                              bool show_errors = false) {
        const auto object = to_type<T>(obj, Form::OrDefault, show_errors);
        return object ? object : default_value;
    }

    /// Whether the value is of that type, or its text reads as one.
    static bool is_bool(const Value& obj);
    static bool is_string(const Value& obj) { return obj.IsText(); }
    static bool is_int(const Value& obj);
    static bool is_double(const Value& obj);
    static bool is_float(const Value& obj);
    static bool is_date_time(const Value& obj);
    template <Engine::NamedEnum T>
    static bool is_enum(const Value& obj) {
        return is_member(obj, Engine::EnumTable::of<T>());
    }

private:
    /// Which of two operations to name in a message.
    enum class Form { Try, OrDefault };

    template <class T>
    static std::shared_ptr<T> to_type(const Value& obj, Form form, bool show_errors) {
        std::shared_ptr<T> object;
        if constexpr (std::is_same_v<T, Engine::ValueList>) {
            object = obj.as_list();
        } else if constexpr (std::is_same_v<T, Engine::ValueMap>) {
            object = obj.as_map();
        } else {
            object = obj.as_object<T>();
        }
        if (!object) report_wrong_type(obj, typeid(T), form, show_errors);
        return object;
    }

    static void report_wrong_type(const Value& obj, std::type_index type, Form form, bool show_errors);
    static bool is_member(const Value& obj, const Engine::EnumTable& table);
    static std::optional<int> to_member(const Value& obj, const Engine::EnumTable& table, std::type_index type,
                                        Form form, bool show_errors);
};

}  // namespace Ostrik

#include "framework/foundation/data/object_parser.h"

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/core/type_name.h"
#include "engine/device/device.h"

namespace Ostrik {
namespace {

using Engine::Culture;
using Engine::DateTime;
using Engine::Value;

std::string text_form(const Value& obj) {
    return obj.to_string({}, Culture::Current());
}

/// One operation's reports on one value.
class Conversion {
public:
    Conversion(std::string_view operation, const Value& obj, bool show_errors)
        : m_operation(operation), m_obj(obj), m_is_reporting(show_errors && Engine::Device::IsDebugBuild()) {}

    bool IsReporting() const { return m_is_reporting; }

    template <class... Arguments>
    std::nullopt_t fail(fmt::format_string<const Arguments&...> reason, const Arguments&... arguments) const {
        if (m_is_reporting) Engine::Console::error(Prefix() + fmt::format(reason, arguments...));
        return std::nullopt;
    }

    bool check_present() const {
        if (m_obj.IsNull()) fail("Invalid obj provided");
        return !m_obj.IsNull();
    }

    /// False for an absent value; one that only looks wrong gets a warning and goes on.
    bool begin(std::string_view kind, bool (*looks_right)(const Value&)) const {
        if (!check_present()) return false;
        if (m_is_reporting && !looks_right(m_obj)) {
            Engine::Console::warning(
                fmt::format("{}value does not match expected {} formats: {}", Prefix(), kind, text_form(m_obj)));
        }
        return true;
    }

    template <class T>
    std::optional<T> run(std::string_view kind, bool (*looks_right)(const Value&),
                         std::optional<T> (*convert)(const Value&)) const {
        if (!begin(kind, looks_right)) return std::nullopt;
        auto converted = convert(m_obj);
        if (converted || !m_is_reporting) return converted;
        return fail("Error converting object: {} to type. Exception: It is no {} within range.", text_form(m_obj),
                    kind);
    }

private:
    std::string Prefix() const { return fmt::format("ObjectExtensions: {}: ", m_operation); }

    std::string_view m_operation;
    const Value& m_obj;
    bool m_is_reporting;
};

std::optional<double> number_in(const Value& obj) {
    if (const auto flag = obj.as_bool()) return *flag ? 1 : 0;
    if (const auto member = obj.as_enum()) return member->number;
    return obj.as_number();
}

std::optional<bool> bool_in(const Value& obj) {
    if (obj.IsText()) return Engine::parse_bool(*obj.as_text());
    const auto number = number_in(obj);
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<int> int_in(const Value& obj) {
    if (obj.IsText()) return Engine::parse_int(*obj.as_text());
    const auto number = number_in(obj);
    const bool fits = number >= -2147483648.5 && number < 2147483647.5;
    return fits ? std::optional(Engine::round_to_int(*number)) : std::nullopt;
}

std::optional<double> double_in(const Value& obj) {
    return obj.IsText() ? Engine::parse_double(*obj.as_text(), Engine::DigitGroups::Allow) : number_in(obj);
}

std::optional<float> float_in(const Value& obj) {
    if (obj.IsText()) return Engine::parse_float(*obj.as_text(), Engine::DigitGroups::Allow);
    return number_in(obj);
}

std::optional<DateTime> date_in(const Value& obj) {
    return obj.IsText() ? DateTime::parse(*obj.as_text()) : obj.as_date();
}

std::optional<bool> to_bool(const Conversion& conversion) {
    return conversion.run("bool", ObjectParser::is_bool, bool_in);
}

std::optional<int> to_int(const Conversion& conversion) {
    return conversion.run("int", ObjectParser::is_int, int_in);
}

std::optional<double> to_double(const Conversion& conversion) {
    return conversion.run("double", ObjectParser::is_double, double_in);
}

std::optional<float> to_float(const Conversion& conversion) {
    return conversion.run("float", ObjectParser::is_float, float_in);
}

std::optional<std::string> to_string(const Conversion& conversion) {
    return conversion.run<std::string>("string", ObjectParser::is_string,
                                       [](const Value& obj) { return std::optional(text_form(obj)); });
}

std::optional<DateTime> to_date(const Conversion& conversion, const Value& obj, std::string_view pattern) {
    if (pattern.empty()) return conversion.run("DateTime", ObjectParser::is_date_time, date_in);
    if (!conversion.begin("DateTime", ObjectParser::is_date_time)) return std::nullopt;
    const std::string text = text_form(obj);
    if (text.empty()) return conversion.fail("Error converting object: {} to formatted string.", text);
    const auto date = DateTime::parse_exact(text, pattern);
    return date ? date : conversion.fail("Could not parse date string: {} using format: {}", text, pattern);
}

template <class T>
bool hand_over(std::optional<T> converted, T& value) {
    value = converted.value_or(T());
    return converted.has_value();
}

}  // namespace

bool ObjectParser::try_convert_to_bool(const Value& obj, bool& value, bool show_errors) {
    return hand_over(to_bool({__func__, obj, show_errors}), value);
}

bool ObjectParser::try_convert_to_int(const Value& obj, int& value, bool show_errors) {
    return hand_over(to_int({__func__, obj, show_errors}), value);
}

bool ObjectParser::try_convert_to_double(const Value& obj, double& value, bool show_errors) {
    return hand_over(to_double({__func__, obj, show_errors}), value);
}

bool ObjectParser::try_convert_to_float(const Value& obj, float& value, bool show_errors) {
    return hand_over(to_float({__func__, obj, show_errors}), value);
}

bool ObjectParser::try_convert_to_string(const Value& obj, std::string& value, bool show_errors) {
    return hand_over(to_string({__func__, obj, show_errors}), value);
}

bool ObjectParser::try_convert_to_date_time(const Value& obj, DateTime& value, std::string_view string_format,
                                            bool show_errors) {
    return hand_over(to_date({__func__, obj, show_errors}, obj, string_format), value);
}

bool ObjectParser::bool_or_default(const Value& obj, bool default_value, bool show_errors) {
    return to_bool({__func__, obj, show_errors}).value_or(default_value);
}

int ObjectParser::int_or_default(const Value& obj, int default_value, bool show_errors) {
    return to_int({__func__, obj, show_errors}).value_or(default_value);
}

double ObjectParser::double_or_default(const Value& obj, double default_value, bool show_errors) {
    return to_double({__func__, obj, show_errors}).value_or(default_value);
}

float ObjectParser::float_or_default(const Value& obj, float default_value, bool show_errors) {
    return to_float({__func__, obj, show_errors}).value_or(default_value);
}

std::string ObjectParser::string_or_default(const Value& obj, std::string_view default_value, bool show_errors) {
    return to_string({__func__, obj, show_errors}).value_or(std::string(default_value));
}

DateTime ObjectParser::date_time_or_default(const Value& obj, DateTime default_value, std::string_view string_format,
                                            bool show_errors) {
    return to_date({__func__, obj, show_errors}, obj, string_format).value_or(default_value);
}

bool ObjectParser::is_bool(const Value& obj) {
    if (const std::string* text = obj.as_text()) return Engine::trim(*text) == *text && Engine::parse_bool(*text);
    return obj.IsNumber() || obj.as_bool();
}

bool ObjectParser::is_int(const Value& obj) {
    return Engine::parse_int(text_form(obj)).has_value();
}

bool ObjectParser::is_double(const Value& obj) {
    return obj.Kind() == Value::Type::Double || Culture::Current().parse_double(text_form(obj));
}

bool ObjectParser::is_float(const Value& obj) {
    return obj.Kind() == Value::Type::Float || Culture::Current().parse_float(text_form(obj));
}

bool ObjectParser::is_date_time(const Value& obj) {
    return obj.as_date() || DateTime::parse(text_form(obj), Culture::Current());
}

bool ObjectParser::is_member(const Value& obj, const Engine::EnumTable& table) {
    if (obj.as_enum() && obj.as_enum()->table == &table) return true;
    const std::string text = text_form(obj);
    const auto number = Engine::parse_int(text);
    return number ? !table.name_of(*number).empty() : table.value_of(Engine::trim(text)).has_value();
}

std::optional<int> ObjectParser::to_member(const Value& obj, const Engine::EnumTable& table, std::type_index type,
                                           Form form, bool show_errors) {
    const Conversion conversion(form == Form::Try ? "try_convert_to_enum" : "enum_or_default", obj, show_errors);
    if (!conversion.check_present()) return std::nullopt;
    const std::string& type_name = Engine::type_name(type);
    if (conversion.IsReporting() && !is_member(obj, table)) {
        Engine::Console::warning(
            fmt::format("DictionaryExtensions: {}: value does not match expected formats for enum type: {} value: {}",
                        form == Form::Try ? "try_convert_to_enum<T>" : "enum_or_default", type_name, text_form(obj)));
    }
    if (const auto number = int_in(obj)) {
        if (!table.name_of(*number).empty()) return number;
        return conversion.fail("Could not parse int: {} to enum type: {}", *number, type_name);
    }
    const std::string text = text_form(obj);
    const auto number = table.value_of(Engine::trim(text));
    return number ? number : conversion.fail("Could not parse string: {} to enum type: {}", text, type_name);
}

void ObjectParser::report_wrong_type(const Value& obj, std::type_index type, Form form, bool show_errors) {
    const Conversion conversion(form == Form::Try ? "try_convert_to_object" : "type_or_default", obj, show_errors);
    if (!conversion.IsReporting() || !conversion.check_present()) return;
    Engine::Console::error(fmt::format("ObjectExtensions: {}Could not convert obj {} to type: {}",
                                       form == Form::Try ? "try_convert_to_object<T>:" : "type_or_default: ",
                                       text_form(obj), Engine::type_name(type)));
}

}  // namespace Ostrik

/*
 * Reads the values of a segment into its own registry and writes them back as JSON. A member name
 * may carry a type, as in "int:lives"; `TYPE_PREFIXES` maps that prefix to a converter and a
 * setter, and in the other direction maps a stored type to its prefix. Names without a known
 * prefix take the type that the JSON value suggests. Entries that cannot be used are logged and
 * skipped, and the rest are still read.
 */
#include "framework/config/layers/config_segment.h"

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "framework/config/layers/layer_format.h"
#include "framework/config/layers/remote_config_defaults.h"
#include "framework/foundation/data/object_parser.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using Engine::Value;

namespace {

constexpr auto to_int = LayerFormat::convert<int, ObjectParser::try_convert_to_int>;
constexpr auto to_float = LayerFormat::convert<float, ObjectParser::try_convert_to_float>;
constexpr auto to_double = LayerFormat::convert<double, ObjectParser::try_convert_to_double>;
constexpr auto to_bool = LayerFormat::convert<bool, ObjectParser::try_convert_to_bool>;

// The outer optional is always filled, so the conversion never fails: a value that is not a text
// is stored under "string:" as a null text.
std::optional<ValueElem::Text> to_text(const Value& value) {
    return std::make_optional(value.IsText() ? ValueElem::Text(*value.as_text()) : std::nullopt);
}

// Unlike `to_text`, this turns other kinds of value into their text, so a number in a
// "stringarray" becomes an entry.
std::optional<std::string> to_entry_text(const Value& value) {
    return value.to_string();
}

template <class T, std::optional<T> (*CONVERT)(const Value&)>
std::optional<SharedArray<T>> to_array(const Value& list) {
    // An empty list counts as unconvertible, and so does a list with a single bad entry; an array
    // is never stored in part.
    if (list.Items().empty()) return std::nullopt;

    auto array = std::make_shared<std::vector<T>>();
    for (const Value& item : list.Items()) {
        const auto entry = CONVERT(item);
        if (!entry) return std::nullopt;
        array->push_back(*entry);
    }
    return array;
}

/// False when the value cannot be converted.
template <auto CONVERT, auto SET>
bool store(ValueRegistry& contents, std::string_view key, const Value& value) {
    const auto converted = CONVERT(value);
    // On failure the registry is not touched, and the caller does the logging.
    if (converted) (contents.*SET)(key, *converted, false);
    return converted.has_value();
}

// One row serves both reading and writing, so a new type needs its prefix, its type and its store
// function together. Prefixes are compared exactly, including case.
struct TypePrefix {
    std::string_view prefix;
    std::uint32_t type;
    bool (*store)(ValueRegistry&, std::string_view, const Value&);
};

constexpr TypePrefix TYPE_PREFIXES[] = {
    {"int", ValueElem::TYPE_INT, store<to_int, &ValueRegistry::set_int>},
    {"float", ValueElem::TYPE_FLOAT, store<to_float, &ValueRegistry::set_float>},
    {"double", ValueElem::TYPE_DOUBLE, store<to_double, &ValueRegistry::set_double>},
    {"bool", ValueElem::TYPE_BOOL, store<to_bool, &ValueRegistry::set_bool>},
    {"string", ValueElem::TYPE_STRING, store<to_text, &ValueRegistry::set_string>},
    {"intarray", ValueElem::TYPE_INT_ARRAY, store<to_array<int, to_int>, &ValueRegistry::set_int_array>},
    {"floatarray", ValueElem::TYPE_FLOAT_ARRAY, store<to_array<float, to_float>, &ValueRegistry::set_float_array>},
    {"doublearray", ValueElem::TYPE_DOUBLE_ARRAY, store<to_array<double, to_double>, &ValueRegistry::set_double_array>},
    {"stringarray", ValueElem::TYPE_STRING_ARRAY,
     store<to_array<std::string, to_entry_text>, &ValueRegistry::set_string_array>}};

void log_unknown_type(std::string_view type, std::string_view key, const Value& value) {
    const std::string text = value.to_string();
    // The value is masked when its key is secret. For anything but a text the printed value is
    // tested too, since a secret name may occur within a list or an object.
    const bool is_secret = ValueRegistry::is_secret_key(key) || (!value.IsText() && ValueRegistry::is_secret_key(text));
    DebugManager::log_error(ConfigSegment::SYSTEM_LOG_ID, fmt::format("Unknown type of value {} : {}", type,
                                                                      is_secret ? ValueRegistry::SECRET_MASK : text));
}

// Takes only the name, so that the value does not get into the log.
void log_unconvertible(std::string_view member_name) {
    DebugManager::log_error(ConfigSegment::SYSTEM_LOG_ID,
                            fmt::format("Unable to convert the value of {}", member_name));
}

}  // namespace

void ConfigSegment::deserialize(const Engine::ValueMap& dict) {
    LayerFormat::read_text(dict, KEY_NAME, Name);
    LayerFormat::read_text(dict, KEY_PREREQ, PreReq);
    // Adds to `Contents` without clearing it first.
    parse_contents(dict.value_or(KEY_CONTENTS).Members());
}

void ConfigSegment::parse_contents(const Engine::ValueMap& contents) {
    for (const auto& [member_name, value] : contents) parse_member(member_name, value);
}

void ConfigSegment::parse_member(std::string_view member_name, const Value& value) {
    // Only the first colon separates: "string:a:b" has the prefix "string" and the key "a:b".
    const auto colon = member_name.find(':');
    if (colon == std::string_view::npos) return parse_bare_member(member_name, value);

    const auto prefix = member_name.substr(0, colon);
    const auto key = member_name.substr(colon + 1);
    const auto known = std::ranges::find(TYPE_PREFIXES, prefix, &TypePrefix::prefix);
    if (known == std::end(TYPE_PREFIXES)) {
        log_unknown_type(prefix, key, value);
        // An unknown prefix is reported, but the value is kept under the bare key: "foo:x" with 3
        // still stores x as the float 3.
        parse_bare_member(key, value);
    } else if (!known->store(Contents, key, value)) {
        log_unconvertible(member_name);
    }
}

void ConfigSegment::parse_bare_member(std::string_view key, const Value& value) {
    // `to_json` looks the name up by its hash, so it has to be registered.
    Contents.register_name(key);
    if (const auto number = value.as_number()) {
        // A bare number becomes a float even if it is whole, so "lives" with 3 is written back as
        // "float:lives". Large whole numbers lose digits: 16777217 is stored as 16777216. The
        // "int:" prefix avoids both.
        Contents.set_float(key, static_cast<float>(*number));
    } else if (const auto flag = value.as_bool()) {
        Contents.set_bool(key, *flag);
    } else if (const auto* text = value.as_text()) {
        Contents.set_string(key, *text);
    } else if (value.IsNull()) {
        log_unconvertible(key);
    } else {
        log_unknown_type(value.IsList() ? "array" : "object", key, value);
    }
}

std::string ConfigSegment::to_json(std::string_view section_indent, std::string_view line_indent,
                                   std::string_view line_end) const {
    const std::string indent = std::string(section_indent).append(line_indent);
    std::vector<std::string> members;
    for (const auto& elem : Contents.get_all_values()) {
        const std::string prefix = elem_to_type_prefix(*elem);
        // A value whose type has no row in `TYPE_PREFIXES` could not be read back with its type,
        // so it is left out.
        if (prefix.empty()) continue;
        const auto name = Engine::Json::quote(prefix + ":" + Contents.get_registered_name(elem->NameHash()));
        members.push_back(fmt::format("{}{}{}:{}", indent, line_indent, name, elem->to_json()));
    }

    std::vector lines = {fmt::format("{}{{", section_indent), indent + LayerFormat::text_member(KEY_NAME, Name),
                         indent + LayerFormat::text_member(KEY_PREREQ, PreReq),
                         fmt::format("{}\"{}\":{{", indent, KEY_CONTENTS)};
    if (!members.empty()) lines.push_back(Engine::join(members, fmt::format(",{}", line_end)));
    // Closes the contents and the segment on one line. No line end follows, because
    // `ConfigLayer::to_json` puts a comma directly behind each segment but the last.
    lines.push_back(fmt::format("{}}}{}}}", indent, section_indent));
    return Engine::join(lines, line_end);
}

// Returns an empty string for a type without a prefix; `to_json` relies on that to skip the value.
std::string ConfigSegment::elem_to_type_prefix(const ValueElem& elem) {
    const auto known = std::ranges::find(TYPE_PREFIXES, elem.Type(), &TypePrefix::type);
    return known == std::end(TYPE_PREFIXES) ? "" : std::string(known->prefix);
}

bool ConfigSegment::is_active(ValueRegistry& registry) const {
    // Written before `holds` evaluates the condition, so that the expression can see it. For a
    // plain condition the name of an earlier segment may remain in the registry.
    if (is_expression_driven()) registry.set_string(RemoteConfigDefaults::KEY_CURRENT_SEGMENT, Name);
    return LayerFormat::holds(PreReq, registry);
}

bool ConfigSegment::is_expression_driven() const {
    return LayerFormat::is_expression(PreReq);
}

}  // namespace Ostrik

#pragma once

#include <string>
#include <string_view>

#include "engine/core/data/value.h"

namespace Engine {

/// True when the text was JSON; else `value` is null and the rest says where it went wrong.
struct JsonResult {
    Value value;
    /// Names the line and column but quotes nothing, since the text may hold a secret.
    std::string error;
    /// Bytes from the start.
    std::size_t position = 0;

    explicit operator bool() const { return error.empty(); }
};

/// Strict JSON to and from Value. Any thread.
class Json {
public:
    static constexpr std::size_t MAX_DEPTH = 128;

    /// Spaced puts ", " between items; neither puts a blank after a colon.
    enum class Layout { Compact, Spaced };

    /// Members keep their order, and every number becomes a double.
    static JsonResult parse(std::string_view text);
    /// Null unless the text is an object, or an array.
    static std::shared_ptr<ValueMap> parse_map(std::string_view text) { return parse(text).value.as_map(); }
    static std::shared_ptr<ValueList> parse_list(std::string_view text) { return parse(text).value.as_list(); }

    /// Doubles are written in their shortest form, floats to 7 digits, NaN and infinities as null; enumeration
    /// members, dates (ISO 8601) and bytes (Base64) as strings. Throws ArgumentError beyond MAX_DEPTH.
    static std::string write(const Value& value, Layout layout = Layout::Compact);

    /// The text as a JSON string, with its quotes.
    static std::string quote(std::string_view text);
};

}  // namespace Engine

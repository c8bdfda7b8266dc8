/*
 * Turns a Value into JSON text and quotes strings for it. Json::write makes one JsonWriter per
 * call, which walks the value depth first and appends to a single string. Nested values go back
 * through write with a depth one higher, and that count is what stops a value that contains
 * itself. Text values and map keys both pass through Json::quote.
 */
#include <cmath>

#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

class JsonWriter {
public:
    explicit JsonWriter(Json::Layout layout) : m_separator(layout == Json::Layout::Spaced ? ", " : ",") {}

    std::string& Text() { return m_text; }

    void write(const Value& value, std::size_t depth) {
        // Lists and maps are shared, so one may hold itself.
        if (depth > Json::MAX_DEPTH) throw ArgumentError("The value is nested too deeply to write as JSON.");
        switch (value.Kind()) {
            case Value::Type::List: return write_list(value.Items(), depth);
            case Value::Type::Map: return write_map(value.Members(), depth);
            // What an object gives in its place may be another object, so this counts as a level
            // too, and an endless chain meets the depth limit.
            case Value::Type::Object: return write(value.as_object()->serialized(), depth + 1);
            default: m_text += scalar_text(value);
        }
    }

private:
    static std::string scalar_text(const Value& value) {
        // Kinds that are not numbers count as 0 here and pass on; NaN and the infinities, which
        // JSON cannot express, become null.
        if (value.IsNull() || !std::isfinite(value.as_number().value_or(0))) return "null";
        if (const auto flag = value.as_bool()) return *flag ? "true" : "false";
        if (const auto date = value.as_date()) return Json::quote(date->to_string("yyyy-MM-dd'T'HH:mm:ss.FFFFFFFK"));
        if (value.Kind() == Value::Type::Double) return shortest_text(*value.as_number());
        return value.IsNumber() ? value.to_string() : Json::quote(value.to_string());
    }

    void write_list(const ValueList& items, std::size_t depth) {
        m_text += '[';
        for (const Value& item : items) {
            // Compares addresses, not values, so a later item equal to the first still gets its
            // separator.
            if (&item != &items.front()) m_text += m_separator;
            write(item, depth + 1);
        }
        m_text += ']';
    }

    void write_map(const ValueMap& members, std::size_t depth) {
        m_text += '{';
        for (const auto& member : members) {
            if (&member != &*members.begin()) m_text += m_separator;
            m_text += Json::quote(member.first) + ':';
            write(member.second, depth + 1);
        }
        m_text += '}';
    }

    std::string_view m_separator;
    std::string m_text;
};

}  // namespace

std::string Json::write(const Value& value, Layout layout) {
    JsonWriter writer(layout);
    writer.write(value, 0);
    return std::move(writer.Text());
}

std::string Json::quote(std::string_view text) {
    // The two strings run in parallel: a line feed is at index 4 of the first, and index 4 of the
    // second is the letter n.
    constexpr std::u32string_view ESCAPED = U"\"\\\b\f\n\r\t";
    constexpr std::string_view ESCAPE_LETTERS = "\"\\bfnrt";
    std::string quoted = "\"";
    for (std::size_t at = 0; at < text.size();) {
        // Moves `at` past the character read; the loop has no other step.
        const char32_t character = next_character(text, at);
        if (const std::size_t escape = ESCAPED.find(character); escape != std::u32string_view::npos) {
            quoted += {'\\', ESCAPE_LETTERS[escape]};
        } else if (character < ' ') {
            quoted += fmt::format("\\u{:04x}", static_cast<int>(character));
        } else {
            append_character(quoted, character);
        }
    }
    return quoted + '"';
}

}  // namespace Engine

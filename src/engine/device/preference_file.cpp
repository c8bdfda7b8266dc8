/*
 * Turns preferences into text and back. Tabs part the cells and line breaks the lines, so both are
 * escaped in keys and strings on the way out and decoded only after splitting on the way in.
 * Damage never stops the reading: it sets a flag, and the caller decides what to do with the
 * entries that were sound.
 */
#include "engine/device/preference_file.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "engine/core/text/strings.h"
#include "engine/net/uri.h"

namespace Engine {
namespace {

constexpr std::string_view HEADING = "preferences 1";
constexpr std::string_view CLOSING = "end";

// The percent sign goes first; otherwise the "%09" made from a tab would itself turn into "%2509".
std::string escaped(std::string_view text) {
    return replace_all(replace_all(replace_all(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

template <class Number>
std::optional<PreferenceFile::Entry> parse_number(const std::string& text) {
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole cell: "12x", an empty cell and a value out of range are all
    // refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<PreferenceFile::Entry> parse_entry(const std::string& type, const std::string& value) {
    if (type == "int") return parse_number<int>(value);
    if (type == "float") return parse_number<float>(value);
    if (type == "string") return percent_decode(value);
    return std::nullopt;
}

}  // namespace

PreferenceFile PreferenceFile::parse(std::string_view text) {
    auto lines = split(text, '\n');
    // What follows the last line break was cut short, and may look sound.
    const bool is_cut = !lines.back().empty();
    lines.pop_back();

    PreferenceFile file;
    // The test for no lines guards the `front` and `back` after it.
    file.is_damaged = is_cut || lines.empty() || lines.front() != HEADING || lines.back() != CLOSING;
    for (const std::string& line : lines) {
        if (line == HEADING || line == CLOSING) continue;
        const auto cells = split(line, '\t');
        if (auto entry = cells.size() == 3 ? parse_entry(cells[0], cells[2]) : std::nullopt) {
            // A key that occurs twice keeps its later value.
            file.entries[percent_decode(cells[1])] = std::move(*entry);
        } else {
            file.is_damaged = true;
        }
    }
    return file;
}

std::string PreferenceFile::to_string() const {
    std::string text = fmt::format("{}\n", HEADING);
    for (const auto& [key, entry] : entries) {
        if (const int* whole = std::get_if<int>(&entry)) {
            text += fmt::format("int\t{}\t{}\n", escaped(key), *whole);
        } else if (const float* real = std::get_if<float>(&entry)) {
            // Written with as many digits as it takes to read the same float back.
            text += fmt::format("float\t{}\t{}\n", escaped(key), *real);
        } else {
            text += fmt::format("string\t{}\t{}\n", escaped(key), escaped(std::get<std::string>(entry)));
        }
    }
    return fmt::format("{}{}\n", text, CLOSING);
}

}  // namespace Engine

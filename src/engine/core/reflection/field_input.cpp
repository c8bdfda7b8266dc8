/*
 * Wraps an attribute or an element as one input and splits it into entries that keep a place for
 * error messages. The base context refuses links and finds no colours, so reading those takes a
 * derived one.
 */
#include "engine/core/reflection/field_input.h"

#include <fmt/format.h>

namespace Engine {

FieldInput FieldInput::of(const Markup::Attribute& attribute, BindContext& context) {
    return {attribute.value, nullptr, attribute.place, context};
}

FieldInput FieldInput::of(const Markup& element, BindContext& context) {
    return {element.text, &element, element.place, context};
}

std::vector<FieldInput> FieldInput::items() const {
    std::vector<FieldInput> found;
    if (element && !element->children.empty()) {
        for (const Markup& child : element->children) found.push_back(of(child, context));
        return found;
    }

    constexpr std::string_view BLANKS = " \t\r\n";
    // A semicolon anywhere makes commas part of the entries: "1,2;3,4" gives "1,2" and "3,4",
    // which can each be split again.
    const char separator = text.find(';') == text.npos ? ',' : ';';
    // Stops once only blanks remain, so "a,b," gives two entries, while "a,,b" keeps an empty one
    // in the middle.
    for (auto rest = text; rest.find_first_not_of(BLANKS) != rest.npos;) {
        const auto end = std::min(rest.find(separator), rest.size());
        auto entry = rest.substr(0, end);
        entry.remove_prefix(std::min(entry.find_first_not_of(BLANKS), entry.size()));
        found.push_back(with_text(entry.substr(0, entry.find_last_not_of(BLANKS) + 1)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return found;
}

void FieldInput::fail(std::string_view message) const {
    throw ContentError(place, message);
}

void BindContext::link(const FieldInput& input, std::string wanted, Taker) {
    input.fail(fmt::format("'{}': a {} cannot be referred to from here", input.text, wanted));
}

std::optional<Color> BindContext::find_color(std::string_view) const {
    return std::nullopt;
}

}  // namespace Engine

/*
 * Turns the text or element of a `FieldInput` into values, and reports what does not fit through
 * `fail`, which throws with the input's place. Numbers share one strict parser, and vectors and
 * rectangles are built from lists of them. Records go on to `Instance::read` once they are known
 * to be elements.
 */
#include "engine/core/reflection/field_reader.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

template <class Number>
void read_number(Number& value, const FieldInput& input, std::string_view kind) {
    const char* end = input.text.data() + input.text.size();
    const auto result = std::from_chars(input.text.data(), end, value);
    // `from_chars` stops at the first character it cannot use, so the end check is what rejects
    // "12px". It also parses "nan", which the last test turns away.
    if (result.ec != std::errc() || result.ptr != end || std::isnan(value)) {
        input.fail(fmt::format("'{}' is no {}", input.text, kind));
    }
}

std::vector<float> read_floats(const FieldInput& input, std::size_t least, std::size_t most) {
    std::vector<float> numbers;
    // Goes through the vector reader, so `FieldInput::items` splits the text and drops blanks
    // around the numbers.
    read_value(numbers, input);
    if (numbers.size() < least || numbers.size() > most) {
        input.fail(fmt::format("'{}' should be {} numbers", input.text, most));
    }
    return numbers;
}

}  // namespace

void read_value(bool& value, const FieldInput& input) {
    if (input.text != "true" && input.text != "false") input.fail(fmt::format("'{}' is not true or false", input.text));
    value = input.text == "true";
}

void read_value(std::int64_t& value, const FieldInput& input) {
    read_number(value, input, "whole number");
}

void read_value(double& value, const FieldInput& input) {
    read_number(value, input, "number");
}

void read_value(float& value, const FieldInput& input) {
    read_number(value, input, "number");
}

void read_value(std::string& value, const FieldInput& input) {
    value = input.text;
}

void read_value(Vec2& value, const FieldInput& input) {
    const auto numbers = read_floats(input, 1, 2);
    // With one number, front and back are the same, so "3" gives (3, 3).
    value = {numbers.front(), numbers.back()};
}

void read_value(Vec3& value, const FieldInput& input) {
    const auto numbers = read_floats(input, 2, 3);
    value = {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : value.z};
}

void read_value(Rect& value, const FieldInput& input) {
    const auto numbers = read_floats(input, 4, 4);
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void read_value(Color& value, const FieldInput& input) {
    const auto slash = input.text.find('/');
    const auto name = input.text.substr(0, slash);
    // Hex comes first, so a palette name that also parses as hex is never looked up.
    auto color = Color::from_hex(name);
    if (!color) color = input.context.find_color(name);
    if (!color) input.fail(fmt::format("'{}' is no colour", name));

    value = *color;
    // Done last, since it replaces the alpha that the colour brought rather than scaling it.
    if (slash != input.text.npos) read_value(value.a, input.with_text(input.text.substr(slash + 1)));
}

int read_enum(const EnumTable& table, const std::type_info& type, const FieldInput& input) {
    const auto value = table.value_of(input.text);
    if (!value) input.fail(fmt::format("{} has no member '{}'", short_type_name(type), input.text));
    return *value;
}

void read_record(Instance record, const FieldInput& input) {
    if (!input.element) input.fail(fmt::format("a {} is written as an element", record.type->Name()));
    record.read(*input.element, input.context);
}

const Type& choose_class(const Type& base, const FieldInput& input) {
    const Type* named = input.element ? Types::find(input.element->tag) : nullptr;
    // A tag may name no known class, or an unrelated one; both fall back to `base`, which then
    // must not be abstract.
    const Type& type = named && named->is_a(base) ? *named : base;
    if (type.IsAbstract()) {
        input.fail(fmt::format("'{}' is no kind of {}", input.element ? input.element->tag : input.text, base.Name()));
    }
    return type;
}

std::vector<FieldInput> exact_items(const FieldInput& input, std::size_t count) {
    auto items = input.items();
    // Checked before a caller indexes the list: "1,2" for an array of three fails with "3 entries
    // are needed, not 2".
    if (items.size() != count) input.fail(fmt::format("{} entries are needed, not {}", count, items.size()));
    return items;
}

}  // namespace Engine

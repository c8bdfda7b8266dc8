/*
 * Expands composite formats by copying plain characters and replacing each braced item with its
 * printed argument. The scan in format_arguments finds the items, and print_item splits one into
 * index, width and pattern, then pads the result. An item that cannot be read ends the whole call
 * with a FormatError.
 */
#include "engine/core/text/format.h"

#include "engine/core/error.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

constexpr int WIDEST_FIELD = 10000;

/// `item` is "index,width:pattern"; nothing when it is malformed or names no argument.
std::optional<std::string> print_item(std::string_view item, std::span<const FormatArgument> arguments,
                                      const Culture& culture) {
    const std::string_view head = item.substr(0, item.find(':'));
    // The min keeps substr within range when there is no colon. The comma is then sought in the
    // head alone, so the one in "{0:#,##0}" is not taken for a width.
    const std::string_view pattern = item.substr(std::min(head.size() + 1, item.size()));
    const std::size_t comma = head.find(',');
    const auto index = parse_int(head.substr(0, comma));
    const auto width = comma == std::string_view::npos ? 0 : parse_int(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width > WIDEST_FIELD || *width < -WIDEST_FIELD) return std::nullopt;

    std::string printed = arguments[*index].print(pattern, culture);
    if (*width == 0) return printed;
    // A positive width aligns to the right, a negative one to the left; longer text is kept whole.
    return *width > 0 ? pad_left(printed, *width) : pad_right(printed, -*width);
}

}  // namespace

std::string format_arguments(const Culture& culture, std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character != '{' && character != '}') {
            // Doubled braces are tested before items, so "{{" prints one brace and opens nothing.
            result += character;
        } else if (at + 1 < text.size() && text[at + 1] == character) {
            result += text[++at];
        } else {
            // An item ends at the first closing brace, so its pattern cannot contain one.
            const std::size_t close = text.find('}', at);
            const bool is_item = character == '{' && close != std::string_view::npos;
            const auto item =
                is_item ? print_item(text.substr(at + 1, close - at - 1), arguments, culture) : std::nullopt;
            if (!item) {
                throw FormatError(
                    fmt::format("Bad item at {} of \"{}\", given {} arguments.", at, text, arguments.size()));
            }
            result += *item;
            at = close;
        }
    }
    return result;
}

}  // namespace Engine

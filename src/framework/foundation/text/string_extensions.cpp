/*
 * Searches, checks, cuts and marks up UTF-8 text. Where a position or length matters, the text is
 * converted to UTF-16 and worked on there, so callers count units and not bytes. Edited units are
 * converted back before they are returned. Changing the case of a character ends in the same range
 * replacement that callers can use directly, and both colour markups share one conversion to hex
 * digits.
 */
#include "framework/foundation/text/string_extensions.h"

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/numbers.h"
#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"

namespace Ostrik {

using Engine::to_utf16;
using Engine::to_utf8;

bool StringExtensions::contains(MaybeText source, MaybeText string_to_compare, StringComparison comparison) {
    // A missing text is not the same as an empty one here: it neither contains anything nor is
    // contained, even when both are missing.
    if (!source || !string_to_compare) return false;
    return comparison == StringComparison::Ordinal ? Engine::contains(*source, *string_to_compare)
                                                   : Engine::contains_ignore_case(*source, *string_to_compare);
}

bool StringExtensions::is_null_or_white_space(MaybeText value) {
    return !value || Engine::is_blank(*value);
}

bool StringExtensions::is_email_address_format_valid(MaybeText value) {
    if (!value) return false;
    // The address goes into mail headers, where a line break would start a header of the sender's choosing.
    const auto is_blank_or_control = [](char16_t unit) { return unit <= u' ' || (unit >= 0x7F && unit <= 0x9F); };
    if (std::ranges::any_of(to_utf16(*value), is_blank_or_control)) return false;
    // The placeholder has an "@" and a ".", so it would pass the test below.
    if (Engine::equals_ignore_case(*value, GENERIC_EMAIL_FORMAT)) return false;
    return Engine::contains(*value, ".") && Engine::contains(*value, "@");
}

std::string StringExtensions::replace(std::string_view source, int index, int length, MaybeText replacement) {
    std::u16string units = to_utf16(source);
    // The sum is taken in 64 bits, as an index and a length near the int limit would overflow
    // before the comparison. An index equal to the size is allowed with length 0 and appends.
    if (index < 0 || length < 0 || std::int64_t{index} + length > std::ssize(units)) {
        throw Engine::RangeError(
            fmt::format("{} units from {} are not within a text of {}.", length, index, units.size()));
    }
    // A missing replacement deletes the range. Replacing 2 units from index 1 of "abcd" by "X"
    // gives "aXd".
    return to_utf8(units.replace(index, length, to_utf16(replacement.value_or(""))));
}

std::string StringExtensions::truncate(std::string_view value, int max_length) {
    // This comes before the check of the limit, so an empty text accepts even a negative one.
    if (value.empty()) return {};
    if (max_length < 0) throw Engine::RangeError(fmt::format("A text cannot be cut to {} units.", max_length));
    std::u16string units = to_utf16(value);
    if (std::ssize(units) <= max_length) return std::string(value);
    // The text is longer than the limit here, so this unit exists. If the first unit cut is a low
    // surrogate, its high half would be left alone at the end, so that goes too: a letter and an
    // emoji take 3 units, and a limit of 2 leaves only the letter.
    const bool would_split_a_pair = (units[max_length] & 0xFC00) == 0xDC00;
    units.resize(max_length - would_split_a_pair);
    return to_utf8(units);
}

std::vector<std::string> StringExtensions::split_lines(MaybeText value, bool remove_empty_lines) {
    auto lines = Engine::split_lines(value.value_or(""));
    if (remove_empty_lines) std::erase_if(lines, Engine::is_blank);
    return lines;
}

std::string StringExtensions::change_case(std::string_view value, int index, bool to_upper) {
    constexpr std::string_view INVALID_INDEX = "StringExtensions: change_case: invalid index passed: ";
    const std::u16string units = to_utf16(value);
    if (index < 0) {
        Engine::Console::error(fmt::format("{}{}", INVALID_INDEX, index));
    } else if (index < std::ssize(units)) {
        const std::string character = to_utf8(units.substr(index, 1));
        const std::string changed = to_upper ? Engine::to_upper(character) : Engine::to_lower(character);
        // The changed text may differ in length from the one unit it replaces.
        if (changed != character) return replace(value, index, 1, changed);
    } else if (!value.empty()) {
        // Reached only when there is some text; an empty one comes back without a log for index 0
        // and above.
        Engine::Console::error(fmt::format("{}{} for string: {}", INVALID_INDEX, index, value));
    }
    return std::string(value);
}

std::string StringExtensions::add_color_kit_markup(MaybeText value, const Engine::Color& color) {
    return Engine::format(COLOR_MARKUP_KIT_FORMAT, to_rgb_text(color), value);
}

std::string StringExtensions::add_color_html_markup(MaybeText value, const Engine::Color& color) {
    return Engine::format(COLOR_MARKUP_HTML_FORMAT, to_rgb_text(color), value);
}

std::string StringExtensions::add_bold_html_markup(MaybeText value) {
    return Engine::format(BOLD_MARKUP_HTML_FORMAT, value);
}

std::string StringExtensions::to_rgb_text(const Engine::Color& color) {
    // Clamping keeps each channel within two digits, as 2.0 would otherwise give 510, or "1FE".
    // The channels 1, 0.2 and 0 become 255, 51 and 0, so the text is "FF3300".
    const auto byte = [](float channel) { return Engine::round_to_int(Engine::clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

std::string StringExtensions::escape_percent_signs_for_ios(std::string_view value) {
    // "50%" becomes "50%%", which a printf-style format shows as "50%" again.
    return Engine::replace_all(value, "%", "%%");
}

int StringExtensions::get_nth_index(MaybeText base_string, char16_t base_target, int instance_count, bool ignore_case) {
    if (instance_count <= 0 || !base_string) return -1;
    const std::u16string units = to_utf16(ignore_case ? Engine::to_lower(*base_string) : *base_string);
    // The target is lowered like the text, or a capital one would find nothing.
    if (ignore_case) base_target = to_utf16(Engine::to_lower(to_utf8({&base_target, 1}))).front();
    for (int index = 0; index < std::ssize(units); ++index) {
        // The count drops only on a match, because && skips the decrement otherwise. For the
        // second 'a' in "banana" it falls to 1 at index 1 and to 0 at index 3, which is returned.
        if (units[index] == base_target && --instance_count == 0) return index;
    }
    return -1;
}

}  // namespace Ostrik

#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace Ostrik {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

/// Text helpers. Indexes and lengths count UTF-16 units.
class StringExtensions {
public:
    using MaybeText = std::optional<std::string_view>;

    static constexpr std::string_view COLOR_MARKUP_KIT_FORMAT = "[{0}]{1}";
    static constexpr std::string_view COLOR_MARKUP_HTML_FORMAT = "<color=#{0}>{1}</color>";
    static constexpr std::string_view BOLD_MARKUP_HTML_FORMAT = "<b>{0}</b>";
    /// What the feedback form's empty address field shows; never a valid address.
    static constexpr std::string_view GENERIC_EMAIL_FORMAT = "you@example.com";

    static bool contains(MaybeText source, MaybeText string_to_compare, StringComparison comparison);
    static bool is_null_or_white_space(MaybeText value);
    /// Only a rough test: an "@", a ".", and no blank or control character.
    static bool is_email_address_format_valid(MaybeText value);

    /// Both throw RangeError for a negative or overlong range, and leave a missing text missing.
    static std::string replace(std::string_view source, int index, int length, MaybeText replacement);
    static std::string truncate(std::string_view value, int max_length);
    template <std::same_as<std::string> Text>
    static std::optional<Text> replace(const std::optional<Text>& source, int index, int length,
                                       MaybeText replacement) {
        return source ? replace(*source, index, length, replacement) : source;
    }
    template <std::same_as<std::string> Text>
    static std::optional<Text> truncate(const std::optional<Text>& value, int max_length) {
        return value ? truncate(*value, max_length) : value;
    }

    static std::vector<std::string> split_lines(MaybeText value, bool remove_empty_lines = false);
    /// An index outside the text is logged and changes nothing.
    static std::string change_case(std::string_view value, int index, bool to_upper);

    static std::string add_color_kit_markup(MaybeText value, const Engine::Color& color);
    static std::string add_color_html_markup(MaybeText value, const Engine::Color& color);
    static std::string add_bold_html_markup(MaybeText value);
    /// "RRGGBB".
    static std::string to_rgb_text(const Engine::Color& color);

    static std::string escape_percent_signs_for_ios(std::string_view value);

    /// Occurrences count from 1; -1 when there are too few.
    static int get_nth_index(MaybeText base_string, char16_t base_target, int instance_count, bool ignore_case = false);
};

}  // namespace Ostrik

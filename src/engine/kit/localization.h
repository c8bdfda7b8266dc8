#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/text/format.h"

namespace Engine {

/// The table of texts: a row for each key, a column for each language. It loads itself on first use.
///
/// A row that begins with KEY names the languages of the rows below it. An empty cell reads as that of the first
/// language of the same name after a leading "[tag]", or else as that of the first language.
class Localization {
public:
    /// Gives the CSV text of the table at a path, or nothing.
    using LoadFunction = Delegate<std::optional<std::string>(const std::string&)>;

    /// The key itself when the table lacks it.
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);

    /// A text whose pattern is broken, as one from a downloaded table may be, is logged and shown with its bad items
    /// as they stand.
    template <class... Arguments>
    static std::string Format(std::string_view key, const Arguments&... arguments) {
        if constexpr (sizeof...(arguments) == 0) {
            return Get(key);
        } else {
            const std::array<FormatArgument, sizeof...(Arguments)> erased{FormatArgument(arguments)...};
            return format_text(key, erased);
        }
    }
    static std::string Format(std::string_view key, const std::vector<std::string>& arguments);
    /// Fills a pattern that was read from the table earlier, as leniently as `Format`: a broken one is logged once
    /// and shown with its good items filled.
    template <class... Arguments>
    static std::string fill(std::string_view pattern, const Arguments&... arguments) {
        const std::array<FormatArgument, sizeof...(Arguments)> erased{FormatArgument(arguments)...};
        return fill_pattern(pattern, erased);
    }

    static const std::vector<std::string>& KnownLanguages();
    /// The first known one until another is chosen.
    static std::string Language();
    /// Sends `OnLocalize` to every active object, and raises the event.
    static void set_language(const std::string& language);

    /// Every CSV file directly in text/ as one table. A key that two rows give is logged with file and line.
    static std::optional<std::string> built_in_table();

    static void set_load_function(LoadFunction load);
    /// Replaces the table with what the load function gives; without one, with the built-in table.
    static bool reload();
    /// Adds to the table and overrides what it has. False, with an error logged, when the text is no table.
    static bool merge(std::string_view csv, const std::string& file_name = "table");

    static inline Event<> on_localize_event;

private:
    static std::string format_text(std::string_view key, std::span<const FormatArgument> arguments);
    /// The log names the key, or the pattern itself without one.
    static std::string fill_pattern(std::string_view pattern, std::span<const FormatArgument> arguments,
                                    std::string_view key = {});
};

}  // namespace Engine

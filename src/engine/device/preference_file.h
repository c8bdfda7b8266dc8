#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// The preferences as text: a heading, one "type key value" line for each, and a closing line that shows it is whole.
struct PreferenceFile {
    /// In the order of `PreferenceType`.
    using Entry = std::variant<int, float, std::string>;

    /// Takes every entry that is sound.
    static PreferenceFile parse(std::string_view text);
    std::string to_string() const;

    std::map<std::string, Entry, std::less<>> entries;
    bool is_damaged = false;
};

}  // namespace Engine

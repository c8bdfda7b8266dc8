#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrik {

/// Replaces tags such as "${name}" by the texts set for their names.
class TagExpander {
public:
    /// An empty key is ignored. A missing value removes the tag, as an empty one does.
    void set_replacement(std::string_view key, std::optional<std::string> value);
    /// Empty for a key that was never set.
    std::optional<std::string> get_replacement(std::string_view key) const;

    /// Unknown tags stay.
    std::string expand(std::string_view to_expand) const;

private:
    std::map<std::string, std::optional<std::string>, std::less<>> m_name_translate;
};

}  // namespace Ostrik

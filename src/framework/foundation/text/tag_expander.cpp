/*
 * Looks up each closed tag of the input by name and replaces it throughout a working copy.
 */
#include "framework/foundation/text/tag_expander.h"

#include "engine/core/text/strings.h"

namespace Ostrik {

void TagExpander::set_replacement(std::string_view key, std::optional<std::string> value) {
    if (!key.empty()) m_name_translate[std::string(key)] = std::move(value);
}

std::optional<std::string> TagExpander::get_replacement(std::string_view key) const {
    const auto entry = m_name_translate.find(key);
    // A key set without a value gives nullopt, unlike one never set, which gives an empty string.
    return entry == m_name_translate.end() ? std::string() : entry->second;
}

std::string TagExpander::expand(std::string_view to_expand) const {
    std::string expanded(to_expand);
    // The scan walks the input and not the growing result, so replacements that contain tags
    // cannot keep it running.
    for (std::size_t open = to_expand.find("${"); open != std::string_view::npos;) {
        const std::size_t close = to_expand.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view tag = to_expand.substr(open, close + 1 - open);
        // Drops "${" and "}": "${name}" has 7 characters, so 4 are taken from index 2.
        const auto entry = m_name_translate.find(tag.substr(2, tag.size() - 3));
        if (entry != m_name_translate.end()) expanded = Engine::replace_all(expanded, tag, entry->second.value_or(""));
        open = to_expand.find("${", close);
    }
    return expanded;
}

}  // namespace Ostrik

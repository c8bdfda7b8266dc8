/*
 * Keeps one copy of each distinct text in a set whose elements never move, so equal texts share a
 * pointer and the empty text stays null.
 */
#include "engine/core/text/symbol.h"

#include <unordered_set>

#include "engine/core/data/ordered_map.h"

namespace Engine {

Symbol::Symbol(std::string_view text) {
    static std::unordered_set<std::string, KeyHash<std::string>, std::equal_to<>> s_texts;
    if (text.empty()) return;
    const auto known = s_texts.find(text);
    m_text = known != s_texts.end() ? &*known : &*s_texts.emplace(text).first;
}

}  // namespace Engine

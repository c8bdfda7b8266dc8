/*
 * Turns the compiler's type names into dotted names and caches them, so each type is demangled
 * once.
 */
#include "engine/core/type_name.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <cxxabi.h>

namespace Engine {
namespace {

void replace_every(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string demangle(const char* symbol) {
    // The library allocates the result with malloc, so it must be released with free; null means
    // the symbol could not be demangled.
    const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return text ? text.get() : symbol;
}

const std::string& type_name(std::type_index type) {
    static std::mutex s_mutex;
    static std::unordered_map<std::type_index, std::string> s_names;

    const std::scoped_lock lock(s_mutex);
    auto [entry, is_new] = s_names.try_emplace(type);
    // Entries are never erased and the map does not move its nodes when it grows, so the returned
    // reference stays valid after the lock is released.
    std::string& name = entry->second;
    if (is_new) {
        name = demangle(type.name());
        replace_every(name, "(anonymous namespace)::", "");
        replace_every(name, GAME_NAMESPACE "::", "");
        // This comes last, since the two removals above look for "::".
        replace_every(name, "::", ".");
    }
    return name;
}

std::string_view short_type_name(std::type_index type) {
    const std::string_view name = type_name(type);
    // The search starts at '<' so that dots in template arguments do not count:
    // "Engine.List<Engine.Item>" gives "List<Engine.Item>".
    const auto dot = name.rfind('.', name.find('<'));
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace Engine

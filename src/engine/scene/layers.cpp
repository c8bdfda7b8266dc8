/*
 * Numbers layers by the place of their names in one list, which only grows, so a number once given
 * keeps its name.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <vector>

#include "engine/core/error.h"

namespace Engine {
namespace {

constexpr int LAYER_COUNT_MAX = 32;

std::vector<std::string>& names() {
    static std::vector<std::string> s_names = {"Default", "UI", "IgnoreRaycast"};
    return s_names;
}

}  // namespace

int Layers::declare(std::string_view name) {
    if (find(name) < 0) {
        // Only a new name can fail here: with 32 declared, a known one still gets its number.
        if (std::ssize(names()) == LAYER_COUNT_MAX) throw ArgumentError("there are too many layers");
        names().emplace_back(name);
    }
    return find(name);
}

int Layers::find(std::string_view name) {
    const auto found = std::ranges::find(names(), name);
    // "UI" gives 1, an unknown name -1.
    return found == names().end() ? -1 : static_cast<int>(found - names().begin());
}

std::string Layers::name_of(int layer) {
    return layer >= 0 && layer < std::ssize(names()) ? names()[layer] : "";
}

}  // namespace Engine

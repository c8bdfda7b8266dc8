#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The names of the up to 32 layers by which cameras choose what they see.
class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 1;
    /// Drawn like any other, but passed by the framework's touch rays.
    static constexpr int IGNORE_RAYCAST = 2;

    /// Adds a layer, unless it exists, and gives its number.
    static int declare(std::string_view name);

    /// -1 when there is no such layer.
    static int find(std::string_view name);

    /// Empty when there is no such layer.
    static std::string name_of(int layer);
};

}  // namespace Engine

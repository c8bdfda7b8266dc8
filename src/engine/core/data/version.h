#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Two to four dotted numbers, compared one by one: 1.3 < 1.28, and 1.2 < 1.2.0. A number that is left out is -1.
struct Version {
    int major = 0, minor = 0, build = -1, revision = -1;

    static std::optional<Version> parse(std::string_view text);
    std::string to_string() const;

    auto operator<=>(const Version&) const = default;
};

}  // namespace Engine

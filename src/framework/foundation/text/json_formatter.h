#pragma once

#include <string>
#include <string_view>

namespace Ostrik {

/// Lays JSON out for people to read. It does not check the text.
class JSONFormatter {
public:
    static std::string format(std::string_view json, std::string_view indentation = "    ");
    static std::string repeat(std::string_view str, int count);
};

}  // namespace Ostrik

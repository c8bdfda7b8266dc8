#pragma once

#include <cstdint>
#include <string_view>

namespace Ostrik {

/// The name hash of registry keys, and the packing of type tags.
class Hash {
public:
    static constexpr int L_SHIFT = 5;
    static constexpr int R_SHIFT = 27;

    /// Over the text's UTF-16 units. A precalculated hash other than 0 is returned as it is.
    static std::uint32_t H(std::string_view text, std::uint32_t precalculated_hash = 0);

    /// The first of the four characters lands in the lowest byte.
    static constexpr std::uint32_t FourCC(std::u16string_view text) {
        return text.at(0) + text.at(1) * 0x100u + text.at(2) * 0x10000u + text.at(3) * 0x1000000u;
    }
};

}  // namespace Ostrik

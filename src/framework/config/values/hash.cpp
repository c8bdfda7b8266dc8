/*
 * Computes the 32-bit name hash of registry keys.
 */
#include "framework/config/values/hash.h"

#include "engine/core/text/strings.h"

namespace Ostrik {

std::uint32_t Hash::H(std::string_view text, std::uint32_t precalculated_hash) {
    if (precalculated_hash != 0) return precalculated_hash;

    std::uint32_t hash = 0;
    // Rotating before each XOR makes order count: "AB" gives 65, then 2080 ^ 66 = 2146.
    for (const char16_t unit : Engine::to_utf16(text)) hash = unit ^ (hash << L_SHIFT | hash >> R_SHIFT);
    return hash;
}

}  // namespace Ostrik

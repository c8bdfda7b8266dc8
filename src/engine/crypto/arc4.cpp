/*
 * Shuffles a table of 256 bytes by the key, then XORs the data with bytes drawn from it, so a
 * second call with the same key restores the data.
 */
#include "engine/crypto/arc4.h"

#include <array>
#include <numeric>
#include <utility>

#include "engine/core/error.h"

namespace Engine::Crypto {

void arc4(std::string_view key, std::span<std::uint8_t> data) {
    if (key.empty()) throw ArgumentError("ARC4 needs a key");

    std::array<std::uint8_t, 256> state;
    std::iota(state.begin(), state.end(), 0);
    std::uint8_t j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        j += state[i] + static_cast<std::uint8_t>(key[i % key.size()]);
        std::swap(state[i], state[j]);
    }

    std::uint8_t i = 0;
    j = 0;
    for (std::uint8_t& byte : data) {
        j += state[++i];
        std::swap(state[i], state[j]);
        // The sum can reach 510; the cast wraps it back into the table.
        byte ^= state[static_cast<std::uint8_t>(state[i] + state[j])];
    }
}

}  // namespace Engine::Crypto

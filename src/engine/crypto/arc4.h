#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine::Crypto {

/// Enciphers or deciphers `data` in place with the bytes of `key`; throws `ArgumentError` for an empty key.
/// A weak cipher: only for the formats that are defined with it.
void arc4(std::string_view key, std::span<std::uint8_t> data);

}  // namespace Engine::Crypto

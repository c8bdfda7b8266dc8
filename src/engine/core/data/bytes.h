#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view as_text(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes to_bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Two lower-case digits to a byte.
std::string to_hex(ByteView bytes);
std::optional<Bytes> from_hex(std::string_view text);

std::string to_base64(ByteView bytes);
/// White space is skipped; the padding must be whole.
std::optional<Bytes> from_base64(std::string_view text);

/// From the system's entropy, whatever the game's random seed. Fit for keys.
Bytes secure_random_bytes(std::size_t count);

/// A version 4 GUID such as "3f2b8c1e-9d4a-4f60-b7e2-5a0c9e81d3f4".
std::string new_guid();

}  // namespace Engine

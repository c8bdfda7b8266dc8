#pragma once

#include <optional>

#include "engine/core/data/bytes.h"

namespace Engine::Crypto {

inline constexpr size_t AES_BLOCK_BYTES = 16;

/// CBC with PKCS#7 padding. Throws `ArgumentError` unless the key has 16, 24 or 32 bytes and the IV 16.
Bytes aes_cbc_encrypt(ByteView key, ByteView iv, ByteView plain);

/// Nothing when a size or the padding is wrong. One wrong key in about 256 passes that test and gives garbage, so
/// check a signature first.
std::optional<Bytes> aes_cbc_decrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace Engine::Crypto

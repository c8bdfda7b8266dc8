#pragma once

#include "engine/core/data/bytes.h"

namespace Engine::Crypto {

/// Broken as a defence: only for the formats that are defined with it.
Bytes md5(ByteView data);
Bytes sha256(ByteView data);
Bytes hmac_sha256(ByteView key, ByteView data);
/// A key stretched from a password, for storing the password's check rather than the password.
Bytes pbkdf2_sha256(ByteView password, ByteView salt, int iterations, int length = 32);

/// Compares secrets in a time that tells nothing of where they differ.
bool equal_in_constant_time(ByteView left, ByteView right);

}  // namespace Engine::Crypto

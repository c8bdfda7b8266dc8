#pragma once

#include "engine/data/bytes.h"

namespace Engine::Crypto {

/// Broken as a defence: only for the formats that are defined with it.
Bytes md5(ByteSpan data);
Bytes sha256(ByteSpan data);
Bytes hmac_sha256(ByteSpan key, ByteSpan data);

/// Compares secrets in a time that tells nothing of where they differ.
bool equal_in_constant_time(ByteSpan left, ByteSpan right);

}  // namespace Engine::Crypto

#pragma once

#include "engine/core/data/bytes.h"

namespace Ostrik {

/// The session HMAC key, random from start until a stored one is loaded, and HMAC-SHA256.
class MessageAuth {
public:
    static constexpr std::size_t BLOCK_SIZE = 64;
    static constexpr std::size_t OUTPUT_SIZE = 32;

    static const Engine::Bytes& SigningKey();
    static void set_signing_key(Engine::Bytes key) { signing_key() = std::move(key); }

    static Engine::Bytes hmac_sha256(Engine::ByteView data, Engine::ByteView key);
    /// Only the hash form is used; the other gives the data followed by its hash.
    static Engine::Bytes sign(Engine::ByteView data, Engine::ByteView key, bool return_hash_only);

    /// Self-tests; each mismatch is logged as an error.
    static bool verify_hmac();
    static bool verify_hmac_rfc_4231();

private:
    static Engine::Bytes& signing_key();
};

}  // namespace Ostrik

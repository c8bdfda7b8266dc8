/*
 * Keeps the session's signing key and computes HMAC-SHA256 with whatever key the caller passes.
 * sign and both self-tests go through hmac_sha256, so the tests check the same path that signing
 * takes. The stored key is not used unless the caller hands it in.
 */
#include "framework/services/server/message_auth.h"

#include "engine/crypto/hash.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

struct HmacCase {
    Bytes key;
    Bytes data;
    std::string_view expected;
    std::string_view failure;
};

Bytes repeated(std::uint8_t byte, std::size_t count) {
    return Bytes(count, byte);
}

}  // namespace

// The key is drawn at the first call, 64 random bytes, even when that call comes from
// set_signing_key, which then overwrites it.
Bytes& MessageAuth::signing_key() {
    static Bytes s_hmac_key = secure_random_bytes(BLOCK_SIZE);
    return s_hmac_key;
}

const Bytes& MessageAuth::SigningKey() {
    return signing_key();
}

// Takes data before key, while the engine's function takes key before data; both are byte views
// here, so a swap would still compile.
Bytes MessageAuth::hmac_sha256(ByteView data, ByteView key) {
    // Only warns: a key of 64 bytes passes in silence, one of 65 is logged and still used.
    if (key.size() > BLOCK_SIZE) {
        DebugManager::log_warning("Default", fmt::format("MessageAuth: hmac_sha256: key is longer than blocksize! key "
                                                         "{} block size {}",
                                                         key.size(), BLOCK_SIZE));
    }
    return Crypto::hmac_sha256(key, data);
}

Bytes MessageAuth::sign(ByteView data, ByteView key, bool return_hash_only) {
    Bytes hash = hmac_sha256(data, key);
    if (return_hash_only) return hash;
    // Ten bytes of data give 42: the data, then the 32-byte hash.
    Bytes signed_data(data.begin(), data.end());
    signed_data.insert(signed_data.end(), hash.begin(), hash.end());
    return signed_data;
}

bool MessageAuth::verify_hmac() {
    const Bytes key = to_bytes("key");
    const Bytes digest = hmac_sha256(as_bytes("The quick brown fox jumps over the lazy dog"), key);
    bool passed = to_hex(digest) == "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8";
    if (!passed) DebugManager::log_error("Default", "verify_hmac failed on precalculated hashes");
    // The key is 65 bytes, one over the block size, so each run also logs the warning from
    // hmac_sha256. Only the length of the result is checked.
    if (hmac_sha256(as_bytes("x"), repeated(0x61, BLOCK_SIZE + 1)).size() != OUTPUT_SIZE) {
        DebugManager::log_error("Default", "verify_hmac failed on key size");
        passed = false;
    }
    return passed;
}

bool MessageAuth::verify_hmac_rfc_4231() {
    const HmacCase cases[] = {
        {repeated(0x0b, 20), to_bytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",
         "verify_hmac_rfc_4231 failed on test 1"},
        {to_bytes("Jefe"), to_bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843", "verify_hmac_rfc_4231 failed on test 2"},
        {repeated(0xaa, 20), repeated(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe",
         "verify_hmac_rfc_4231 failed on test 3"},
        {*from_hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeated(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b", "verify_hmac_rfc_4231 failed on test 4"},
    };
    bool passed = true;
    for (const HmacCase& test : cases) {
        // Carries on after a mismatch so that the log names each failing case.
        if (to_hex(hmac_sha256(test.data, test.key)) == test.expected) continue;
        DebugManager::log_error("Default", test.failure);
        passed = false;
    }
    return passed;
}

}  // namespace Ostrik

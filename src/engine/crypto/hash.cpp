/*
 * Wraps the library's digests, keyed signature and password stretching so that each returns its
 * bytes and a failure throws through require.
 */
#include "engine/crypto/hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/crypto/openssl_support.h"

namespace Engine::Crypto {
namespace {

Bytes digest(const EVP_MD* kind, ByteView data) {
    // The kind of digest sets the size: 16 bytes for MD5, 32 for SHA-256.
    Bytes result(EVP_MD_get_size(kind));
    require(EVP_Digest(data.data(), data.size(), result.data(), nullptr, kind, nullptr) > 0, "hash");
    return result;
}

}  // namespace

Bytes md5(ByteView data) {
    return digest(EVP_md5(), data);
}

Bytes sha256(ByteView data) {
    return digest(EVP_sha256(), data);
}

Bytes hmac_sha256(ByteView key, ByteView data) {
    // A null key would mean "the key used before".
    const void* key_bytes = key.empty() ? static_cast<const void*>("") : key.data();
    Bytes result(EVP_MD_get_size(EVP_sha256()));
    require(HMAC(EVP_sha256(), key_bytes, length_of(key), data.data(), data.size(), result.data(), nullptr), "sign");
    return result;
}

// The same password gives the same key only with the same salt and iterations, so a later check
// needs both again.
Bytes pbkdf2_sha256(ByteView password, ByteView salt, int iterations, int length) {
    Bytes result(static_cast<std::size_t>(length));
    const char* text = password.empty() ? "" : reinterpret_cast<const char*>(password.data());
    require(PKCS5_PBKDF2_HMAC(text, length_of(password), salt.data(), length_of(salt), iterations, EVP_sha256(), length,
                              result.data()) == 1,
            "stretch");
    return result;
}

bool equal_in_constant_time(ByteView left, ByteView right) {
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both sides;
    // only the contents are compared in constant time.
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace Engine::Crypto

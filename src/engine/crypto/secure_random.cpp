/*
 * Draws bytes from OpenSSL's generator straight into a buffer already sized to the request.
 */
#include "engine/crypto/secure_random.h"

#include <openssl/rand.h>

#include "engine/crypto/openssl_support.h"

namespace Engine::Crypto {

Bytes random_bytes(size_t count) {
    Bytes result(count);
    require(RAND_bytes(result.data(), length_of(result)) > 0, "draw random bytes");
    return result;
}

}  // namespace Engine::Crypto

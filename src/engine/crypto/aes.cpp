/*
 * Runs AES in CBC mode through one shared path, transform, whose empty result encryption turns
 * into an exception and decryption passes on. The key's length picks the cipher.
 */
#include "engine/crypto/aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/error.h"
#include "engine/crypto/openssl_support.h"

namespace Engine::Crypto {
namespace {

enum class Direction { Decrypt, Encrypt };

const EVP_CIPHER* cipher_for(ByteView key, ByteView iv) {
    if (iv.size() != AES_BLOCK_BYTES) return nullptr;
    if (key.size() == 16) return EVP_aes_128_cbc();
    if (key.size() == 24) return EVP_aes_192_cbc();
    return key.size() == 32 ? EVP_aes_256_cbc() : nullptr;
}

std::optional<Bytes> transform(Direction direction, ByteView key, ByteView iv, ByteView input) {
    const EVP_CIPHER* cipher = cipher_for(key, iv);
    if (!cipher) return std::nullopt;

    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    const int encrypts = direction == Direction::Encrypt;
    require(context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypts), "start AES");

    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of plain text become 32,
    // 16 from the update and 16 from the final call.
    Bytes output(input.size() + AES_BLOCK_BYTES);
    int body = 0;
    int tail = 0;
    if (!EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), length_of(input)) ||
        !EVP_CipherFinal_ex(context.get(), output.data() + body, &tail)) {
        // Wrong padding is an expected outcome; its error must not stay queued for a later require
        // to report.
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(body + tail);
    return output;
}

}  // namespace

Bytes aes_cbc_encrypt(ByteView key, ByteView iv, ByteView plain) {
    auto cipher = transform(Direction::Encrypt, key, iv, plain);
    if (!cipher) throw ArgumentError("AES needs a key of 16, 24 or 32 bytes and an IV of 16");
    // Dereferencing the optional gives an lvalue, so without the move the bytes would be copied.
    return std::move(*cipher);
}

std::optional<Bytes> aes_cbc_decrypt(ByteView key, ByteView iv, ByteView cipher) {
    return transform(Direction::Decrypt, key, iv, cipher);
}

}  // namespace Engine::Crypto

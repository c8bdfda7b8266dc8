/*
 * Offers signing, RC4 and MD5 helpers behind C-style functions that take and return plain
 * pointers. Each text result goes through copy_out and belongs to the caller, while the byte
 * versions change the caller's buffer in place. A null key, text or buffer gives a null pointer or
 * 0, not an exception.
 */
#include "framework/services/server/crypto_native.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/data/bytes.h"
#include "engine/crypto/arc4.h"
#include "engine/crypto/hash.h"
#include "engine/device/settings.h"

namespace Ostrik::CryptoNative {
namespace {

using namespace Engine;

// The characters that follow the salt in a keyed hash: six bits each.
constexpr std::string_view HASH_ALPHABET = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t SALT_CHARACTERS = 2;
constexpr std::size_t HASH_LENGTH = 13;

char* copy_out(std::string_view text) {
    // Memory from malloc, so the caller must release it with free, not delete.
    auto* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (!out) return nullptr;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return out;
}

void append_length_prefixed(Bytes& out, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    // Highest byte first: a length of 258 is written as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), text.begin(), text.end());
}

int arc4_in_place(const char* key, std::uint8_t* buffer, int length) {
    if (!key || !*key || !buffer || length <= 0) return 0;
    // RC4 combines the data with a key stream by XOR, so this one step both encrypts and decrypts.
    Crypto::arc4(key, {buffer, static_cast<std::size_t>(length)});
    return length;
}

}  // namespace

// Each item is framed by its length, so that no two lists of items sign alike.
char* _qvapi_crypt(const char* key, const char* const* items, int count) {
    if (!key || (count > 0 && !items)) return nullptr;
    // The salt is 2 characters long: "abc" gives "ab", and "a" is padded to "a.".
    std::string salt(std::string_view(key).substr(0, SALT_CHARACTERS));
    salt.resize(SALT_CHARACTERS, '.');
    Bytes message;
    append_length_prefixed(message, salt);
    for (int index = 0; index < count; ++index) append_length_prefixed(message, items[index] ? items[index] : "");
    const Bytes digest = Crypto::hmac_sha256(as_bytes(Settings::get("server.call_signing_key")), message);

    std::string hash = salt;
    std::uint64_t bits = 0;
    // Eight of the 32 digest bytes fill the 64 bits. The loop below then takes six at a time from
    // the low end for 13 - 2 = 11 characters; ten use up 60 bits, so the last one holds just the
    // remaining 4.
    for (std::size_t index = 0; index < 8; ++index) bits = bits << 8 | digest[index];
    for (std::size_t index = SALT_CHARACTERS; index < HASH_LENGTH; ++index, bits >>= 6)
        hash += HASH_ALPHABET[bits & 0x3F];
    return copy_out(hash);
}

char* _qvapi_arc4_encrypt(const char* key, const char* plain) {
    if (!key || !*key || !plain) return nullptr;
    Bytes data = to_bytes(plain);
    Crypto::arc4(key, data);
    std::string hex = to_hex(data);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return copy_out(hex);
}

char* _qvapi_arc4_decrypt(const char* key, const char* encrypted) {
    if (!key || !*key || !encrypted) return nullptr;
    std::string hex(encrypted);
    // The encrypting side writes upper-case hex, so it is brought to lower case before from_hex.
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto data = from_hex(hex);
    if (!data) return nullptr;
    Crypto::arc4(key, *data);
    return copy_out(as_text(*data));
}

int _roduz_uvi4_vuzu_ravaruz(const char* key, std::uint8_t* buffer, int length) {
    return arc4_in_place(key, buffer, length);
}

int _qvapi_arc4_byte_decrypt(const char* key, std::uint8_t* buffer, int length) {
    return arc4_in_place(key, buffer, length);
}

char* _qvapi_md5_string(const char* text) {
    if (!text) return nullptr;
    // The 16 digest bytes become 32 hex characters.
    return copy_out(to_hex(Crypto::md5(as_bytes(text))));
}

}  // namespace Ostrik::CryptoNative

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/crypto/rsa_key.h"

namespace Ostrik {

/// Small cryptographic operations: the keyed hash that signs plain server calls, ARC4 over texts and bytes, digests,
/// hexadecimal text, random bytes and RSA keys.
class CryptoUtilities {
public:
    /// Two salt characters and a character of code 0.
    static constexpr int SALT_LENGTH = 3;
    static constexpr int RANDOM_SALT_MIN = 0;
    static constexpr int RANDOM_SALT_MAX = 15;
    static constexpr char CHAR_START_NUM = '0';
    static constexpr double ARC4_STR_LENGTH_DECODED_DIV = 0.5;
    static constexpr int ARC4_EVEN_BIT_CHECKER = 1;
    static constexpr std::string_view INTERNAL_SETTINGS_ID = "qv_internal_id";
    /// The value of each hexadecimal character, by its code minus `CHAR_START_NUM`; the seven between "9" and "A"
    /// have none.
    static constexpr std::array<std::uint8_t, 23> HEX_TO_BYTE_LOOKUP = {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 10, 11, 12, 13, 14, 15};
    static constexpr std::string_view VALID_HEX_CHARS = "0123456789ABCDEF";
    /// The length of a keyed hash: its two salt characters and eleven more.
    static constexpr std::size_t HASH_LENGTH = 13;

    /// The salt alphabet, the setting "server.salt_alphabet" (16 characters; only the first 15 are drawn).
    static std::string QV_HASH_CRYPT_KEY_CODES();
    /// The suffix of the device key, the setting "server.device_key_suffix" (4 characters).
    static std::string INT_SETTING_ADD();

    static std::string generate_crypt_salt();
    /// The keyed hash of the items under the salt that leads `key`: a fresh salt, or a hash to check.
    static std::string qv_hash_crypt(std::string_view key, std::span<const std::string> data);
    /// The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string qv_md5(std::string_view input);
    /// Hexadecimal text; empty when the key or the text is empty.
    static std::string qv_rc4_encrypt(std::string_view key, std::string_view decoded);
    /// Empty when the text is not what `qv_rc4_encrypt` makes.
    static std::string qv_rc4_decrypt(std::string_view key, std::string_view encoded);
    static bool qv_rc4_byte_encrypt(std::span<std::uint8_t> data, std::string_view key);
    static bool qv_rc4_byte_decrypt(std::span<std::uint8_t> data, std::string_view key);

    static std::optional<std::string> md5_hash(const std::optional<Engine::Bytes>& data);
    static std::string hash_sha256(std::string_view data);
    static std::string hexify_bytes(Engine::ByteView data, bool uppercase);
    static std::optional<Engine::Bytes> dehexify_string(std::string_view input);
    /// Throws `ArgumentError` for a negative count.
    static Engine::Bytes get_random_bytes(int n);

    static Engine::Crypto::RsaKey create_rsa_keypair(int key_size);
    static std::optional<Engine::Crypto::RsaKey> create_rsa_from_public_key(std::string_view base64_modulus,
                                                                            std::string_view base64_exponent);
    static std::optional<Engine::Crypto::RsaKey> create_rsa_from_xml_string(std::string_view xml_data);
    static std::optional<Engine::Crypto::RsaParameters> export_rsa_key_to_parameters(
        const std::optional<Engine::Crypto::RsaKey>& rsa, bool include_private_key);
    static std::string export_rsa_key_to_xml(const std::optional<Engine::Crypto::RsaKey>& rsa,
                                             bool include_private_key);
    static std::string export_rsa_public_key_to_pem(const Engine::Crypto::RsaKey& rsa);

    /// The device key: a stem kept in the preferences under "qv_internal_id", and the fixed suffix.
    static std::string encrypt_key(std::string_view base_id);
    static void debug_log_error(std::string_view msg);

private:
    static inline std::string s_encrypt_key;
};

}  // namespace Ostrik

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/bytes.h"
#include "engine/crypto/rsa_key.h"

namespace Ostrik {

/// The device's session cryptography: the client RSA pair, the server's public key and the AES session key, with
/// their stored text forms, and the framed AES payloads of the server calls.
class DataEncryptor {
public:
    static constexpr std::uint16_t SYSTEM_VERSION = 1;
    static constexpr std::size_t IV_BYTES = 16;
    static constexpr std::size_t KEY_BYTES = 32;
    /// Framing version (2 bytes) and IV length (4 bytes).
    static constexpr std::size_t HEADER_BYTES = 6;
    static constexpr int CLIENT_RSA_BITS = 1024;

    using RsaKey = Engine::Crypto::RsaKey;

    static void init_crypto_keys(bool force_new_key);
    static void uninit_crypto_keys();
    /// Makes the key first when there is none.
    static Engine::Bytes AesKey();
    static std::string get_aes_key_as_string();
    static bool set_aes_key_from_string(std::string_view text);

    static void generate_new_client_rsa_keys(std::string_view xml = {});
    static void set_client_key_from_xml(std::string_view xml);
    static void set_server_key_from_xml(std::string_view xml);
    static std::string get_client_key_as_xml();
    static std::string get_server_key_as_xml();
    static bool set_server_public_key(std::string_view base64_modulus, std::string_view base64_exponent);
    /// "modulus:exponent", each in Base64.
    static bool set_server_public_key(std::string_view combined);
    static std::string get_client_public_key();
    static void clear_client_keys() { s_client_rsa.reset(); }
    static void clear_server_keys() { s_server_rsa.reset(); }

    static const std::optional<RsaKey>& ClientRSA() { return s_client_rsa; }
    static const std::optional<RsaKey>& ServerRSA() { return s_server_rsa; }

    /// Version, IV length, a fresh IV and the ciphertext; none on any error. `rsa` is not used.
    static std::optional<Engine::Bytes> encrypt_data(const std::optional<RsaKey>& rsa, Engine::ByteView input);
    /// None for a payload whose framing, IV length or padding is wrong. `rsa` is not used.
    static std::optional<Engine::Bytes> decrypt_data(const std::optional<RsaKey>& rsa, Engine::ByteView input);
    static std::optional<Engine::Bytes> encrypt_data_with_server_public_key(Engine::ByteView input);
    static std::optional<Engine::Bytes> decrypt_data_with_server_public_key(Engine::ByteView input);
    static std::optional<Engine::Bytes> decrypt_data_with_client_private_key(Engine::ByteView input);

    /// The framed payload under any key, for the server's side of the protocol too.
    static Engine::Bytes encrypt_with(Engine::ByteView key, Engine::ByteView input);
    static std::optional<Engine::Bytes> decrypt_with(Engine::ByteView key, Engine::ByteView input);

    static void debug_log_error(std::string_view text);

private:
    struct AesState {
        Engine::Bytes Key;
        Engine::Bytes IV;
    };

    static inline std::optional<RsaKey> s_client_rsa;
    static inline std::optional<RsaKey> s_server_rsa;
    static inline std::optional<AesState> m_aes;
};

}  // namespace Ostrik

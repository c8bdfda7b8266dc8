#include "framework/services/server/data_encryptor.h"

#include "engine/core/text/strings.h"
#include "engine/crypto/aes.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/crypto_utilities.h"

namespace Ostrik {
namespace {

using namespace Engine;

void write_big_endian(Bytes& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t read_big_endian(ByteView in, std::size_t offset, int bytes) {
    std::uint32_t value = 0;
    for (int index = 0; index < bytes; ++index) value = value << 8 | in[offset + static_cast<std::size_t>(index)];
    return value;
}

// Two parts split at ":", or nothing.
std::optional<std::pair<std::string, std::string>> two_parts(std::string_view text) {
    const auto parts = split(text, ':');
    if (text.empty() || parts.size() != 2) return std::nullopt;
    return std::pair(parts[0], parts[1]);
}

}  // namespace

void DataEncryptor::init_crypto_keys(bool force_new_key) {
    if (m_aes && !force_new_key) return;
    m_aes = AesState{secure_random_bytes(KEY_BYTES), secure_random_bytes(IV_BYTES)};
}

void DataEncryptor::uninit_crypto_keys() {
    m_aes.reset();
}

Bytes DataEncryptor::AesKey() {
    init_crypto_keys(false);
    return m_aes->Key;
}

std::string DataEncryptor::get_aes_key_as_string() {
    if (!m_aes) return {};
    return to_base64(m_aes->Key) + ":" + to_base64(m_aes->IV);
}

bool DataEncryptor::set_aes_key_from_string(std::string_view text) {
    // A text that does not read still leaves a key to work with.
    init_crypto_keys(false);
    const auto parts = two_parts(text);
    if (!parts) return false;
    const auto key = from_base64(parts->first);
    const auto iv = from_base64(parts->second);
    if (!key || !iv || key->size() != KEY_BYTES || iv->size() != IV_BYTES) return false;
    m_aes = AesState{*key, *iv};
    return true;
}

void DataEncryptor::generate_new_client_rsa_keys(std::string_view xml) {
    s_client_rsa.reset();
    // A saved key that reads back is kept; making a pair that it would replace costs a returning player's start.
    if (!xml.empty()) s_client_rsa = CryptoUtilities::create_rsa_from_xml_string(xml);
    if (!s_client_rsa) s_client_rsa = CryptoUtilities::create_rsa_keypair(CLIENT_RSA_BITS);
}

void DataEncryptor::set_client_key_from_xml(std::string_view xml) {
    s_client_rsa.reset();
    s_client_rsa = xml.empty() ? std::optional(CryptoUtilities::create_rsa_keypair(CLIENT_RSA_BITS))
                               : CryptoUtilities::create_rsa_from_xml_string(xml);
}

void DataEncryptor::set_server_key_from_xml(std::string_view xml) {
    s_server_rsa.reset();
    if (!xml.empty()) s_server_rsa = CryptoUtilities::create_rsa_from_xml_string(xml);
}

std::string DataEncryptor::get_client_key_as_xml() {
    return CryptoUtilities::export_rsa_key_to_xml(s_client_rsa, true);
}

std::string DataEncryptor::get_server_key_as_xml() {
    return CryptoUtilities::export_rsa_key_to_xml(s_server_rsa, false);
}

bool DataEncryptor::set_server_public_key(std::string_view base64_modulus, std::string_view base64_exponent) {
    s_server_rsa.reset();
    s_server_rsa = CryptoUtilities::create_rsa_from_public_key(base64_modulus, base64_exponent);
    return s_server_rsa.has_value();
}

bool DataEncryptor::set_server_public_key(std::string_view combined) {
    const auto parts = two_parts(combined);
    if (!parts) return false;
    return set_server_public_key(parts->first, parts->second);
}

std::string DataEncryptor::get_client_public_key() {
    if (!s_client_rsa) return {};
    const auto numbers = s_client_rsa->to_parameters(false);
    return to_base64(numbers.modulus) + ":" + to_base64(numbers.exponent);
}

std::optional<Bytes> DataEncryptor::encrypt_data(const std::optional<RsaKey>&, ByteView input) {
    init_crypto_keys(false);
    return encrypt_with(m_aes->Key, input);
}

std::optional<Bytes> DataEncryptor::decrypt_data(const std::optional<RsaKey>&, ByteView input) {
    init_crypto_keys(false);
    return decrypt_with(m_aes->Key, input);
}

std::optional<Bytes> DataEncryptor::encrypt_data_with_server_public_key(ByteView input) {
    return encrypt_data(s_server_rsa, input);
}

std::optional<Bytes> DataEncryptor::decrypt_data_with_server_public_key(ByteView input) {
    return decrypt_data(s_server_rsa, input);
}

std::optional<Bytes> DataEncryptor::decrypt_data_with_client_private_key(ByteView input) {
    return decrypt_data(s_client_rsa, input);
}

// Every payload gets an IV of its own: reusing one in CBC shows which messages begin alike.
Bytes DataEncryptor::encrypt_with(ByteView key, ByteView input) {
    const Bytes iv = secure_random_bytes(IV_BYTES);
    Bytes out;
    out.reserve(HEADER_BYTES + IV_BYTES + input.size() + Crypto::AES_BLOCK_BYTES);
    write_big_endian(out, SYSTEM_VERSION, 2);
    write_big_endian(out, IV_BYTES, 4);
    out.insert(out.end(), iv.begin(), iv.end());
    const Bytes cipher = Crypto::aes_cbc_encrypt(key, iv, input);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

std::optional<Bytes> DataEncryptor::decrypt_with(ByteView key, ByteView input) {
    if (input.size() < HEADER_BYTES || key.size() != KEY_BYTES) return std::nullopt;
    const std::uint32_t iv_length = read_big_endian(input, 2, 4);
    // Signed on the wire: a negative or oversized length is a damaged frame.
    if (iv_length != IV_BYTES || input.size() < HEADER_BYTES + iv_length) return std::nullopt;
    const ByteView iv = input.subspan(HEADER_BYTES, iv_length);
    return Crypto::aes_cbc_decrypt(key, iv, input.subspan(HEADER_BYTES + iv_length));
}

void DataEncryptor::debug_log_error(std::string_view text) {
    DebugManager::log_error(text);
}

}  // namespace Ostrik

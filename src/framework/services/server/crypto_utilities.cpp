#include "framework/services/server/crypto_utilities.h"

#include <cstdlib>

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/crypto_native.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::size_t SALT_CHARACTERS = CryptoUtilities::SALT_LENGTH - 1;

Random& salt_random() {
    static Random s_random_generator([] {
        std::int64_t seed = 0;
        for (const std::uint8_t byte : secure_random_bytes(8)) seed = seed << 8 | byte;
        return seed;
    }());
    return s_random_generator;
}

// Copies a text that the native library allocated, and releases it.
std::string take(char* native) {
    if (!native) return {};
    std::string text(native);
    std::free(native);
    return text;
}

bool transform_in_place(std::span<std::uint8_t> data, std::string_view key,
                        int (*entry_point)(const char*, std::uint8_t*, int)) {
    const std::string key_text(key);
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(data.size(), 1)));
    if (!buffer) return false;
    std::ranges::copy(data, buffer);
    const int transformed = entry_point(key_text.c_str(), buffer, static_cast<int>(data.size()));
    std::copy(buffer, buffer + std::max(transformed, 0), data.begin());
    std::free(buffer);
    return transformed != 0;
}

// DER: a tag, a length in the short form below 128 and the long form otherwise, the content.
Bytes der(std::uint8_t tag, ByteView content) {
    Bytes out{tag};
    const std::size_t size = content.size();
    if (size < 128) {
        out.push_back(static_cast<std::uint8_t>(size));
    } else {
        Bytes digits;
        for (std::size_t rest = size; rest > 0; rest >>= 8) digits.insert(digits.begin(), rest & 0xFF);
        out.push_back(static_cast<std::uint8_t>(0x80 | digits.size()));
        out.insert(out.end(), digits.begin(), digits.end());
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

Bytes der_integer(ByteView big_endian) {
    std::size_t start = 0;
    while (start + 1 < big_endian.size() && big_endian[start] == 0) ++start;
    Bytes digits(big_endian.begin() + static_cast<std::ptrdiff_t>(start), big_endian.end());
    if (digits.empty() || digits.front() & 0x80) digits.insert(digits.begin(), 0);
    return der(0x02, digits);
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

std::string CryptoUtilities::QV_HASH_CRYPT_KEY_CODES() {
    return Settings::get("server.salt_alphabet", "aZ3kQ7xR2mW9pL5v");
}

std::string CryptoUtilities::INT_SETTING_ADD() {
    return Settings::get("server.device_key_suffix", "Vz4q");
}

std::string CryptoUtilities::generate_crypt_salt() {
    const std::string alphabet = QV_HASH_CRYPT_KEY_CODES();
    const int top = std::min<int>(RANDOM_SALT_MAX, static_cast<int>(alphabet.size()));
    std::string salt;
    for (std::size_t index = 0; index < SALT_CHARACTERS; ++index) {
        const int drawn = top > 0 ? salt_random().range(RANDOM_SALT_MIN, top) : 0;
        salt += top > 0 ? alphabet[static_cast<std::size_t>(drawn)] : '0';
    }
    salt += '\0';
    return salt;
}

std::string CryptoUtilities::qv_hash_crypt(std::string_view key, std::span<const std::string> data) {
    const std::string key_text(key);
    std::vector<const char*> items;
    items.reserve(data.size());
    for (const std::string& item : data) items.push_back(item.c_str());
    return take(CryptoNative::_qvapi_crypt(key_text.c_str(), items.data(), static_cast<int>(items.size())));
}

std::string CryptoUtilities::qv_md5(std::string_view input) {
    return take(CryptoNative::_qvapi_md5_string(std::string(input).c_str()));
}

std::string CryptoUtilities::qv_rc4_encrypt(std::string_view key, std::string_view decoded) {
    if (key.empty() || decoded.empty()) return {};
    return take(CryptoNative::_qvapi_arc4_encrypt(std::string(key).c_str(), std::string(decoded).c_str()));
}

std::string CryptoUtilities::qv_rc4_decrypt(std::string_view key, std::string_view encoded) {
    return take(CryptoNative::_qvapi_arc4_decrypt(std::string(key).c_str(), std::string(encoded).c_str()));
}

bool CryptoUtilities::qv_rc4_byte_encrypt(std::span<std::uint8_t> data, std::string_view key) {
    return transform_in_place(data, key, &CryptoNative::_roduz_uvi4_vuzu_ravaruz);
}

bool CryptoUtilities::qv_rc4_byte_decrypt(std::span<std::uint8_t> data, std::string_view key) {
    return transform_in_place(data, key, &CryptoNative::_qvapi_arc4_byte_decrypt);
}

std::optional<std::string> CryptoUtilities::md5_hash(const std::optional<Bytes>& data) {
    if (!data) return std::nullopt;
    return hexify_bytes(Crypto::md5(*data), false);
}

std::string CryptoUtilities::hash_sha256(std::string_view data) {
    return to_lower_ascii(hexify_bytes(Crypto::sha256(as_bytes(data)), true));
}

std::string CryptoUtilities::hexify_bytes(ByteView data, bool uppercase) {
    const std::string hex = to_hex(data);
    return uppercase ? to_upper_ascii(hex) : hex;
}

std::optional<Bytes> CryptoUtilities::dehexify_string(std::string_view input) {
    if (input.empty() || input.size() & ARC4_EVEN_BIT_CHECKER) return std::nullopt;
    const std::string upper = to_upper_ascii(input);
    if (upper.find_first_not_of(VALID_HEX_CHARS) != std::string::npos) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(static_cast<double>(upper.size()) * ARC4_STR_LENGTH_DECODED_DIV));
    const auto value = [](char digit) { return HEX_TO_BYTE_LOOKUP[static_cast<std::size_t>(digit - CHAR_START_NUM)]; };
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(value(upper[2 * index]) << 4 | value(upper[2 * index + 1]));
    return bytes;
}

Bytes CryptoUtilities::get_random_bytes(int n) {
    if (n < 0) throw ArgumentError(fmt::format("CryptoUtilities: get_random_bytes: negative count {}", n));
    return secure_random_bytes(static_cast<std::size_t>(n));
}

Crypto::RsaKey CryptoUtilities::create_rsa_keypair(int key_size) {
    return Crypto::RsaKey::generate(key_size);
}

std::optional<Crypto::RsaKey> CryptoUtilities::create_rsa_from_public_key(std::string_view base64_modulus,
                                                                          std::string_view base64_exponent) {
    const auto modulus = from_base64(base64_modulus);
    const auto exponent = from_base64(base64_exponent);
    if (!modulus || !exponent || modulus->empty() || exponent->empty()) return std::nullopt;
    return Crypto::RsaKey::from_parameters({.modulus = *modulus, .exponent = *exponent});
}

std::optional<Crypto::RsaKey> CryptoUtilities::create_rsa_from_xml_string(std::string_view xml_data) {
    return Crypto::RsaKey::from_xml(xml_data);
}

std::optional<Crypto::RsaParameters> CryptoUtilities::export_rsa_key_to_parameters(
    const std::optional<Crypto::RsaKey>& rsa, bool include_private_key) {
    if (!rsa) return std::nullopt;
    return rsa->to_parameters(include_private_key);
}

std::string CryptoUtilities::export_rsa_key_to_xml(const std::optional<Crypto::RsaKey>& rsa, bool include_private_key) {
    return rsa ? rsa->to_xml(include_private_key) : std::string();
}

std::string CryptoUtilities::export_rsa_public_key_to_pem(const Crypto::RsaKey& rsa) {
    static const Bytes RSA_ENCRYPTION_OID = {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};
    static const Bytes DER_NULL = {0x05, 0x00};

    const Crypto::RsaParameters numbers = rsa.to_parameters(false);
    const Bytes public_key = der(0x30, joined({der_integer(numbers.modulus), der_integer(numbers.exponent)}));
    const Bytes bit_string = der(0x03, joined({Bytes{0}, public_key}));
    const Bytes info = der(0x30, joined({der(0x30, joined({RSA_ENCRYPTION_OID, DER_NULL})), bit_string}));

    const std::string base64 = to_base64(info);
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    for (std::size_t start = 0; start < base64.size(); start += 64) pem += base64.substr(start, 64) + "\n";
    return pem + "-----END PUBLIC KEY-----\n";
}

std::string CryptoUtilities::encrypt_key(std::string_view base_id) {
    if (!s_encrypt_key.empty()) return s_encrypt_key;
    std::string stem = Preferences::get_string(INTERNAL_SETTINGS_ID);
    if (stem.empty()) {
        stem = qv_md5(base_id);
        Preferences::set_string(INTERNAL_SETTINGS_ID, stem);
        Preferences::flush();
    }
    s_encrypt_key = stem + INT_SETTING_ADD();
    return s_encrypt_key;
}

void CryptoUtilities::debug_log_error(std::string_view msg) {
    DebugManager::log_error(msg);
}

}  // namespace Ostrik

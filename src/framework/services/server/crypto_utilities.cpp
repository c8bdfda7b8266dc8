#include "framework/services/server/crypto_utilities.h"

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/arc4.h"
#include "engine/crypto/hash.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

// The characters that follow the salt in a keyed hash: six bits each.
constexpr std::string_view HASH_ALPHABET = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t SALT_CHARACTERS = CryptoUtilities::SALT_LENGTH - 1;

Random& salt_random() {
    static Random s_random_generator([] {
        std::int64_t seed = 0;
        for (const std::uint8_t byte : secure_random_bytes(8)) seed = seed << 8 | byte;
        return seed;
    }());
    return s_random_generator;
}

void append_length_prefixed(Bytes& out, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), text.begin(), text.end());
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

std::string CryptoUtilities::QVHashCryptKeyCodes() {
    return Settings::get("server.salt_alphabet", "aZ3kQ7xR2mW9pL5v");
}

std::string CryptoUtilities::IntSettingAdd() {
    return Settings::get("server.device_key_suffix", "Vz4q");
}

std::string CryptoUtilities::generate_crypt_salt() {
    const std::string alphabet = QVHashCryptKeyCodes();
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
    std::string salt(key.substr(0, std::min(key.size(), SALT_CHARACTERS)));
    salt.resize(SALT_CHARACTERS, '.');
    Bytes message;
    append_length_prefixed(message, salt);
    for (const std::string& item : data) append_length_prefixed(message, item);
    const Bytes digest = Crypto::hmac_sha256(as_bytes(Settings::get("server.call_signing_key")), message);

    std::string hash = salt;
    std::uint64_t bits = 0;
    for (int index = 0; index < 8; ++index) bits = bits << 8 | digest[static_cast<std::size_t>(index)];
    for (std::size_t index = SALT_CHARACTERS; index < HASH_LENGTH; ++index, bits >>= 6)
        hash += HASH_ALPHABET[bits & 0x3F];
    return hash;
}

std::string CryptoUtilities::qv_md5(std::string_view input) {
    return to_hex(Crypto::md5(as_bytes(input)));
}

std::string CryptoUtilities::qv_rc4_encrypt(std::string_view key, std::string_view decoded) {
    if (key.empty() || decoded.empty()) return {};
    Bytes data = to_bytes(decoded);
    Crypto::arc4(key, data);
    return hexify_bytes(data, true);
}

std::string CryptoUtilities::qv_rc4_decrypt(std::string_view key, std::string_view encoded) {
    if (key.empty()) return {};
    auto data = dehexify_string(encoded);
    if (!data) return {};
    Crypto::arc4(key, *data);
    return std::string(as_text(*data));
}

bool CryptoUtilities::qv_rc4_byte_encrypt(std::span<std::uint8_t> data, std::string_view key) {
    if (key.empty() || data.empty()) return false;
    Bytes buffer(data.begin(), data.end());
    Crypto::arc4(key, buffer);
    std::ranges::copy(buffer, data.begin());
    return true;
}

bool CryptoUtilities::qv_rc4_byte_decrypt(std::span<std::uint8_t> data, std::string_view key) {
    return qv_rc4_byte_encrypt(data, key);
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
    const bool valid = std::ranges::all_of(upper, [](char c) { return is_ascii_digit(c) || (c >= 'A' && c <= 'F'); });
    if (!valid) return std::nullopt;
    return from_hex(to_lower_ascii(upper));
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
    s_encrypt_key = stem + IntSettingAdd();
    return s_encrypt_key;
}

void CryptoUtilities::debug_log_error(std::string_view msg) {
    DebugManager::log_error(msg);
}

}  // namespace Ostrik

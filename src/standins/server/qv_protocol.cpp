/*
 * Checks and decodes what a client sends and frames what it gets back, in two forms. A plain call
 * goes through `query_pairs` and `is_signed` and is answered by `signed_reply`; an encrypted one
 * goes through `read_authorization` and `open_body` and is answered by `encrypted_reply`, with the
 * keys that `read_session_keys` took from an earlier payload. No state is kept between calls, so
 * the caller must pass the keys that belong to the token. Malformed input gives an empty result or
 * false.
 */
#include "standins/server/qv_protocol.h"

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/net/uri.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"

namespace Standins::QVProtocol {
namespace {

using namespace Engine;
using Ostrik::CryptoUtilities;

constexpr std::uint8_t ENCRYPTION_VERSION = 1;

// The server's threads share no random source: each salt comes from the system's entropy.
std::string fresh_salt() {
    // The smaller of the two limits keeps every index inside the alphabet. The NUL added at the
    // end counts in the string's size, so the salt has three characters.
    const std::string alphabet = CryptoUtilities::QV_HASH_CRYPT_KEY_CODES();
    const std::size_t drawn_from = std::min<std::size_t>(CryptoUtilities::RANDOM_SALT_MAX, alphabet.size());
    std::string salt;
    for (const std::uint8_t byte : secure_random_bytes(2)) salt += alphabet[byte % drawn_from];
    return salt + '\0';
}

std::string reply_text(const ValueMap& data, std::string_view server_time) {
    return Json::write(ValueMap{{"data", data}, {"server_time", std::string(server_time)}});
}

}  // namespace

QueryPairs query_pairs(std::string_view target) {
    QueryPairs pairs;
    const auto mark = target.find('?');
    if (mark == std::string_view::npos) return pairs;
    // The text is split before it is decoded, so an encoded "%26" or "%3D" stays part of its name
    // or value. Empty pieces vanish: "a=1&&b=2" gives two pairs.
    for (const std::string& piece : split(target.substr(mark + 1), '&', EmptyPieces::Drop)) {
        const auto equals = piece.find('=');
        // Without "=", `equals` is npos and the whole piece becomes the name, with an empty value.
        const std::string name = percent_decode(piece.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : percent_decode(piece.substr(equals + 1));
        pairs.emplace_back(name, value);
    }
    return pairs;
}

bool is_signed(const ValueMap& body, std::string_view body_text, const QueryPairs& query) {
    std::vector<std::string> items;
    std::string key;
    // Only the member names go in here; their values are covered by the MD5 of the body, so
    // `body_text` must be the exact text received, not a rewritten one.
    for (const auto& [name, value] : body) items.push_back(name);
    items.push_back(CryptoUtilities::qv_md5(body_text));
    for (const auto& [name, value] : query) {
        if (name == "key") {
            // The key can't sign itself, so it stays out of the items. If it is repeated, the last
            // one counts.
            key = value;
        } else {
            items.push_back(value);
        }
    }
    if (key.size() != CryptoUtilities::HASH_LENGTH) return false;
    // The received key goes in where `signed_reply` passes a fresh salt, and the result must equal
    // that same key.
    const std::string expected = CryptoUtilities::qv_hash_crypt(key, items);
    return Crypto::equal_in_constant_time(as_bytes(expected), as_bytes(key));
}

std::optional<SessionKeys> read_session_keys(ByteView payload) {
    constexpr std::size_t LENGTH_BYTES = 4;
    constexpr std::size_t AES_KEY_BYTES = 32;
    constexpr std::size_t MIN_HMAC_KEY_BYTES = 32;
    if (payload.size() < LENGTH_BYTES) return std::nullopt;
    std::size_t key_length = 0;
    // Most significant byte first: 00 00 00 20 gives 32.
    for (std::size_t index = 0; index < LENGTH_BYTES; ++index) key_length = key_length << 8 | payload[index];
    // The length is compared with 32 before it is used in the sum, so a huge value can neither
    // overflow nor reach `subspan`. The shortest payload accepted has 4 + 32 + 32 = 68 bytes.
    if (key_length != AES_KEY_BYTES || payload.size() < LENGTH_BYTES + key_length + MIN_HMAC_KEY_BYTES)
        return std::nullopt;
    const ByteView aes_key = payload.subspan(LENGTH_BYTES, key_length);
    // Whatever follows the AES key is the HMAC key, with no upper limit on its length.
    const ByteView hmac_key = payload.subspan(LENGTH_BYTES + key_length);
    return SessionKeys{Bytes(aes_key.begin(), aes_key.end()), Bytes(hmac_key.begin(), hmac_key.end())};
}

std::optional<Authorization> read_authorization(std::string_view header) {
    std::string token;
    std::optional<Bytes> signature;
    for (const std::string& part : split(header, ';', EmptyPieces::Drop)) {
        const std::string_view piece = trim(part);
        if (piece.starts_with("qvst=")) token = std::string(piece.substr(5));
        if (piece.starts_with("qvv=")) signature = from_base64(piece.substr(4));
    }
    // The decoded signature is two version bytes followed by the MAC. Its exact size is settled
    // here, before the next line indexes into it.
    if (token.empty() || !signature || signature->size() != 2 + Ostrik::MessageAuth::OUTPUT_SIZE) return std::nullopt;
    if ((*signature)[0] != 0 || (*signature)[1] != ENCRYPTION_VERSION) return std::nullopt;
    return Authorization{token, Bytes(signature->begin() + 2, signature->end())};
}

std::optional<std::string> open_body(ByteView body, const Authorization& authorization, ByteView aes_key,
                                     ByteView hmac_key) {
    // The MAC covers the body as sent, still encrypted, so a body that fails the check never
    // reaches the decryption.
    const Bytes mac = Ostrik::MessageAuth::hmac_sha256(body, hmac_key);
    if (!Crypto::equal_in_constant_time(mac, authorization.mac)) return std::nullopt;
    const auto plain = Ostrik::DataEncryptor::decrypt_with(aes_key, body);
    if (!plain) return std::nullopt;
    return std::string(as_text(*plain));
}

std::string signed_reply(const ValueMap& data, std::string_view server_time) {
    const std::string text = reply_text(data, server_time);
    std::vector<std::string> items;
    // The signature takes the member names of `data`, not the outer "data" and "server_time", and
    // the MD5 of the text as it stands before the key is added.
    for (const auto& [name, value] : data) items.push_back(name);
    items.push_back(CryptoUtilities::qv_md5(text));
    const std::string key = CryptoUtilities::qv_hash_crypt(fresh_salt(), items);
    // Drops the closing brace, adds the key as the last member and closes the object again:
    // {...,"server_time":"5"} becomes {...,"server_time":"5","key":"..."}.
    return text.substr(0, text.size() - 1) + ",\"key\":" + Json::quote(key) + "}";
}

Bytes encrypted_reply(const ValueMap& data, std::string_view server_time, ByteView aes_key, ByteView hmac_key) {
    const Bytes payload = Ostrik::DataEncryptor::encrypt_with(aes_key, as_bytes(reply_text(data, server_time)));
    const Bytes mac = Ostrik::MessageAuth::hmac_sha256(payload, hmac_key);
    // Two version bytes, then the MAC's length as a 32-bit big-endian number of which only the
    // lowest byte is filled. The 32 bytes of an HMAC-SHA256 give 00 01 00 00 00 20, so the payload
    // starts at offset 38.
    Bytes out = {0x00, ENCRYPTION_VERSION, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(mac.size())};
    out.insert(out.end(), mac.begin(), mac.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::string error_reply(int code, std::string_view message) {
    return Json::write(ValueMap{{"err", ValueMap{{"code", code}, {"msg", std::string(message)}}}});
}

}  // namespace Standins::QVProtocol

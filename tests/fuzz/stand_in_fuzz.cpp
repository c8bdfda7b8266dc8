#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/crypto/rsa_key.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/message_auth.h"
#include "standins/server/qv_protocol.h"

using namespace Engine;
namespace Protocol = Standins::QVProtocol;

/// What a client may send our server: the input is a request's target with its query, its "Authorization"
/// header, its body (signed, or encrypted with a MAC that matches), the deciphered keys of a session, the hex text
/// they come in and the server's key as stored. What each reader accepts is of the form it promises.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Bytes s_aes_key(32, 0x11);
    static const Bytes s_hmac_key(32, 0x22);
    const ByteView bytes(data, size);
    const std::string_view text = as_text(bytes);

    const Protocol::QueryPairs query = Protocol::query_pairs(text);
    if (const auto body = Json::parse_map(text)) Protocol::is_signed(*body, text, query);

    if (const auto authorization = Protocol::read_authorization(text)) {
        if (authorization->token.empty() || authorization->mac.size() != Ostrik::MessageAuth::OUTPUT_SIZE) std::abort();
        Protocol::open_body(bytes, *authorization, s_aes_key, s_hmac_key);
    }
    const Protocol::Authorization matching{"token", Ostrik::MessageAuth::hmac_sha256(bytes, s_hmac_key)};
    Protocol::open_body(bytes, matching, s_aes_key, s_hmac_key);

    if (const auto keys = Protocol::read_session_keys(bytes)) {
        if (keys->aes_key.size() != 32 || keys->hmac_key.size() < 32 || keys->hmac_key.size() + 36 != size)
            std::abort();
    }
    if (const auto unhexed = Ostrik::CryptoUtilities::dehexify_string(text)) {
        if (unhexed->size() * 2 != size) std::abort();
    }
    if (const auto key = Crypto::RsaKey::from_xml(text)) key->to_xml(false);
    return 0;
}

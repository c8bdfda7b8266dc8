#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/data/value.h"

namespace Standins {

/// The server's side of the studio protocol: the checks of a request's signature or MAC, and the framed, signed
/// replies that the client expects.
namespace QVProtocol {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

/// The pairs of a request target's query, in their order, decoded.
QueryPairs query_pairs(std::string_view target);

/// Whether "key" of the query is the keyed hash of the body's member names, the MD5 text of the body and the other
/// query values.
bool is_signed(const Engine::ValueMap& body, std::string_view body_text, const QueryPairs& query);

/// The session token or nonce and the MAC of an "Authorization" header "qvst=...;qvv=...".
struct Authorization {
    std::string token;
    Engine::Bytes mac;
};
std::optional<Authorization> read_authorization(std::string_view header);

/// The keys of a session as the client sends them, once deciphered: a 32-bit big-endian length, an AES key of that
/// length, then the HMAC key.
struct SessionKeys {
    Engine::Bytes aes_key;
    Engine::Bytes hmac_key;
};
/// Nothing unless the AES key has 32 bytes and the HMAC key at least 32.
std::optional<SessionKeys> read_session_keys(Engine::ByteView payload);

/// The plain text of an encrypted body whose MAC matches; nothing otherwise.
std::optional<std::string> open_body(Engine::ByteView body, const Authorization& authorization,
                                     Engine::ByteView aes_key, Engine::ByteView hmac_key);

/// {"data": ..., "server_time": ..., "key": ...}, signed as the client checks it.
std::string signed_reply(const Engine::ValueMap& data, std::string_view server_time);
/// The version, the MAC of the payload and the payload: the data, encrypted with a fresh IV.
Engine::Bytes encrypted_reply(const Engine::ValueMap& data, std::string_view server_time, Engine::ByteView aes_key,
                              Engine::ByteView hmac_key);
/// {"err": {"code": ..., "msg": ...}}: errors go unsigned.
std::string error_reply(int code, std::string_view message);

}  // namespace QVProtocol

}  // namespace Standins

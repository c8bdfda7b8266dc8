#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/bytes.h"
#include "engine/core/named_enum.h"

namespace Standins {

class ServerStore;

/// An account's session: the token the client presents, and the keys it gave for its encrypted calls.
struct ServerSession {
    std::string token;
    std::string account_id;
    /// AES-256 key of the payloads, and the HMAC-SHA256 key of their MACs.
    Engine::Bytes aes_key;
    Engine::Bytes hmac_key;
    /// Unix seconds.
    std::int64_t expires_at = 0;
};

ENGINE_ENUM(SessionCheck, Valid, Unknown, Expired);

/// Which token belongs to which account, in the table "core_sessions", and the one-time nonces of secure actions.
/// The accounts area opens and renews sessions; the router checks every token against them.
class ServerSessions {
public:
    static constexpr std::int64_t DEFAULT_LIFETIME_SECONDS = 24 * 60 * 60;
    static constexpr std::int64_t NONCE_LIFETIME_SECONDS = 5 * 60;

    /// `now` gives Unix seconds, as the server's clock stands.
    ServerSessions(ServerStore& store, std::function<std::int64_t()> now);

    /// A new session of the account; gives its token.
    std::string open(std::string_view account_id, Engine::ByteView aes_key, Engine::ByteView hmac_key,
                     std::int64_t lifetime_seconds = DEFAULT_LIFETIME_SECONDS);
    /// Also an expired one; nothing for an unknown token.
    std::optional<ServerSession> find(std::string_view token) const;
    SessionCheck check(std::string_view token) const;
    /// The account's latest session that has not expired.
    std::optional<ServerSession> find_by_account(std::string_view account_id) const;

    /// Replaces the token of a session, expired or not, and gives its lifetime again; nothing for an unknown token.
    std::optional<std::string> renew(std::string_view token, std::int64_t lifetime_seconds = DEFAULT_LIFETIME_SECONDS);
    bool set_keys(std::string_view token, Engine::ByteView aes_key, Engine::ByteView hmac_key);
    /// Makes the session expired from now on.
    bool expire(std::string_view token);
    void close(std::string_view token);
    void close_account(std::string_view account_id);

    /// A nonce that stands for the session in one call of `action`; empty for a token that is not valid.
    std::string issue_nonce(std::string_view token, std::string_view action);
    /// The session of a nonce issued for `action`, which is used up by this; nothing when unknown, spent, expired,
    /// issued for another action, or its session is no longer valid.
    std::optional<ServerSession> redeem_nonce(std::string_view nonce, std::string_view action);
    /// The valid session that an unspent nonce stands for, leaving it unspent.
    std::optional<ServerSession> session_of_nonce(std::string_view nonce) const;

    std::int64_t now() const { return m_now(); }

private:
    ServerStore& m_store;
    std::function<std::int64_t()> m_now;
};

}  // namespace Standins

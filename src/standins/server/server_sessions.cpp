/*
 * Keeps sessions and one-time nonces as rows of two tables in the store, so the object itself
 * holds only the store and a clock. A nonce row names its session by token, and therefore whatever
 * replaces or removes a token also deletes the nonces tied to it. Expired rows stay in place until
 * they are closed, renewed or redeemed; each use compares their time with the clock.
 */
#include "standins/server/server_sessions.h"

#include "standins/server/server_store.h"

namespace Standins {
namespace {

using Engine::Bytes;

// 24 random bytes make 48 hex digits. Session tokens and nonces are both made this way.
std::string new_token() {
    return Engine::to_hex(Engine::secure_random_bytes(24));
}

// Reads the columns by position, so each query passed to it must select them in the order of
// `SELECT_SESSION`.
std::optional<ServerSession> session_of(const std::optional<SqlRow>& row) {
    if (!row) return std::nullopt;
    return ServerSession{sql_text((*row)[0]), sql_text((*row)[1]), sql_bytes((*row)[2]), sql_bytes((*row)[3]),
                         sql_int((*row)[4])};
}

constexpr std::string_view SELECT_SESSION =
    "SELECT token, account_id, aes_key, hmac_key, expires_at FROM core_sessions WHERE token = ?";

}  // namespace

ServerSessions::ServerSessions(ServerStore& store, std::function<std::int64_t()> now)
    : m_store(store), m_now(std::move(now)) {
    m_store.ensure_table("core_sessions",
                         "token TEXT PRIMARY KEY, account_id TEXT NOT NULL, aes_key BLOB, hmac_key BLOB, "
                         "expires_at INTEGER NOT NULL");
    m_store.ensure_table("core_nonces",
                         "nonce TEXT PRIMARY KEY, token TEXT NOT NULL, action TEXT NOT NULL, "
                         "expires_at INTEGER NOT NULL");
}

// Earlier sessions of the account stay open, so one account can have several at a time.
std::string ServerSessions::open(std::string_view account_id, Engine::ByteView aes_key, Engine::ByteView hmac_key,
                                 std::int64_t lifetime_seconds) {
    std::string token = new_token();
    m_store.execute(
        "INSERT INTO core_sessions (token, account_id, aes_key, hmac_key, expires_at) VALUES (?, ?, ?, ?, ?)",
        {token, std::string(account_id), Bytes(aes_key.begin(), aes_key.end()), Bytes(hmac_key.begin(), hmac_key.end()),
         m_now() + lifetime_seconds});
    return token;
}

std::optional<ServerSession> ServerSessions::find(std::string_view token) const {
    if (token.empty()) return std::nullopt;
    return session_of(m_store.query_one(SELECT_SESSION, {std::string(token)}));
}

SessionCheck ServerSessions::check(std::string_view token) const {
    const auto session = find(token);
    if (!session) return SessionCheck::Unknown;
    // A session whose time equals the clock's has already expired; `expire` relies on this.
    return session->expires_at > m_now() ? SessionCheck::Valid : SessionCheck::Expired;
}

std::optional<ServerSession> ServerSessions::find_by_account(std::string_view account_id) const {
    return session_of(
        m_store.query_one("SELECT token, account_id, aes_key, hmac_key, expires_at FROM core_sessions "
                          "WHERE account_id = ? AND expires_at > ? ORDER BY expires_at DESC LIMIT 1",
                          {std::string(account_id), m_now()}));
}

std::optional<std::string> ServerSessions::renew(std::string_view token, std::int64_t lifetime_seconds) {
    std::string renewed = new_token();
    // The row is updated in place, so the account and both keys carry over to the new token.
    const int changed = m_store.execute("UPDATE core_sessions SET token = ?, expires_at = ? WHERE token = ?",
                                        {renewed, m_now() + lifetime_seconds, std::string(token)});
    if (changed == 0) return std::nullopt;
    // These nonces name the old token, which no longer leads to a session.
    m_store.execute("DELETE FROM core_nonces WHERE token = ?", {std::string(token)});
    return renewed;
}

bool ServerSessions::set_keys(std::string_view token, Engine::ByteView aes_key, Engine::ByteView hmac_key) {
    return m_store.execute("UPDATE core_sessions SET aes_key = ?, hmac_key = ? WHERE token = ?",
                           {Bytes(aes_key.begin(), aes_key.end()), Bytes(hmac_key.begin(), hmac_key.end()),
                            std::string(token)}) > 0;
}

bool ServerSessions::expire(std::string_view token) {
    // With the clock at 1000 the row gets 1000, and `check` finds 1000 > 1000 false, so the
    // session counts as expired at once. The row remains, so `renew` can still revive it.
    return m_store.execute("UPDATE core_sessions SET expires_at = ? WHERE token = ?", {m_now(), std::string(token)}) >
           0;
}

void ServerSessions::close(std::string_view token) {
    m_store.execute("DELETE FROM core_sessions WHERE token = ?", {std::string(token)});
    m_store.execute("DELETE FROM core_nonces WHERE token = ?", {std::string(token)});
}

void ServerSessions::close_account(std::string_view account_id) {
    // The nonces must go first: the subquery finds them through the session rows that the next
    // statement deletes.
    m_store.execute("DELETE FROM core_nonces WHERE token IN (SELECT token FROM core_sessions WHERE account_id = ?)",
                    {std::string(account_id)});
    m_store.execute("DELETE FROM core_sessions WHERE account_id = ?", {std::string(account_id)});
}

std::string ServerSessions::issue_nonce(std::string_view token, std::string_view action) {
    // An unknown or expired token gets an empty string, and no row is written.
    if (check(token) != SessionCheck::Valid) return {};
    std::string nonce = new_token();
    m_store.execute("INSERT INTO core_nonces (nonce, token, action, expires_at) VALUES (?, ?, ?, ?)",
                    {nonce, std::string(token), std::string(action), m_now() + NONCE_LIFETIME_SECONDS});
    return nonce;
}

std::optional<ServerSession> ServerSessions::session_of_nonce(std::string_view nonce) const {
    const auto row = m_store.query_one("SELECT token FROM core_nonces WHERE nonce = ? AND expires_at > ?",
                                       {std::string(nonce), m_now()});
    if (!row) return std::nullopt;
    const std::string token = sql_text((*row)[0]);
    // `find` also returns expired sessions, so validity is checked separately. A nonce can outlast
    // its session.
    if (check(token) != SessionCheck::Valid) return std::nullopt;
    return find(token);
}

std::optional<ServerSession> ServerSessions::redeem_nonce(std::string_view nonce, std::string_view action) {
    std::optional<ServerSession> session;
    // Reading and deleting the nonce share one transaction, so that two calls with the same nonce
    // don't both get the session.
    m_store.transaction([&] {
        const auto row = m_store.query_one("SELECT token, action, expires_at FROM core_nonces WHERE nonce = ?",
                                           {std::string(nonce)});
        if (!row) return;
        // Deleted before the checks below, so a nonce presented for the wrong action is spent as
        // well. Each `return` leaves only the lambda, with `session` still empty.
        m_store.execute("DELETE FROM core_nonces WHERE nonce = ?", {std::string(nonce)});
        // A nonce issued at 1000 expires at 1300: it is accepted at 1299 and refused at 1300.
        if (sql_text((*row)[1]) != action || sql_int((*row)[2]) <= m_now()) return;
        if (check(sql_text((*row)[0])) == SessionCheck::Valid) session = find(sql_text((*row)[0]));
    });
    return session;
}

}  // namespace Standins

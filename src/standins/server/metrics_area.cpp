/*
 * Answers three POST endpoints that a client uses in order: it trades a key and password for a
 * bearer token, opens a session with the token, then posts events under that session. Each step
 * leaves a row that a later one checks, the token by hash and expiry, the session by id and user.
 * Refusals carry an errorMessage in JSON, with 401 for credentials and 400 or 422 for the body.
 */
#include "standins/server/metrics_area.h"

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/crypto/hash.h"
#include "engine/device/settings.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

using Engine::Json;
using Engine::Value;
using Engine::ValueMap;

HttpReply json_reply(int status, const ValueMap& body) {
    return {.status = status, .body = Json::write(Value(body))};
}

HttpReply refusal(int status, std::string_view message) {
    return json_reply(status, {{"errorMessage", message}});
}

/// Tokens are kept only as their hashes, so the file gives none away.
std::string token_hash(std::string_view token) {
    return Engine::to_hex(Engine::Crypto::sha256(Engine::to_bytes(token)));
}

// For secrets: the time taken should not show how much of a guess was right, as an ordinary
// comparison might.
bool same_text(std::string_view left, std::string_view right) {
    return Engine::Crypto::equal_in_constant_time(Engine::to_bytes(left), Engine::to_bytes(right));
}

// A missing key and a value that is not text both give an empty string, so callers need to test
// only for that.
std::string text_of(const ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.as_text() ? *found->second.as_text() : std::string();
}

/// The bearer token's hash when it is one of ours and has not expired.
std::optional<std::string> authorized(ServerContext& context, const HttpRequest& request) {
    const std::string header = request.header("authorization");
    constexpr std::string_view PREFIX = "Bearer ";
    // The scheme must be written exactly like this, with one space. A header with nothing after it
    // is refused before any hashing.
    if (!header.starts_with(PREFIX) || header.size() == PREFIX.size()) return std::nullopt;
    const std::string hash = token_hash(std::string_view(header).substr(PREFIX.size()));
    const auto row = context.store.query_one("SELECT expires_at FROM metrics_tokens WHERE token_hash = ?", {hash});
    // The expiry second itself is already too late: a token with expires_at 1000 works at 999 and
    // is refused at 1000.
    if (!row || sql_int(row->at(0)) <= context.now()) return std::nullopt;
    return hash;
}

HttpReply on_auth(ServerContext& context, const HttpRequest& request) {
    const auto body = Json::parse_map(request.body);
    if (!body) return refusal(400, "The body is no JSON object.");
    const std::string key = Engine::Settings::get("metrics.auth_key");
    const std::string password = Engine::Settings::get("metrics.auth_password");
    // An empty key setting closes the endpoint. Without that test, a body that leaves out "key"
    // would read as empty and match it.
    if (key.empty() || !same_text(text_of(*body, "key"), key) || !same_text(text_of(*body, "password"), password))
        return refusal(401, "Unknown key or password.");
    // Thirty-two random bytes, 64 hex digits. The plain token appears only in the reply; the table
    // gets its hash.
    const std::string token = Engine::to_hex(Engine::secure_random_bytes(32));
    // The table holds seconds and the reply minutes: a token made at 1000 is stored with 1000 + 60
    // * 60 = 4600, while expires_in says 60.
    context.store.execute("INSERT INTO metrics_tokens (token_hash, expires_at) VALUES (?, ?)",
                          {token_hash(token), context.now() + MetricsArea::TOKEN_LIFETIME_MINUTES * 60});
    return json_reply(200, {{"access_token", token}, {"expires_in", MetricsArea::TOKEN_LIFETIME_MINUTES}});
}

std::string new_session_id() {
    const std::string hex = Engine::to_hex(Engine::secure_random_bytes(16));
    // Cuts 32 random hex digits into groups of 8, 4, 4, 4 and 12, the layout of a UUID.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

HttpReply on_session(ServerContext& context, const HttpRequest& request) {
    const auto token = authorized(context, request);
    if (!token) return refusal(401, "Missing or unknown token.");
    const auto body = Json::parse_map(request.body);
    // Only userID is required. The other fields are stored as empty texts when they are absent.
    if (!body || text_of(*body, "userID").empty()) return refusal(422, "A session needs a userID.");
    const std::string session_id = new_session_id();
    context.store.execute(
        "INSERT INTO metrics_sessions (session_id, token_hash, user_id, country, os, device_type, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {session_id, *token, text_of(*body, "userID"), text_of(*body, "country"), text_of(*body, "os"),
         text_of(*body, "deviceType"), context.now()});
    return json_reply(200, {{"sessionID", session_id}});
}

HttpReply on_events(ServerContext& context, const HttpRequest& request) {
    if (!authorized(context, request)) return refusal(401, "Missing or unknown token.");
    const auto body = Json::parse_map(request.body);
    if (!body) return refusal(422, "The body is no JSON object.");
    const std::string user_id = text_of(*body, "userID");
    const std::string session_id = text_of(*body, "sessionID");
    const auto events = (*body)["events"].as_list();
    // A list that is too long gets the same answer as none at all. An empty list passes and is
    // answered with 0 accepted.
    if (!events || events->size() > MetricsArea::MAX_EVENTS_PER_CALL) return refusal(422, "No list of events.");
    const auto session =
        context.store.query_one("SELECT user_id FROM metrics_sessions WHERE session_id = ?", {session_id});
    // The userID must be the one the session was opened with, so events are not filed under
    // another user's session.
    if (!session || sql_text(session->at(0)) != user_id) return refusal(422, "Unknown session.");
    // Checks the whole batch before the first write, so one bad event refuses them all. The insert
    // below dereferences eventName without a test and depends on this loop.
    for (const Value& event : *events) {
        if (!event.IsMap() || !event["eventName"].as_text()) return refusal(422, "An event without a name.");
    }
    // The batch is stored whole or not at all, and is committed once instead of once per event.
    context.store.transaction([&] {
        for (const Value& event : *events) {
            // The sequence number is optional; an event without a whole number there is stored
            // with NULL.
            const auto sequence = event["eventParam"]["sequenceID"].as_int64();
            context.store.execute(
                "INSERT INTO metrics_events (user_id, session_id, sequence_id, event_name, event_json, received_at) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {user_id, session_id, sequence ? SqlValue(*sequence) : SqlValue(nullptr), *event["eventName"].as_text(),
                 Json::write(event), context.now()});
        }
        // Trims once per batch, after the inserts. No filter is given, so the limit covers the
        // table and not each user.
        context.store.keep_newest("metrics_events", context.options.kept_events);
    });
    return json_reply(200, {{"accepted", static_cast<std::int64_t>(events->size())}});
}

}  // namespace

// Creates the three tables before the routes that use them.
void install_metrics(ServerContext& context) {
    context.store.ensure_table("metrics_tokens", "token_hash TEXT PRIMARY KEY, expires_at INTEGER NOT NULL");
    context.store.ensure_table("metrics_sessions",
                               "session_id TEXT PRIMARY KEY, token_hash TEXT, user_id TEXT NOT NULL, country TEXT, "
                               "os TEXT, device_type TEXT, created_at INTEGER");
    context.store.ensure_table("metrics_events",
                               "id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, session_id TEXT, sequence_id INTEGER, "
                               "event_name TEXT NOT NULL, event_json TEXT NOT NULL, received_at INTEGER");
    // The handlers copy this pointer, so the context must live as long as the router can call
    // them.
    auto* shared = &context;
    context.router.add_http("POST", std::string(MetricsArea::AUTH_PATH),
                            [shared](const HttpRequest& request) { return on_auth(*shared, request); });
    context.router.add_http("POST", std::string(MetricsArea::SESSION_PATH),
                            [shared](const HttpRequest& request) { return on_session(*shared, request); });
    context.router.add_http("POST", std::string(MetricsArea::EVENTS_PATH),
                            [shared](const HttpRequest& request) { return on_events(*shared, request); });
}

}  // namespace Standins

/*
 * Takes in event batches and sweepstakes entries as encrypted envelopes, and gives out consent
 * texts when the client's are older. Both kinds of post go through open_envelope, then are parsed
 * as JSON, checked and stored. The last part of the route, the stage, is passed to the handler and
 * stored with each row; "cryptoverify" stops after the checks. These handlers answer with HTTP
 * status 200 even on errors, so a client has to read the body.
 */
#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/crypto/aes.h"
#include "engine/device/settings.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

// The publisher's player-data server: encrypted event batches and sweepstakes entries, and the consent texts.
namespace Standins {
namespace {

using Engine::Json;
using Engine::Value;
using Engine::ValueMap;

HttpReply json_reply(const ValueMap& body) {
    return {.status = 200, .body = Json::write(Value(body))};
}

/// The publisher answers its own errors with 200 and a message, which the library reads.
HttpReply data_error(std::string_view message) {
    return json_reply({{"errorMessage", message}});
}

/// The plain text of an envelope, or nothing when it cannot be read with our key.
std::optional<std::string> open_envelope(const std::string& body, std::string& app, std::string& version) {
    const auto envelope = Json::parse_map(body);
    if (!envelope) return std::nullopt;
    const std::string* data = (*envelope)["data"].as_text();
    if (!data) return std::nullopt;
    // These two travel outside the encrypted part and are set before it is opened, so they may be
    // filled even when the result is nothing.
    app = (*envelope)["app"].to_string();
    version = (*envelope)["version"].to_string();
    // The data reads "<iv>:<cipher text>", both in Base64. That alphabet has no colon, so the
    // first one is the separator.
    const auto colon = data->find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto iv = Engine::from_base64(std::string_view(*data).substr(0, colon));
    const auto cipher = Engine::from_base64(std::string_view(*data).substr(colon + 1));
    // The setting's characters are the key bytes themselves, neither hex nor Base64, so it must be
    // 16 bytes long, an AES-128 key. It is read for each envelope, so a changed setting applies
    // from the next one.
    const Engine::Bytes key = Engine::to_bytes(Engine::Settings::get("publisher.aes_key"));
    // CBC needs an IV of exactly one block, which is 16 bytes for AES.
    if (!iv || !cipher || iv->size() != Engine::Crypto::AES_BLOCK_BYTES || key.size() != 16) return std::nullopt;
    const auto plain = Engine::Crypto::aes_cbc_decrypt(key, *iv, *cipher);
    if (!plain) return std::nullopt;
    return std::string(Engine::as_text(*plain));
}

HttpReply on_events(ServerContext& context, const HttpRequest& request, std::string_view stage) {
    std::string app, version;
    const auto plain = open_envelope(request.body, app, version);
    if (!plain) return data_error("The batch could not be decrypted.");
    const auto events = Json::parse_list(*plain);
    if (!events) return data_error("The batch is no JSON array.");
    // One nameless event refuses the whole batch before anything is written. The insert below
    // relies on this when it dereferences the name.
    for (const Value& event : *events) {
        if (!event.IsMap() || !event["eventName"].as_text()) return data_error("An event without a name.");
    }
    // Lets a client test its encryption: the batch has passed the same checks as a real one, but
    // only the count comes back and nothing is stored.
    if (stage == "cryptoverify")
        return json_reply({{"message", "Decrypted."}, {"events", static_cast<std::int64_t>(events->size())}});
    // The event's UUID is the primary key and repeats are ignored, so a batch sent again after a
    // lost answer adds no second rows and is still answered with "Received."
    context.store.transaction([&] {
        for (const Value& event : *events) {
            context.store.execute(
                "INSERT OR IGNORE INTO publisher_events (event_uuid, stage, app, version, event_name, event_json, "
                "received_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {event["eventUUID"].to_string(), std::string(stage), app, version, *event["eventName"].as_text(),
                 Json::write(event), context.now()});
        }
        // Both storing stages share this table and its limit, so test events count towards it too.
        context.store.keep_newest("publisher_events", context.options.kept_events);
    });
    return json_reply({{"message", "Received."}});
}

HttpReply on_sweepstakes(ServerContext& context, const HttpRequest& request, std::string_view stage) {
    std::string app, version;
    const auto plain = open_envelope(request.body, app, version);
    if (!plain) return data_error("The entry could not be decrypted.");
    const auto entry = Json::parse_map(*plain);
    // The two fields an entry cannot do without; an empty text is refused like a missing one.
    if (!entry || (*entry)["email"].to_string().empty() || (*entry)["sweepsEventID"].to_string().empty())
        return data_error("An entry needs a mail address and a sweepstakes.");
    // An entry with a UUID already stored is ignored but still answered with "Entered.", so a
    // client may repeat it.
    context.store.execute(
        "INSERT OR IGNORE INTO publisher_sweepstakes (event_uuid, stage, app, sweeps_event_id, entry_json, "
        "received_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {(*entry)["eventUUID"].to_string(), std::string(stage), app, (*entry)["sweepsEventID"].to_string(),
         Json::write(Value(entry)), context.now()});
    return json_reply({{"message", "Entered."}});
}

HttpReply on_consent_texts(ServerContext& context, const HttpRequest& request) {
    const auto found = request.query.find("lastUpdate");
    // A missing or unreadable lastUpdate counts as 0, which asks for texts of any version above
    // that.
    const std::int64_t known = found == request.query.end() ? 0 : Engine::parse_int(found->second).value_or(0);
    const auto row = context.store.query_one(
        "SELECT version, texts_json FROM publisher_consent_texts ORDER BY version DESC LIMIT 1");
    // The 204 stands inside the JSON, while the HTTP status stays 200. With version 4 stored as
    // the newest, a client that knows 4 gets this answer and one that knows 3 gets the texts.
    if (!row || sql_int(row->at(0)) <= known) return json_reply({{"statusCode", 204}});
    // The stored texts go out as a JSON string, not as a nested object, so the client parses the
    // body a second time.
    return json_reply({{"statusCode", 200}, {"body", sql_text(row->at(1))}});
}

}  // namespace

// Creates the tables first, then registers the routes, whose handlers keep a pointer to the
// context; it must outlive them.
void install_publisher(ServerContext& context) {
    context.store.ensure_table("publisher_events",
                               "event_uuid TEXT PRIMARY KEY, stage TEXT, app TEXT, version TEXT, event_name TEXT, "
                               "event_json TEXT NOT NULL, received_at INTEGER");
    context.store.ensure_table("publisher_sweepstakes",
                               "event_uuid TEXT PRIMARY KEY, stage TEXT, app TEXT, sweeps_event_id TEXT, "
                               "entry_json TEXT NOT NULL, received_at INTEGER");
    context.store.ensure_table("publisher_consent_texts", "version INTEGER PRIMARY KEY, texts_json TEXT NOT NULL");
    auto* shared = &context;
    // The handler's copy of the stage is only a view, but it points to a string literal and stays
    // valid after the loop.
    for (const std::string_view stage : {"userdb", "userdb-test", "cryptoverify"}) {
        context.router.add_http("POST", "/prod/" + std::string(stage), [shared, stage](const HttpRequest& request) {
            return on_events(*shared, request, stage);
        });
    }
    for (const std::string_view stage : {"sweepstakes", "sweepstakes-test"}) {
        context.router.add_http("POST", "/prod/" + std::string(stage), [shared, stage](const HttpRequest& request) {
            return on_sweepstakes(*shared, request, stage);
        });
    }
    context.router.add_http("GET", "/prod/getconsenttranslations",
                            [shared](const HttpRequest& request) { return on_consent_texts(*shared, request); });
}

}  // namespace Standins

// The calls of the support tool. They are signed, not encrypted, and the server takes them only where its operator
// allows them.
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/packets/server_access.h"
#include "framework/services/packets/user_packet_manager.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

using Engine::Value;
using Engine::ValueMap;
using ServerAccess::data_of;

namespace {

// The prefix ends with an opening bracket, which is closed here after the error code.
void log_server_error(std::string_view prefix, const QVServerRelay& relay) {
    DebugManager::log_error(fmt::format("{}{}) {}", prefix, relay.ResponseErrorCode(), relay.ResponseErrorMessage()));
}

// A text that does not fit the pattern gives DateTime::MIN instead of an error, so MIN in a
// HistoricalPacket stands for a date that the server did not give in this form.
Engine::DateTime date_or_min(const Value& value) {
    const auto date = Engine::DateTime::parse_exact(value.to_string(), "yyyy-MM-dd HH:mm:ss");
    return date.value_or(Engine::DateTime::MIN);
}

// A value that is no integer counts as 0, so the result does not tell a missing number from a real
// 0.
int int_or_zero(const Value& value) {
    const auto number = value.as_int64();
    return number ? static_cast<int>(*number) : 0;
}

// Shared path of the three support calls. Each call makes its own relay, so a listener hears only
// the reply to its own request. The listener type is a template parameter because every lambda has
// its own type.
template <class Listener>
void send_internal(UserPacketManager* owner, ValueMap body, Listener listener) {
    const auto relay = std::make_shared<EndpointsRelay>();
    relay->on_call_finished_event.subscribe(owner, std::move(listener));
    relay->send(UserPacketManager::URL_ID_INTERNAL_CALLS, std::make_shared<ValueMap>(std::move(body)), false);
}

}  // namespace

void UserPacketManager::debug_get_user_history(const std::string& qv_id, HistoryCallback callback) {
    // The body names the player by qv_id and carries neither install_id nor session_token, unlike
    // the polls for the current player. The lambda copies the callback, which may be needed after
    // this call has returned.
    send_internal(this, {{"action", ACTION_INTERNAL_GET_USER_HISTORY}, {"qv_id", qv_id}},
                  [this, callback](std::shared_ptr<QVServerRelay> relay) {
                      on_get_user_history_finished_listener(std::move(relay), callback);
                  });
}

void UserPacketManager::debug_add_packet(const std::string& qv_id, const std::string& packet_type,
                                         const std::string& packet_data, AddPacketCallback callback) {
    // The packet data goes out as the text it is given, with no check here.
    send_internal(this,
                  {{"action", ACTION_INTERNAL_ADD_PACKET},
                   {"qv_id", qv_id},
                   {"packet_type", packet_type},
                   {"packet", packet_data}},
                  [this, callback](std::shared_ptr<QVServerRelay> relay) {
                      on_add_packet_finished_listener(std::move(relay), callback);
                  });
}

void UserPacketManager::debug_cancel_packet(const std::string& qv_id, const std::string& packet_id,
                                            CancelPacketCallback callback) {
    // The packet id travels as "hash_id", the field in which the reply to debug_add_packet brings
    // it, so an id from there can be passed here.
    send_internal(this, {{"action", ACTION_INTERNAL_CANCEL_PACKET}, {"qv_id", qv_id}, {"hash_id", packet_id}},
                  [this, callback](std::shared_ptr<QVServerRelay> relay) {
                      on_cancel_packet_finished_listener(std::move(relay), callback);
                  });
}

void UserPacketManager::on_get_user_history_finished_listener(std::shared_ptr<QVServerRelay> finished,
                                                              const HistoryCallback& callback) {
    constexpr auto METHOD = "on_get_user_history_finished_listener";
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    // The cast also gives null for a null relay, so both cases end here and the callback still
    // gets an answer.
    if (!relay) return callback({}, ErrorCode::ClientInvalidData);
    if (relay->ResponseErrorCode() != ErrorCode::None) {
        log_server_error(
            "UserPacketsManager: on_get_user_history_finished_listener: The server code returned an error: (", *relay);
        return callback({}, relay->ResponseErrorCode());
    }

    std::vector<HistoricalPacket> history;
    for (const auto& [id, record] : data_of(*relay).value_or("packets").Members()) {
        // A broken record is logged and left out, and the history is still reported with
        // ErrorCode::None; an empty list can therefore mean that every record was broken.
        if (!record.IsMap() || record.Members().empty()) {
            DebugManager::log_error(
                fmt::format("UserPacketsManager: {}: Could not parse an object to expected data "
                            "type for packet: {} {}",
                            METHOD, id, ServerAccess::kind_name(record)));
            continue;
        }
        // No field is required here, unlike in parse_packets: what cannot be read as a number,
        // flag or date becomes 0, false or MIN. The initializers must keep the order of the
        // struct's members, or this does not compile.
        history.push_back({.PacketID = id,
                           .SystemType = record["packet_type"].to_string(),
                           .AppID = int_or_zero(record["app_id"]),
                           .AppGroupID = int_or_zero(record["app_group_id"]),
                           .DateCreated = date_or_min(record["queued_ts"]),
                           .IsCancelled = record["cancelled"].as_bool().value_or(false),
                           .IsConsumed = record["consumed"].as_bool().value_or(false),
                           .DateConsumed = date_or_min(record["consumed_ts"]),
                           .PacketData = record["packet"].to_string()});
    }
    callback(history, ErrorCode::None);
}

void UserPacketManager::on_add_packet_finished_listener(std::shared_ptr<QVServerRelay> finished,
                                                        const AddPacketCallback& callback) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) return callback("", ErrorCode::ClientInvalidData);
    if (relay->ResponseErrorCode() != ErrorCode::None) {
        log_server_error("UserPacketsManager: on_add_packet_finished_listener: The server code returned an error: (",
                         *relay);
        return callback("", relay->ResponseErrorCode());
    }
    const std::string id = data_of(*relay).value_or("hash_id").to_string();
    // A reply without an error but with no id is reported as ClientMissingData, so None comes only
    // with an id that is not empty.
    callback(id, id.empty() ? ErrorCode::ClientMissingData : ErrorCode::None);
}

void UserPacketManager::on_cancel_packet_finished_listener(std::shared_ptr<QVServerRelay> finished,
                                                           const CancelPacketCallback& callback) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) return callback(ErrorCode::ClientInvalidData);
    if (relay->ResponseErrorCode() != ErrorCode::None) {
        log_server_error("UserPacketsManager: on_cancel_packet_finished_listener: The server code returned an error: (",
                         *relay);
    }
    // Success and failure share this one call: an error is logged above and then passed on.
    // PendingPackets is left as it is.
    callback(relay->ResponseErrorCode());
}

}  // namespace Ostrik

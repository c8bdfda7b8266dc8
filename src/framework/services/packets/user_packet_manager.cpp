/*
 * Polls the server on a slowing heartbeat and keeps the received packets until the server confirms
 * what became of them. A one-second coroutine drives heartbeat_step, whose request ends in the
 * finished listener; parse_packets turns the reply into a batch, and deliver stores it in
 * PendingPackets before offering it to the receivers. A receiver that claims a packet only keeps
 * it from the later receivers. The packet leaves PendingPackets when consume_pending_packets or
 * mark_packets_invalid has been answered and settle runs. The heartbeat index and the elapsed
 * seconds are shared by the coroutine, deliver and the public calls.
 */
#include "framework/services/packets/user_packet_manager.h"

#include "engine/async/routine.h"
#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/packets/server_access.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

using Engine::Value;
using Engine::ValueMap;
using ServerAccess::data_of;

namespace {

void log_error(std::string_view message) {
    DebugManager::log_error(message);
}

std::vector<std::string> ids_of(const std::vector<UserPacketManager::Packet>& packets) {
    std::vector<std::string> ids;
    for (const auto& packet : packets) ids.push_back(packet.PacketID);
    return ids;
}

std::vector<std::string> texts_of(const Value& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items()) {
        if (auto text = item.to_string(); !text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

bool contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

std::string error_text(std::string_view prefix, const QVServerRelay& relay) {
    return fmt::format("{}{}) {}", prefix, relay.ResponseErrorCode(), relay.ResponseErrorMessage());
}

}  // namespace

std::string UserPacketManager::Packet::to_string() const {
    return fmt::format("Packet:\n\tPacketID: {}\n\tSystemType: {}\n\tSource: {}\n\tPacketData: {}", PacketID,
                       SystemType, Source, PacketData);
}

std::string UserPacketManager::HistoricalPacket::to_string() const {
    return fmt::format(
        "Packet:\n\tPacketID: {}\n\tSystemType: {}\n\tAppID: {}\n\tAppGroupID: {}\n\tDateCreated: {}\n\tIsCancelled: "
        "{}\n\tIsConsumed: {}\n\tDateConsumed: {}\n\tPacketData: {}",
        PacketID, SystemType, AppID, AppGroupID, Value(DateCreated).to_string(), Value(IsCancelled).to_string(),
        Value(IsConsumed).to_string(), Value(DateConsumed).to_string(), PacketData);
}

const std::map<int, std::string>& UserPacketManager::INT_TO_SOURCE_IDENTIFIER_DICT() {
    // Built on the first call and then shared. The numbers have a gap: 9 has no entry, so
    // parse_packets leaves a source of "9" as it is.
    static const std::map<int, std::string> s_sources = {
        {0, "Zandric"},  {1, "iOS"},    {2, "iOS iPad"},   {3, "Google"},   {4, "Amazon"},
        {5, "Facebook"}, {6, "Tapjoy"}, {7, "IronSource"}, {8, "Leanplum"}, {10, "FyberOfferwall"}};
    return s_sources;
}

void UserPacketManager::initialize() {
    // The flag is tested and set in one step. A second heartbeat would add to the same
    // m_heartbeat_seconds_elapsed and halve the intervals.
    if (std::exchange(m_is_initialized, true)) return;
    m_current_heartbeat_index = 0;
    CoroutineManager::Instance().start_coroutine(this, "get_pending_packets_heartbeat_coroutine",
                                                 get_pending_packets_heartbeat_coroutine());
}

void UserPacketManager::subscribe_packet_received_delegate(const packet_received_delegate& receiver) {
    m_packet_received_delegates.push_back(receiver);
}

void UserPacketManager::unsubscribe_packet_received_delegate(const packet_received_delegate& receiver) {
    std::erase_if(m_packet_received_delegates,
                  [&](const packet_received_delegate& entry) { return !entry || entry == receiver; });
}

void UserPacketManager::reset_get_packets_heartbeat_frequency() {
    m_current_heartbeat_index = 0;
    m_heartbeat_seconds_elapsed = 0;
}

Engine::Routine UserPacketManager::get_pending_packets_heartbeat_coroutine() {
    // Steps are counted, not clock time: each wait must stay at one second, because heartbeat_step
    // adds exactly 1 for it.
    co_await Engine::Wait::seconds(1);
    while (true) {
        heartbeat_step();
        co_await Engine::Wait::seconds(1);
    }
}

// Polls when the seconds since the last poll reach the current interval, then moves on to the next
// longer one. While the player is logged in and no packets arrive, the intervals 1, 2, 4, 8, 10,
// 15, 60 and 300 put the polls 1, 3, 7, 15, 25, 40, 100 and 400 seconds after the start, and then
// 300 seconds apart.
void UserPacketManager::heartbeat_step() {
    m_heartbeat_seconds_elapsed += 1;
    const int last = static_cast<int>(GET_PENDING_PACKETS_HEARTBEAT_SECONDS.size()) - 1;
    if (m_heartbeat_seconds_elapsed < GET_PENDING_PACKETS_HEARTBEAT_SECONDS[m_current_heartbeat_index]) return;

    if (ServerAccess::IsLoggedIn()) get_pending_packets();
    // The index stops at the last entry, 7, which keeps the array access above in range.
    if (m_current_heartbeat_index < last) ++m_current_heartbeat_index;
}

void UserPacketManager::get_pending_packets() {
    // Reset before the login check, so a call from outside also restarts the running interval; the
    // index stays where it is.
    m_heartbeat_seconds_elapsed = 0;
    m_last_get_pending_packets_call_date = QVDateTime::Now();
    if (!ServerAccess::IsLoggedIn()) return;

    const ValueMap body = {{"action", ACTION_GET_PENDING_PACKETS},
                           {"install_id", UserIDs::InstallID()},
                           {"session_token", ServerAccess::SessionToken()}};
    const auto relay = std::make_shared<EndpointsRelay>();
    relay->on_call_finished_event.subscribe(this, &UserPacketManager::on_get_pending_packets_finished_listener);
    relay->send(URL_ID, std::make_shared<ValueMap>(body), true);
}

void UserPacketManager::on_get_pending_packets_finished_listener(std::shared_ptr<QVServerRelay> finished) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) {
        return log_error(
            "UserPacketsManager: on_get_pending_packets_finished_listener: Could not parse server relay object.");
    }

    const ErrorCode code = relay->ResponseErrorCode();
    if (code == ErrorCode::ServerTokenInvalid) return ServerAccess::relogin_then_resend(relay);
    if (code == ErrorCode::ServerTokenExpired) return ServerAccess::renew_then_resend(relay);
    if (code != ErrorCode::None) {
        return log_error(error_text(
            "UserPacketsManager: on_get_pending_packets_finished_listener: The server code returned an error: (",
            *relay));
    }

    const Value packets = data_of(*relay).value_or("packets");
    if (packets.Members().empty()) return;
    deliver(parse_packets(packets.Members()));
}

std::vector<UserPacketManager::Packet> UserPacketManager::parse_packets(const ValueMap& packets) const {
    std::vector<Packet> batch;
    for (const auto& [id, record] : packets) {
        // A packet stays pending until it is settled, and a poll in between may bring it again. It
        // is skipped here without a log entry, so it is not delivered twice.
        if (is_pending(id)) continue;
        if (!record.IsMap() || record.Members().empty()) {
            log_error(
                fmt::format("UserPacketsManager: on_get_pending_packets_finished_listener: Could not parse an object "
                            "to expected data type for packet: {} {}",
                            id, ServerAccess::kind_name(record)));
            continue;
        }
        // Only the presence of the three fields is checked. A bad record costs only itself: the
        // rest of the batch still goes out.
        const auto& fields = record.Members();
        if (!fields.contains("packet_type")) {
            log_error(
                "UserPacketsManager: on_get_pending_packets_finished_listener: Could not parse type for a packet.");
            continue;
        }
        if (!fields.contains("packet_source")) {
            log_error(
                "UserPacketsManager: on_get_pending_packets_finished_listener: Could not parse source for a packet.");
            continue;
        }
        if (!fields.contains("packet")) {
            log_error(
                "UserPacketsManager: on_get_pending_packets_finished_listener: Could not parse main data for a "
                "packet.");
            continue;
        }
        std::string source = record["packet_source"].to_string();
        // A numeric source is replaced by its name, so "1" becomes "iOS". A number without a name,
        // and a text that is not a number, stay as received.
        if (const auto code = Engine::parse_int(source)) {
            const auto& sources = INT_TO_SOURCE_IDENTIFIER_DICT();
            if (const auto found = sources.find(*code); found != sources.end()) source = found->second;
        }
        batch.push_back({id, record["packet_type"].to_string(), std::move(source), record["packet"].to_string()});
    }
    return batch;
}

void UserPacketManager::deliver(std::vector<Packet> batch) {
    if (batch.empty()) return;
    // A batch with new packets moves the heartbeat straight to its last interval of 300 seconds,
    // until reset_get_packets_heartbeat_frequency starts the series again.
    m_current_heartbeat_index = static_cast<int>(GET_PENDING_PACKETS_HEARTBEAT_SECONDS.size()) - 1;
    // Stored before any receiver runs, so that a receiver may consume a packet at once and settle
    // will find it.
    PendingPackets.insert(PendingPackets.end(), batch.begin(), batch.end());

    // A copy, since a receiver may subscribe or unsubscribe.
    for (const auto& receiver : std::vector(m_packet_received_delegates)) {
        if (!receiver) continue;
        const auto taken = ids_of(receiver(batch));
        // Claimed packets leave only this local batch. Of packets A, B and C, when the first
        // receiver returns A, the second is given B and C; all three stay in PendingPackets until
        // settled.
        std::erase_if(batch, [&](const Packet& packet) { return contains(taken, packet.PacketID); });
        if (batch.empty()) return;
    }
}

void UserPacketManager::consume_pending_packets(HandleCallback callback, const std::vector<Packet>& packets) {
    // The callback also runs for refused input, and then before this call returns. Its three lists
    // are absent in that case, whereas a server error fills FailedIDs.
    if (packets.empty()) {
        log_error("UserPacketsManager: consume_pending_packets: no packets provided!");
        return callback({}, ErrorCode::ClientInvalidData);
    }
    handle_pending_packets(ACTION_CONSUME_PACKETS, std::move(callback), ids_of(packets));
}

void UserPacketManager::consume_pending_packets(HandleCallback callback, const std::vector<std::string>& packet_ids) {
    if (packet_ids.empty()) {
        log_error("UserPacketsManager: consume_pending_packets: no packet ids provided!");
        return callback({}, ErrorCode::ClientInvalidData);
    }
    handle_pending_packets(ACTION_CONSUME_PACKETS, std::move(callback), packet_ids);
}

void UserPacketManager::mark_packets_invalid(HandleCallback callback, const std::vector<Packet>& packets) {
    if (packets.empty()) {
        log_error("UserPacketsManager: mark_packets_invalid: no packets provided!");
        return callback({}, ErrorCode::ClientInvalidData);
    }
    handle_pending_packets(ACTION_MARK_PACKETS_INVALID, std::move(callback), ids_of(packets));
}

void UserPacketManager::mark_packets_invalid(HandleCallback callback, const std::vector<std::string>& packet_ids) {
    // Empty input is caught in handle_pending_packets, which answers the callback with
    // ClientInvalidData.
    handle_pending_packets(ACTION_MARK_PACKETS_INVALID, std::move(callback), packet_ids);
}

void UserPacketManager::handle_pending_packets(std::string_view action, HandleCallback callback,
                                               std::vector<std::string> packet_ids) {
    if (packet_ids.empty()) {
        log_error("UserPacketsManager: handle_pending_packets: no packet ids provided!");
        return callback({}, ErrorCode::ClientInvalidData);
    }
    // The ids travel as one JSON text, not as a list value: ids a and b become ["a","b"] in a
    // single field.
    const ValueMap body = {{"action", action},
                           {"install_id", UserIDs::InstallID()},
                           {"session_token", ServerAccess::SessionToken()},
                           {"hash_ids", Engine::Json::write(Value::list_of(packet_ids))}};
    const auto relay = std::make_shared<EndpointsRelay>();
    // The lambda keeps its own copies of the callback and the ids, since the reply may come after
    // this call has returned.
    relay->on_call_finished_event.subscribe(
        this, [this, callback, packet_ids](const std::shared_ptr<QVServerRelay>& finished) {
            on_handle_finished_listener(finished, callback, packet_ids);
        });
    relay->send(URL_ID, std::make_shared<ValueMap>(body), true);
}

void UserPacketManager::on_handle_finished_listener(std::shared_ptr<QVServerRelay> relay,
                                                    const HandleCallback& callback,
                                                    const std::vector<std::string>& packet_ids) {
    if (!relay) return callback({}, ErrorCode::ClientInvalidData);
    // On an error nothing is settled: the packets stay in PendingPackets, and FailedIDs lists
    // every id of the request so that the caller can try again.
    if (relay->ResponseErrorCode() != ErrorCode::None) {
        return callback({std::vector<std::string>(), std::vector<std::string>(), packet_ids},
                        relay->ResponseErrorCode());
    }
    const auto& data = data_of(*relay);
    auto completed = texts_of(data.value_or("completed"));
    auto invalid = texts_of(data.value_or("invalid_id"));
    auto retry = texts_of(data.value_or("retry"));
    // A mismatch is only logged. For 3 ids sent, 1 completed and 1 retry make 2, yet the completed
    // one is still settled.
    if (completed.size() + invalid.size() + retry.size() != packet_ids.size()) {
        log_error(
            "UserPacketsManager: on_handle_finished_listener: returned ids count does not match pending consume id "
            "count!");
    }
    // This runs before the lists are moved into the result, and before the callback, which then
    // sees PendingPackets already updated. Retry ids are not passed in, so those packets stay
    // pending.
    settle(completed, invalid);
    callback({std::move(completed), std::move(invalid), std::move(retry)}, ErrorCode::None);
}

void UserPacketManager::settle(const std::vector<std::string>& completed, const std::vector<std::string>& invalid) {
    std::erase_if(PendingPackets, [&](const Packet& packet) { return contains(completed, packet.PacketID); });
    for (const auto& id : invalid) {
        const auto found = std::ranges::find(PendingPackets, id, &Packet::PacketID);
        // The copy is taken for the log before the entry is erased. An id that is not pending logs
        // an empty Packet, and the erase then removes nothing.
        const Packet matching = found == PendingPackets.end() ? Packet() : *found;
        log_error(fmt::format("UserPacketsManager: on_handle_finished_listener: Received a bad id: {} matching {}", id,
                              matching.to_string()));
        std::erase_if(PendingPackets, [&](const Packet& packet) { return packet.PacketID == id; });
    }
}

bool UserPacketManager::is_pending(std::string_view packet_id) const {
    return std::ranges::any_of(PendingPackets, [&](const Packet& packet) { return packet.PacketID == packet_id; });
}

}  // namespace Ostrik

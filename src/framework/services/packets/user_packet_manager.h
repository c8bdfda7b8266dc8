#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"
#include "engine/core/time/date_time.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/server/qv_server_call.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

class QVServerRelay;

/// Polls the server for the player's user packets, offers each new batch to the receivers in turn, and tells the
/// server which packets were consumed or are broken. What a packet means is for its receiver. Main thread only.
class UserPacketManager : public Singleton<UserPacketManager> {
public:
    using ErrorCode = QVServerCall::ErrorCode;

    struct Packet {
        std::string PacketID;
        std::string SystemType;
        std::string Source;
        std::string PacketData;

        std::string to_string() const;
    };

    /// All three lists are absent in the result of a refused request.
    struct HandlePacketResult {
        std::optional<std::vector<std::string>> HandledIDs;
        std::optional<std::vector<std::string>> BadIDs;
        std::optional<std::vector<std::string>> FailedIDs;
    };

    struct HistoricalPacket {
        std::string PacketID;
        std::string SystemType;
        int AppID = 0;
        int AppGroupID = 0;
        Engine::DateTime DateCreated;
        bool IsCancelled = false;
        bool IsConsumed = false;
        Engine::DateTime DateConsumed;
        std::string PacketData;

        std::string to_string() const;
    };

    /// Given the new packets that earlier receivers left, returns those that it handled.
    using packet_received_delegate = Engine::Delegate<std::vector<Packet>(std::vector<Packet>)>;
    using HandleCallback = Engine::Action<HandlePacketResult, ErrorCode>;
    using HistoryCallback = Engine::Action<std::vector<HistoricalPacket>, ErrorCode>;
    using AddPacketCallback = Engine::Action<std::string, ErrorCode>;
    using CancelPacketCallback = Engine::Action<ErrorCode>;

    static constexpr std::string_view URL_ID = "UserPackets";
    static constexpr std::string_view URL_ID_INTERNAL_CALLS = "UserPacketsInternal";
    static constexpr std::string_view ACTION_GET_PENDING_PACKETS = "get_packets";
    static constexpr std::string_view ACTION_CONSUME_PACKETS = "consume_packets";
    static constexpr std::string_view ACTION_MARK_PACKETS_INVALID = "mark_broken_packets";
    static constexpr std::string_view ACTION_INTERNAL_GET_USER_HISTORY = "internal/get_user_history";
    static constexpr std::string_view ACTION_INTERNAL_ADD_PACKET = "internal/add_packet";
    static constexpr std::string_view ACTION_INTERNAL_CANCEL_PACKET = "internal/cancel_packet";
    static constexpr std::array<float, 8> GET_PENDING_PACKETS_HEARTBEAT_SECONDS = {1, 2, 4, 8, 10, 15, 60, 300};
    static const std::map<int, std::string>& INT_TO_SOURCE_IDENTIFIER_DICT();

    /// Once: starts the heartbeat that polls while the player is logged in.
    void initialize();
    bool IsInitialized() const { return m_is_initialized; }

    void subscribe_packet_received_delegate(const packet_received_delegate& receiver);
    /// Removes every entry of the receiver, and every empty one.
    void unsubscribe_packet_received_delegate(const packet_received_delegate& receiver);
    /// The next poll comes within about a second, and the fast series starts again.
    void reset_get_packets_heartbeat_frequency();

    void get_pending_packets();
    void consume_pending_packets(HandleCallback callback, const std::vector<Packet>& packets);
    void consume_pending_packets(HandleCallback callback, const std::vector<std::string>& packet_ids);
    void mark_packets_invalid(HandleCallback callback, const std::vector<Packet>& packets);
    void mark_packets_invalid(HandleCallback callback, const std::vector<std::string>& packet_ids);

    /// Calls of the support tool, for any player.
    void debug_get_user_history(const std::string& qv_id, HistoryCallback callback);
    void debug_add_packet(const std::string& qv_id, const std::string& packet_type, const std::string& packet_data,
                          AddPacketCallback callback);
    void debug_cancel_packet(const std::string& qv_id, const std::string& packet_id, CancelPacketCallback callback);

    /// The packets of a poll's "packets" object that are new and whole; each one that is not is logged and left out.
    std::vector<Packet> parse_packets(const Engine::ValueMap& packets) const;

    /// Received and not yet settled, in the order of arrival.
    std::vector<Packet> PendingPackets;

private:
    friend class Singleton<UserPacketManager>;
    UserPacketManager() = default;

    Engine::Routine get_pending_packets_heartbeat_coroutine();
    void heartbeat_step();
    void on_get_pending_packets_finished_listener(std::shared_ptr<QVServerRelay> relay);
    void deliver(std::vector<Packet> batch);

    void handle_pending_packets(std::string_view action, HandleCallback callback, std::vector<std::string> packet_ids);
    void on_handle_finished_listener(std::shared_ptr<QVServerRelay> relay, const HandleCallback& callback,
                                     const std::vector<std::string>& packet_ids);
    void settle(const std::vector<std::string>& completed, const std::vector<std::string>& invalid);

    void on_get_user_history_finished_listener(std::shared_ptr<QVServerRelay> relay, const HistoryCallback& callback);
    void on_add_packet_finished_listener(std::shared_ptr<QVServerRelay> relay, const AddPacketCallback& callback);
    void on_cancel_packet_finished_listener(std::shared_ptr<QVServerRelay> relay, const CancelPacketCallback& callback);

    bool is_pending(std::string_view packet_id) const;

    std::vector<packet_received_delegate> m_packet_received_delegates;
    int m_current_heartbeat_index = 0;
    float m_heartbeat_seconds_elapsed = 0;
    Engine::DateTime m_last_get_pending_packets_call_date;
    bool m_is_initialized = false;
};

}  // namespace Ostrik

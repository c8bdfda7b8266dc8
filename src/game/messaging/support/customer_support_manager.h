#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/services/packets/user_packet_manager.h"

namespace Trel {

class RewardBase;

/// A gift that support staff sent: rewards and a message, held until the server confirms that it is consumed.
class CustomerSupportPacket {
public:
    static constexpr std::string_view KEY_REWARDS = "rewards";
    static constexpr std::string_view KEY_MESSAGE = "message";
    static constexpr std::string_view REWARD_SOURCE = "CustomerSupport";

    CustomerSupportPacket(std::string packet_id, std::vector<std::shared_ptr<RewardBase>> rewards, std::string message);

    /// Null for a packet without id, with undecodable data or without rewards.
    static std::shared_ptr<CustomerSupportPacket> from_user_packet(
        const Ostrik::UserPacketManager::Packet& user_packet);

    void claim_rewards();

    std::string PacketID;
    std::vector<std::shared_ptr<RewardBase>> Rewards;
    std::string Message;
    bool IsConsuming = false;
};

/// Takes the gifts of support from the user packets, and pays each once the server has consumed it.
class CustomerSupportManager {
public:
    using PacketPtr = std::shared_ptr<CustomerSupportPacket>;

    static constexpr std::string_view PACKET_TYPE = "CustomerService";

    static inline Engine::Event<> on_packets_available_event;
    static inline Engine::Event<> on_packets_consumed_event;

    static void setup();
    static std::vector<Ostrik::UserPacketManager::Packet> on_packets_received_listener(
        std::vector<Ostrik::UserPacketManager::Packet> packets);
    static void consume_packet(const PacketPtr& packet);
    static void on_consume_packets(const Ostrik::UserPacketManager::HandlePacketResult& result,
                                   Ostrik::UserPacketManager::ErrorCode error);

    static std::vector<PacketPtr>& PendingPackets() { return s_pending_packets; }
    /// The gifts that the last consume result paid.
    static const std::vector<PacketPtr>& LastHandledPackets() { return s_last_handled_packets; }

private:
    static inline std::vector<PacketPtr> s_pending_packets;
    static inline std::vector<PacketPtr> s_last_handled_packets;
};

}  // namespace Trel

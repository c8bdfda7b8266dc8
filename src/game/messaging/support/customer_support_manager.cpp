/*
 * Turns user packets of one system type into gifts and grants their rewards once a consume result
 * lists them as handled. The received listener parses and queues the gifts, consume_packet sends a
 * gift's id to the packet service, and on_consume_packets settles the answer against the queue.
 * The pending and last handled lists are static and shared by all callers. IsConsuming marks a
 * gift between its request and the answer.
 */
#include "game/messaging/support/customer_support_manager.h"

#include <algorithm>

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable_provider_manager.h"

namespace Trel {

using Ostrik::UserPacketManager;

CustomerSupportPacket::CustomerSupportPacket(std::string packet_id, std::vector<std::shared_ptr<RewardBase>> rewards,
                                             std::string message)
    : PacketID(std::move(packet_id)), Rewards(std::move(rewards)), Message(std::move(message)) {}

std::shared_ptr<CustomerSupportPacket> CustomerSupportPacket::from_user_packet(
    const UserPacketManager::Packet& user_packet) {
    // The id is how a consume result finds its gift again, so a packet without one could not be
    // settled.
    if (user_packet.PacketID.empty()) return nullptr;
    const auto data = Engine::Json::parse_map(user_packet.PacketData);
    if (!data || data->empty()) return nullptr;
    const auto rewards = data->find(std::string(KEY_REWARDS));
    // as_text gives null for a value that is not text, so such an entry is refused like a missing
    // one.
    if (rewards == data->end() || !rewards->second.as_text()) {
        if (Engine::Device::IsDebugBuild())
            Ostrik::DebugManager::log_error("CustomerSupportPacket: from_user_packet: the packet has no rewards");
        return nullptr;
    }
    std::vector<std::shared_ptr<RewardBase>> parsed;
    // For "a| |b" the split gives "a", " " and "b"; the blank piece becomes empty after trimming
    // and is skipped, which leaves two rewards to parse.
    for (const auto& piece : Engine::split(*rewards->second.as_text(), '|', Engine::EmptyPieces::Drop)) {
        const std::string reward_string(Engine::trim(piece));
        if (reward_string.empty()) continue;
        // A piece that does not parse is left out and the rest of the gift is kept, so the list
        // may end up shorter or empty.
        if (auto reward = RewardableProviderManager::parse_reward(reward_string, REWARD_SOURCE))
            parsed.push_back(std::move(reward));
    }
    const auto message = data->find(std::string(KEY_MESSAGE));
    // Points into data, which lives until the text is copied below. A missing or non-text message
    // becomes an empty string.
    const std::string* text = message != data->end() ? message->second.as_text() : nullptr;
    return std::make_shared<CustomerSupportPacket>(user_packet.PacketID, std::move(parsed),
                                                   text ? *text : std::string());
}

void CustomerSupportPacket::claim_rewards() {
    // The list is not cleared, so a second call would claim again; on_consume_packets calls this
    // once and then takes the gift off the queue.
    for (const auto& reward : Rewards)
        if (reward) reward->claim_reward(REWARD_SOURCE);
}

void CustomerSupportManager::setup() {
    UserPacketManager::Instance().subscribe_packet_received_delegate(&on_packets_received_listener);
}

std::vector<UserPacketManager::Packet> CustomerSupportManager::on_packets_received_listener(
    std::vector<UserPacketManager::Packet> packets) {
    std::vector<UserPacketManager::Packet> taken;
    bool is_any_added = false;
    for (auto& packet : packets) {
        if (packet.SystemType != PACKET_TYPE) continue;
        if (auto gift = CustomerSupportPacket::from_user_packet(packet)) {
            s_pending_packets.push_back(std::move(gift));
            is_any_added = true;
        }
        // Taken by type, even if no gift could be made from it. The move comes last because
        // from_user_packet still reads the packet.
        taken.push_back(std::move(packet));
    }
    // Raised once after the loop, so listeners find the whole batch in the queue.
    if (is_any_added) on_packets_available_event.raise();
    return taken;
}

void CustomerSupportManager::consume_packet(const PacketPtr& packet) {
    if (!packet) return;
    // Set before the request, so that an answer arriving during the call can still clear it.
    packet->IsConsuming = true;
    UserPacketManager::Instance().consume_pending_packets(&on_consume_packets,
                                                          std::vector<std::string>{packet->PacketID});
}

void CustomerSupportManager::on_consume_packets(const UserPacketManager::HandlePacketResult& result,
                                                UserPacketManager::ErrorCode) {
    const auto with_id = [](const std::string& id) { return [&id](const PacketPtr& p) { return p->PacketID == id; }; };
    // Emptied first, so the list reflects this answer alone, even when it paid nothing.
    s_last_handled_packets.clear();
    // Bad ids leave the queue without any reward.
    for (const auto& id : result.BadIDs.value_or(std::vector<std::string>{}))
        std::erase_if(s_pending_packets, with_id(id));
    for (const auto& id : result.HandledIDs.value_or(std::vector<std::string>{})) {
        const auto found = std::ranges::find_if(s_pending_packets, with_id(id));
        // An id without a pending gift, such as one settled earlier, pays nothing.
        if (found == s_pending_packets.end()) continue;
        // This copy of the pointer keeps the gift alive after the erase, for the handled list.
        const PacketPtr packet = *found;
        packet->claim_rewards();
        packet->IsConsuming = false;
        s_pending_packets.erase(found);
        s_last_handled_packets.push_back(packet);
    }
    // A failed consume may be tried again: the gift stays, claimable.
    for (const auto& id : result.FailedIDs.value_or(std::vector<std::string>{}))
        for (const auto& packet : s_pending_packets)
            if (packet->PacketID == id) packet->IsConsuming = false;
    // A refused request lists nothing; none of its gifts is on its way any longer.
    if (!result.HandledIDs && !result.BadIDs && !result.FailedIDs)
        for (const auto& packet : s_pending_packets) packet->IsConsuming = false;
    on_packets_consumed_event.raise();
}

}  // namespace Trel

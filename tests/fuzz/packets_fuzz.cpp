#include <cmath>
#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/scene/scene_object.h"
#include "framework/ads/engine/ad_system_core.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/packets/user_packet_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/messaging/support/customer_support_manager.h"
#include "game/spine/text/string_helper.h"
#include "support/economy_fixture.h"

using namespace Engine;
using Ostrik::UserPacketManager;

namespace {

void read_packet(const UserPacketManager::Packet& packet) {
    static Ostrik::AdSystemCore* s_ads =
        Engine::SceneObject::create("Ads")->add_component<Ostrik::AdSystemCore>().get();
    if (const auto gift = Trel::CustomerSupportPacket::from_user_packet(packet)) {
        for (const auto& reward : gift->Rewards) {
            if (!reward) std::abort();
        }
    }
    const Ostrik::OfferwallRewardInfo reward = s_ads->parse_offerwall_reward_info(packet);
    if (reward.is_valid() && reward.m_reward_id != packet.PacketID) std::abort();
}

}  // namespace

/// What the server queues for the player: the input is a poll's "packets" object, and also the payload of one
/// packet of each kind and a reward string. Each packet read is whole, and every reward has an amount that is a
/// number or -1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_started = [] {
        // Its folder goes at the end of the run.
        static Testing::Economy* s_economy = new Testing::Economy();
        std::atexit([] { delete s_economy; });
        Testing::Economy::start();
        Ostrik::DebugManager::set_log_level(Ostrik::LogLevel::LogNone);
        return true;
    }();
    (void)s_started;
    const std::string text(as_text({data, size}));

    if (const auto packets = Json::parse_map(text)) {
        for (const auto& packet : UserPacketManager::Instance().parse_packets(*packets)) {
            if (!packets->contains(packet.PacketID)) std::abort();
            read_packet(packet);
        }
    }
    for (const char* source : {"6", "9", "Support"}) {
        read_packet({"fuzz", "CustomerService", source, text});
        read_packet({"fuzz", "Offerwall", source, text});
    }

    const auto items = Trel::StringHelper::split_list(text);
    if (!std::isfinite(Trel::RewardableProviderManager::get_reward_amount(items))) std::abort();
    Trel::RewardableProviderManager::get_reward_count(items);
    Trel::RewardableProviderManager::get_reward_level(items);
    Trel::RewardableProviderManager::parse_reward(text, "Fuzz");
    return 0;
}

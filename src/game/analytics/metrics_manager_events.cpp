#include "game/analytics/metrics_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"

namespace Trel {

// TODO(minigame): the pitch listeners ("missionStarted" when a pitch starts playing, "missionCompleted" and the
// "MinigameReward" or "MinigameConsolationPrize" item action when its reward is claimed) need BiddingPitch and
// BiddingRewardsManager.

void MetricsManager::on_festival_rewards_claimed_listener(std::shared_ptr<RewardFestival> reward) {
    if (!reward) return;
    const std::string reward_name = "FestivalReward";
    const auto products = build_sub_rewards_data(*reward, &reward_name);
    track_item_action("FestivalReward", Engine::enum_name(reward->WorldType()), std::to_string(reward->Rank()),
                      "Claimed", &products);
}

void MetricsManager::on_lucky_event_available_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    if (!lucky_event || !LuckyEventManager::is_video_offer_unlocked(lucky_event->WorldType())) return;
    track_ui_interaction("LuckyEvent", "displayed", Engine::enum_name(lucky_event->LuckyEventType()));
}

void MetricsManager::on_lucky_event_activated_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    if (!lucky_event) return;
    track_ui_interaction("LuckyEvent", "Pressed", lucky_event->MetricsType(), "HUD");
}

void MetricsManager::on_lucky_event_claimed_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    if (!lucky_event) return;
    const auto spent = build_products(
        nullptr, Engine::ValueList{build_item_entry("LuckyEvent", Engine::enum_name(lucky_event->LuckyEventType()), 1)},
        std::nullopt);
    const auto received = build_products(
        nullptr, std::nullopt, Engine::ValueList{build_virtual_currency_entry(lucky_event->RewardCurrencyDelta())});
    TransactionType type = TransactionType::Free;
    std::string error;
    if (const auto* offer = dynamic_cast<const LuckyEventVideoOffer*>(lucky_event.get())) {
        if (!VIPManager::IsActive()) type = TransactionType::IncentVideo;
        if (offer->VideoStatus() == IncentRewardStatus::Consolation) error = "VideoFailed";
    }
    track_local_transaction(type, "LuckyEventReward", &spent, &received, lucky_event->MetricsType(), {}, error);
}

}  // namespace Trel

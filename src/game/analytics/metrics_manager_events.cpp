/*
 * Reports the bidding minigame, festival rewards and lucky events to analytics. Pitches are
 * treated as missions: get_pitch_data fills the shared fields for both the start and the
 * completion event, and a claimed reward is also sent as an item action. Lucky events go from
 * displayed to pressed as UI interactions and end as a transaction when claimed. Handlers return
 * without tracking when their pointer is null.
 */
#include "game/analytics/metrics_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/bidding/bidding_difficulty.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/bidding/bidding_pitch.h"
#include "game/events/bidding/bidding_rewards_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"

namespace Trel {

// Adds its keys to the caller's map and leaves that map untouched when there is no pitch. A pitch
// without a difficulty is named after the Invalid type, so missionName is still present.
void MetricsManager::get_pitch_data(const BiddingPitch* pitch, Engine::ValueMap& data) {
    if (!pitch) return;
    const auto& difficulty = pitch->Difficulty();
    data["missionName"] = difficulty ? Engine::enum_name(difficulty->DifficultyType())
                                     : Engine::enum_name(BiddingDifficultyType::Invalid);
    data["missionType"] = "BiddingMinigame";
    // The ID is the number of rewards claimed so far, not something stored in the pitch. It
    // therefore depends on when this runs: after three claims the event carries "3".
    data["missionID"] = std::to_string(claimed_pitch_rewards());
}

int MetricsManager::claimed_pitch_rewards() {
    // Without a rewards manager the count is zero, which looks the same as no reward claimed yet.
    // The shop handler for crates uses this count too.
    const auto* rewards = BiddingMinigameManager::RewardsManager();
    return rewards ? rewards->ClaimedRewardCount() : 0;
}

void MetricsManager::on_pitch_started_listener(std::shared_ptr<BiddingPitch> pitch) {
    if (!pitch) return;
    auto& data = get_event_data_dict();
    get_pitch_data(pitch.get(), data);
    track_event(Ostrik::MetricEventData("missionStarted", data));
}

void MetricsManager::on_pitch_reward_claimed_listener(std::shared_ptr<BiddingPitch> pitch, int count,
                                                      std::shared_ptr<RewardBase> reward) {
    if (!pitch) return;
    const std::string reward_name = "BiddingMinigameReward";
    // A missing reward gives an empty product map and the Invalid reward type below; both events
    // are still sent.
    const auto products = reward ? build_reward_data(*reward, &reward_name) : Engine::ValueMap();
    const bool is_won = pitch->State() == BiddingPitchState::PlayerWon;
    auto& data = get_event_data_dict();
    get_pitch_data(pitch.get(), data);
    data["actionDelay"] = 0.0f;
    // Progress is all or nothing: 1 for PlayerWon and 0 for any other state, with no partial
    // values.
    data["missionProgress"] = is_won ? 1.0f : 0.0f;
    data["reward"] = products;
    track_event(Ostrik::MetricEventData("missionCompleted", data));
    // The same products go out a second time as an item action, where the win or consolation is
    // told by the item name instead of the progress value.
    track_item_action(is_won ? "MinigameReward" : "MinigameConsolationPrize",
                      Engine::enum_name(reward ? reward->RewardType() : RewardType::Invalid), std::to_string(count),
                      "Claimed", &products);
}

void MetricsManager::on_festival_rewards_claimed_listener(std::shared_ptr<RewardFestival> reward) {
    if (!reward) return;
    const std::string reward_name = "FestivalReward";
    const auto products = build_sub_rewards_data(*reward, &reward_name);
    track_item_action("FestivalReward", Engine::enum_name(reward->WorldType()), std::to_string(reward->Rank()),
                      "Claimed", &products);
}

void MetricsManager::on_lucky_event_available_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    // The gate is the video offer unlock in the event's own world, and it applies to all lucky
    // events, not just those that are video offers.
    if (!lucky_event || !LuckyEventManager::is_video_offer_unlocked(lucky_event->WorldType())) return;
    track_ui_interaction("LuckyEvent", "displayed", Engine::enum_name(lucky_event->LuckyEventType()));
}

void MetricsManager::on_lucky_event_activated_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    if (!lucky_event) return;
    track_ui_interaction("LuckyEvent", "Pressed", lucky_event->MetricsType(), "HUD");
}

void MetricsManager::on_lucky_event_claimed_listener(std::shared_ptr<LuckyEventBase> lucky_event) {
    if (!lucky_event) return;
    // The spent side is the lucky event itself, as one item, and the received side is the currency
    // it paid out.
    const auto spent = build_products(
        nullptr, Engine::ValueList{build_item_entry("LuckyEvent", Engine::enum_name(lucky_event->LuckyEventType()), 1)},
        std::nullopt);
    const auto received = build_products(
        nullptr, std::nullopt, Engine::ValueList{build_virtual_currency_entry(lucky_event->RewardCurrencyDelta())});
    TransactionType type = TransactionType::Free;
    std::string error;
    // Events that are not video offers stay Free with no error. A video offer becomes IncentVideo
    // unless VIP is active, and a consolation result adds "VideoFailed" whether or not VIP is
    // active.
    if (const auto* offer = dynamic_cast<const LuckyEventVideoOffer*>(lucky_event.get())) {
        if (!VIPManager::IsActive()) type = TransactionType::IncentVideo;
        if (offer->VideoStatus() == IncentRewardStatus::Consolation) error = "VideoFailed";
    }
    track_local_transaction(type, "LuckyEventReward", &spent, &received, lucky_event->MetricsType(), {}, error);
}

}  // namespace Trel

/*
 * Shows rewarded videos and offerwalls through the ad system and turns what they grant into points
 * and events. A granted video goes from its listener to add_points, which records the time and
 * raises the completion event. Offerwall rewards are consumed first, and the consumed ones reach
 * add_points, which also banks them in a saved list for their provider. They stay there until
 * apply_points pays out the sum as one currency reward and empties the bank. setup must run first,
 * to subscribe the listeners and load the saved banks.
 */
#include "game/events/incentives/incentivize_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/named_enum.h"
#include "engine/core/text/number_text.h"
#include "engine/kit/localization.h"
#include "framework/ads/ad_system.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

namespace {

using Ostrik::AdSystem;

std::string lower(std::string_view text) {
    std::string result(text);
    // tolower needs a value in the range of unsigned char, and a plain char can be negative.
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

void IncentivizeManager::setup() {
    add_listeners();
    load_points(IncentType::IronSource);
    load_points(IncentType::Tapjoy);
}

void IncentivizeManager::add_listeners() {
    // Removing first keeps a second setup from leaving two subscriptions, with which a reward
    // would be added twice.
    remove_listeners();
    AdSystem::OnIncentVideoRewardGrantedEvent().subscribe(&on_incent_video_reward_granted_listener);
    AdSystem::OnOfferwallRewardsPendingEvent().subscribe(&on_offerwall_rewards_pending_listener);
    AdSystem::OnOfferwallRewardsConsumeFinishedEvent().subscribe(&on_offerwall_rewards_consumed_listener);
}

void IncentivizeManager::remove_listeners() {
    AdSystem::OnIncentVideoRewardGrantedEvent().unsubscribe(&on_incent_video_reward_granted_listener);
    AdSystem::OnOfferwallRewardsPendingEvent().unsubscribe(&on_offerwall_rewards_pending_listener);
    AdSystem::OnOfferwallRewardsConsumeFinishedEvent().unsubscribe(&on_offerwall_rewards_consumed_listener);
}

// Showing

void IncentivizeManager::show_incent_video(IncentType incent_type) {
    // The enumerator's name is the placement sent to the ad system, so renaming one changes which
    // placement is asked for.
    AdSystem::show_incent_video(Engine::enum_name(incent_type));
}

void IncentivizeManager::show_offerwall(IncentType incent_type) {
    AdSystem::show_offerwall(Engine::enum_name(incent_type));
}

bool IncentivizeManager::is_cached(IncentType incent_type) {
    return AdSystem::has_cached_incent_video(Engine::enum_name(incent_type));
}

// The bank

std::vector<int>* IncentivizeManager::points_of(IncentType incent_type) {
    // Two kinds have a bank; null tells the callers that there is none. A further banked kind also
    // needs its branch in save_key_of, get_currency_source and get_currency_type, and a
    // load_points call in setup.
    if (incent_type == IncentType::Tapjoy) return &s_points_tapjoy;
    if (incent_type == IncentType::IronSource) return &s_points_iron_source;
    return nullptr;
}

std::string_view IncentivizeManager::save_key_of(IncentType incent_type) {
    if (incent_type == IncentType::Tapjoy) return SAVE_KEY_TAPJOY;
    if (incent_type == IncentType::IronSource) return SAVE_KEY_IRON_SOURCE;
    return {};
}

const std::vector<int>& IncentivizeManager::Points(IncentType incent_type) {
    // Static, so that the reference returned for a kind without a bank outlives the call.
    static const std::vector<int> none;
    const auto* points = points_of(incent_type);
    return points ? *points : none;
}

void IncentivizeManager::load_points(IncentType incent_type) {
    auto* points = points_of(incent_type);
    if (!points) return;
    points->clear();
    points->reserve(4);
    const std::string saved = SaveSystem::get_string(save_key_of(incent_type));
    for (std::string_view rest = saved; !rest.empty();) {
        // For 50 and 20 with a separator between them, the first pass finds it at 2, reads 50 and
        // drops three characters; the second finds none, reads 20 and drops the rest. A part that
        // is no number is skipped.
        const auto end = rest.find(SEPARATOR);
        if (const auto value = Engine::parse_int(rest.substr(0, end))) points->push_back(*value);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

void IncentivizeManager::save_points(IncentType incent_type) {
    const auto* points = points_of(incent_type);
    if (!points) return;
    std::string text;
    for (const int value : *points) {
        if (!text.empty()) text += SEPARATOR;
        text += std::to_string(value);
    }
    SaveSystem::set_string(save_key_of(incent_type), text);
}

int IncentivizeManager::get_points(IncentType incent_type) {
    const auto* points = points_of(incent_type);
    if (!points) return 0;
    // Points come from outside: a wide sum, held within the range of an int.
    std::int64_t sum = 0;
    for (const int value : *points) sum += value;
    // Two entries of 2,000,000,000 sum to 4,000,000,000 and come back as 2,147,483,647.
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void IncentivizeManager::add_points(IncentType incent_type, int points) {
    // Negative points pass this check: they set the time and raise the completion event, but are
    // not banked.
    if (incent_type == IncentType::Invalid || points == 0) return;
    if (IncentivizeEnums::is_offerwall(incent_type)) set_time_offerwall(TimeManager::CurrentTime());
    if (IncentivizeEnums::is_video(incent_type)) set_time_video(TimeManager::CurrentTime());
    // Videos have no bank, so their points travel only in the completion event. A bank is saved
    // before either event is raised, so a listener that reads it finds the new sum.
    if (auto* bank = points_of(incent_type); bank && points >= 1) {
        bank->push_back(points);
        save_points(incent_type);
        on_points_changed_event.raise(incent_type);
    }
    on_incent_complete_event.raise(incent_type, points);
}

std::shared_ptr<RewardBase> IncentivizeManager::apply_points(IncentType incent_type) {
    const int amount = get_points(incent_type);
    if (amount <= 0) return nullptr;
    const std::string source = get_currency_source(incent_type);
    // A missing source is logged but does not stop the payout, unlike a missing currency.
    if (source.empty()) Ostrik::DebugManager::log_error(LOG_SYSTEM, "No source for " + Engine::enum_name(incent_type));
    const CurrencyType currency = get_currency_type(incent_type);
    if (!currency.IsValid()) {
        Ostrik::DebugManager::log_error(LOG_SYSTEM, "Invalid CurrencyType for " + Engine::enum_name(incent_type));
        // Returning before the reset keeps the points in the bank for a later call.
        return nullptr;
    }
    auto reward = std::make_shared<RewardCurrency>(currency, amount, source, IncentRewardStatus::Invalid);
    reward->claim_reward(source);
    // The reset follows the claim, and both events follow the reset. Their listeners find an empty
    // bank and learn the sum from the amount passed along, which was read beforehand.
    reset_points(incent_type);
    on_points_changed_event.raise(incent_type);
    on_points_applied_event.raise(incent_type, amount);
    return reward;
}

void IncentivizeManager::reset_points(IncentType incent_type) {
    auto* points = points_of(incent_type);
    if (!points) return;
    points->clear();
    SaveSystem::delete_key(save_key_of(incent_type), SaveKeyType::String);
}

// Kinds

IncentType IncentivizeManager::get_incent_type(std::string_view placement_alias, std::string_view placement_id) {
    // An exact enumerator name wins, and the id is searched only as a fallback. With an unknown
    // alias, the id "Tapjoy_Video" becomes "tapjoy_video" and gives Tapjoy, because the providers
    // are tested before the general "video".
    if (const auto kind = Engine::enum_from_name<IncentType>(placement_alias)) return *kind;
    if (placement_id.empty()) return IncentType::Invalid;
    const std::string id = lower(placement_id);
    const auto has = [&id](std::string_view part) { return id.find(part) != std::string::npos; };
    if (has("iron") && has("source")) return IncentType::IronSource;
    if (has("tapjoy")) return IncentType::Tapjoy;
    if (has("video")) return IncentType::Video;
    return IncentType::Invalid;
}

IncentType IncentivizeManager::get_incent_type(const Ostrik::RewardInfo& reward) {
    return get_incent_type(reward.m_placement_alias, reward.m_placement_id);
}

IncentType IncentivizeManager::get_incent_type(const Ostrik::OfferwallRewardInfo& reward) {
    return get_incent_type(reward.m_provider_name);
}

std::string IncentivizeManager::get_currency_source(IncentType incent_type) {
    if (incent_type == IncentType::Tapjoy) return std::string(CURRENCY_SOURCE_TAPJOY);
    if (incent_type == IncentType::IronSource) return std::string(CURRENCY_SOURCE_IRON_SOURCE);
    return {};
}

CurrencyType IncentivizeManager::get_currency_type(IncentType incent_type) {
    if (incent_type == IncentType::Tapjoy) return CurrencyType::CURRENCY_PREMIUM;
    if (incent_type == IncentType::IronSource) return CurrencyType::CURRENCY_ADVISOR;
    return {};
}

// Times

double IncentivizeManager::TimeOfferwall() {
    return SaveSystem::get_double(SAVE_KEY_TIME_OFFERWALL);
}

void IncentivizeManager::set_time_offerwall(double time) {
    SaveSystem::set_double(SAVE_KEY_TIME_OFFERWALL, time);
}

double IncentivizeManager::TimeVideo() {
    return SaveSystem::get_double(SAVE_KEY_TIME_VIDEO);
}

void IncentivizeManager::set_time_video(double time) {
    SaveSystem::set_double(SAVE_KEY_TIME_VIDEO, time);
}

// Availability

bool IncentivizeManager::is_available(IncentType incent_type, std::string& message) {
    // Clearing drops any text the caller had left in it. False with an empty message means that
    // the kind is not a video, while being offline sets a text.
    message.clear();
    if (!Ostrik::NetworkStateManager::isConnected()) {
        message = Engine::Localization::Get("ERROR_NO_INTERNET");
        return false;
    }
    return IncentivizeEnums::is_video(incent_type);
}

bool IncentivizeManager::is_available(IncentType incent_type) {
    std::string message;
    return is_available(incent_type, message);
}

bool IncentivizeManager::is_any_available(const std::vector<IncentType>& incent_types) {
    // The offline messages are dropped, and an empty list gives false.
    return std::ranges::any_of(incent_types, [](IncentType kind) { return is_available(kind); });
}

// The ad system's events

void IncentivizeManager::on_incent_video_reward_granted_listener(Ostrik::RewardInfo& reward) {
    const IncentType kind = get_incent_type(reward);
    if (kind != IncentType::Invalid) add_points(kind, reward.m_reward_amount);
}

void IncentivizeManager::on_offerwall_rewards_pending_listener(std::vector<Ostrik::OfferwallRewardInfo>& rewards) {
    // Nothing is banked yet: points are added once the ad system reports the rewards as consumed,
    // so a reward that is still pending adds none.
    AdSystem::consume_offerwall_rewards(&rewards);
}

void IncentivizeManager::on_offerwall_rewards_consumed_listener(
    const std::vector<Ostrik::OfferwallRewardInfo>& consumed, const std::vector<Ostrik::OfferwallRewardInfo>&) {
    // Each reward becomes an entry of its own in the bank, with its own events; the second list is
    // ignored.
    for (const auto& reward : consumed) {
        const IncentType kind = get_incent_type(reward);
        if (kind != IncentType::Invalid) add_points(kind, reward.m_reward_amount);
    }
}

}  // namespace Trel

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/economy/currencies/currency_type.h"
#include "game/events/incentives/incentivize_enums.h"

namespace Ostrik {
struct OfferwallRewardInfo;
struct RewardInfo;
}  // namespace Ostrik

namespace Trel {

class RewardBase;

/// The game's side of rewarded videos and offerwalls: it names the kinds, asks the ad system to show them, notes when
/// the last ones paid, and banks offerwall points until the player claims them in the shop.
class IncentivizeManager {
public:
    static constexpr std::string_view LOG_SYSTEM = "IncentivizeManager";
    static constexpr std::string_view CURRENCY_SOURCE_IRON_SOURCE = "IronSource";
    static constexpr std::string_view CURRENCY_SOURCE_TAPJOY = "Tapjoy";
    static constexpr std::string_view SAVE_KEY_IRON_SOURCE = "IncentivizeManager::IronSource";
    static constexpr std::string_view SAVE_KEY_TAPJOY = "IncentivizeManager::Tapjoy";
    static constexpr std::string_view SAVE_KEY_TIME_OFFERWALL = "IncentivizeManager::TimeOfferwall";
    static constexpr std::string_view SAVE_KEY_TIME_VIDEO = "IncentivizeManager::TimeVideo";
    static constexpr char SEPARATOR = ':';

    /// A video or offerwall reward arrived: its kind and points.
    static inline Engine::Event<IncentType, int> on_incent_complete_event;
    /// A provider's banked points changed.
    static inline Engine::Event<IncentType> on_points_changed_event;
    /// A provider's banked points were paid out: its kind and the amount.
    static inline Engine::Event<IncentType, int> on_points_applied_event;

    static void setup();

    static void show_incent_video(IncentType incent_type);
    static void show_offerwall(IncentType incent_type);
    static bool is_cached(IncentType incent_type);

    // The offerwall bank. The sum never leaves the range of an int.

    static int get_points(IncentType incent_type);
    static bool has_points(IncentType incent_type) { return get_points(incent_type) > 0; }
    /// Pays the banked points as a currency reward, already claimed; null when there is nothing to pay.
    static std::shared_ptr<RewardBase> apply_points(IncentType incent_type);
    static void reset_points(IncentType incent_type);
    /// Books a reward that arrived; offerwall points of at least 1 are banked.
    static void add_points(IncentType incent_type, int points);

    /// The kind an ad placement stands for: by its alias, else by hints in its id; `Invalid` when none.
    static IncentType get_incent_type(std::string_view placement_alias, std::string_view placement_id = {});
    static IncentType get_incent_type(const Ostrik::RewardInfo& reward);
    static IncentType get_incent_type(const Ostrik::OfferwallRewardInfo& reward);

    /// Empty for a kind that is no offerwall provider.
    static std::string get_currency_source(IncentType incent_type);
    /// Invalid for a kind that is no offerwall provider.
    static CurrencyType get_currency_type(IncentType incent_type);

    /// Game time of the last offerwall points and of the last video reward.
    static double TimeOfferwall();
    static void set_time_offerwall(double time);
    static double TimeVideo();
    static void set_time_video(double time);

    /// Why not, as a text for the player, in `message`.
    static bool is_available(IncentType incent_type, std::string& message);
    static bool is_available(IncentType incent_type);
    static bool is_any_available(const std::vector<IncentType>& incent_types);

    /// The banked entries, in the order they came.
    static const std::vector<int>& Points(IncentType incent_type);

private:
    static void add_listeners();
    static void remove_listeners();
    static void load_points(IncentType incent_type);
    static void save_points(IncentType incent_type);
    static std::vector<int>* points_of(IncentType incent_type);
    static std::string_view save_key_of(IncentType incent_type);

    static void on_incent_video_reward_granted_listener(Ostrik::RewardInfo& reward);
    static void on_offerwall_rewards_pending_listener(std::vector<Ostrik::OfferwallRewardInfo>& rewards);
    static void on_offerwall_rewards_consumed_listener(const std::vector<Ostrik::OfferwallRewardInfo>& consumed,
                                                       const std::vector<Ostrik::OfferwallRewardInfo>& failed);

    static inline std::vector<int> s_points_tapjoy, s_points_iron_source;
};

}  // namespace Trel

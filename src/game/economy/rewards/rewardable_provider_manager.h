#pragma once

#include "engine/core/ref.h"
#include "game/economy/rewards/rewardable.h"

namespace Trel {

/// Finds rewardables by id, and reads and writes reward strings such as "CurrencySoft, A:250".
class RewardableProviderManager {
public:
    using Items = std::vector<std::string>;

    /// Once; the provider is a `Tracked`.
    static void register_provider(const Engine::Ref<IRewardableProvider>& provider);

    /// Without a type, among those of every provider.
    static IRewardable* get_rewardable(std::string_view unique_id, std::string_view rewardable_type = {});
    static std::vector<IRewardable*> find_rewardables(std::string_view rewardable_type, std::string_view filter);
    /// Each word is part of the id or of a category, in any case.
    static bool is_relevant(const IRewardable* rewardable, const Items& filters);

    /// A new, unclaimed reward; null, with an error logged, when the text names none.
    static std::shared_ptr<RewardBase> parse_reward(std::string_view reward_string, std::string_view source);

    static std::string build_reward_amount_string(double value);
    static std::string build_reward_count_string(int value);
    static std::string build_reward_level_string(int value);

    /// What every `get_reward_data` asks of its number.
    static bool is_positive_whole(double value);

    /// These three give -1 for a field that is absent.
    static double get_reward_amount(const Items& reward_data);
    static int get_reward_count(const Items& reward_data);
    static int get_reward_level(const Items& reward_data);

private:
    static inline std::vector<Engine::Ref<IRewardableProvider>> s_providers;
};

}  // namespace Trel

/*
 * Keeps one shared list of providers and answers questions about the rewardables they offer, by ID
 * or by a word filter. Reward text goes through `parse_reward`: it is split into items, the first
 * item is looked up as an ID, and the rewardable found builds the reward from the whole list. The
 * builders write the marked fields A:, C: and L:, and the getters read them back. Providers have
 * to be registered before a lookup can find what they offer.
 */
#include "game/economy/rewards/rewardable_provider_manager.h"

#include <cmath>

#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/collections/collection_helper.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

namespace {

constexpr std::string_view LOG_SYSTEM = "RewardableProviderManager";

// The first item that contains the marker wins. The result is a view into `items`, so the list has
// to outlive it; no match gives an empty view.
std::string_view find_field(const RewardableProviderManager::Items& items, std::string_view marker) {
    const auto found =
        std::ranges::find_if(items, [=](const std::string& item) { return Engine::contains(item, marker); });
    return found == items.end() ? std::string_view() : *found;
}

bool offers(const IRewardableProvider& provider, std::string_view rewardable_type) {
    return CollectionHelper::contains(provider.RewardableTypes(), rewardable_type);
}

// Returning `nullptr_t` lets a caller log and return an empty `shared_ptr` in one statement.
std::nullptr_t refuse(std::string_view error) {
    Ostrik::DebugManager::log_error(LOG_SYSTEM, error);
    return nullptr;
}

}  // namespace

void RewardableProviderManager::register_provider(const Engine::Ref<IRewardableProvider>& provider) {
    // Null and repeated providers are ignored. The order of registration is the order in which
    // lookups search.
    if (provider && !CollectionHelper::contains(s_providers, provider)) s_providers.push_back(provider);
}

IRewardable* RewardableProviderManager::get_rewardable(std::string_view unique_id, std::string_view rewardable_type) {
    for (const auto& provider : s_providers) {
        if (!provider || (!rewardable_type.empty() && !offers(*provider, rewardable_type))) continue;
        for (auto* rewardable : provider->Rewardables()) {
            if (rewardable->UniqueID() == unique_id) return rewardable;
        }
    }
    return nullptr;
}

std::vector<IRewardable*> RewardableProviderManager::find_rewardables(std::string_view rewardable_type,
                                                                      std::string_view filter) {
    const auto words = Engine::split(filter, ' ', Engine::EmptyPieces::Drop);
    std::vector<IRewardable*> found;
    for (const auto& provider : s_providers) {
        // Unlike in `get_rewardable`, an empty type is no wildcard here: it goes to `offers` as it
        // is. An empty filter gives no words, which lets each non-null rewardable through.
        if (!provider || !offers(*provider, rewardable_type)) continue;
        for (auto* rewardable : provider->Rewardables()) {
            if (is_relevant(rewardable, words)) found.push_back(rewardable);
        }
    }
    return found;
}

bool RewardableProviderManager::is_relevant(const IRewardable* rewardable, const Items& filters) {
    if (!rewardable) return false;
    // A copy, so adding the ID leaves the rewardable's own list alone. With the words "soft" and
    // "cur" the ID "CurrencySoft" passes; add "gem", and some category must contain that too.
    auto names = rewardable->Categories();
    names.push_back(rewardable->UniqueID());
    return std::ranges::all_of(filters, [&](const std::string& word) {
        return std::ranges::any_of(names,
                                   [&](const std::string& name) { return Engine::contains_ignore_case(name, word); });
    });
}

std::shared_ptr<RewardBase> RewardableProviderManager::parse_reward(std::string_view reward_string,
                                                                    std::string_view source) {
    const auto items = StringHelper::split_list(reward_string);
    // Has to come before `front()`, which is undefined on an empty vector.
    if (items.empty()) return refuse("Reward data is empty");
    if (items.front().empty()) return refuse(fmt::format("Reward ID is empty: {}", reward_string));

    auto* rewardable = get_rewardable(items.front());
    if (!rewardable) return refuse("Couldn't find reward with ID " + items.front());
    return rewardable->create_reward(items, source);
}

std::string RewardableProviderManager::build_reward_amount_string(double value) {
    return Engine::format("A:{0}", std::floor(value));
}

std::string RewardableProviderManager::build_reward_count_string(int value) {
    return Engine::format("C:{0}", value);
}

std::string RewardableProviderManager::build_reward_level_string(int value) {
    return Engine::format("L:{0}", value);
}

bool RewardableProviderManager::is_positive_whole(double value) {
    // Infinity equals its own floor, so it needs the finite test; NaN already fails `value > 0`. 3
    // passes, 2.5 and 0 do not.
    return value > 0 && std::isfinite(value) && value == std::floor(value);
}

double RewardableProviderManager::get_reward_amount(const Items& reward_data) {
    double amount = StringHelper::extract_double(find_field(reward_data, "A:"), -1);
    // Accepts an unmarked number in last place: "CurrencySoft" followed by "250" has no A: field,
    // so 250 is read from the last item. The size test keeps a lone ID from being read as an
    // amount.
    if (amount == -1 && reward_data.size() > 1) amount = StringHelper::extract_double(reward_data.back(), "", -1);
    return std::isfinite(amount) ? amount : -1;
}

int RewardableProviderManager::get_reward_count(const Items& reward_data) {
    const int count = StringHelper::extract_int(find_field(reward_data, "C:"), -1);
    return count == -1 && reward_data.size() > 1 ? StringHelper::extract_int(reward_data.back(), "", -1) : count;
}

// Without an L: field the answer is -1, even when the last item is a bare number.
int RewardableProviderManager::get_reward_level(const Items& reward_data) {
    return StringHelper::extract_int(find_field(reward_data, "L:"), -1);
}

}  // namespace Trel

/*
 * Pays the earnings that were handed over at construction. Each delta takes one of two ways, as a
 * claimed sub-reward or directly through `CurrencyManager`. The claim's own source is ignored,
 * since every delta carries one.
 */
#include "game/economy/rewards/reward_time_warp.h"

#include "engine/core/text/format.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/shop/products/product_currency.h"

namespace Trel {

std::string RewardTimeWarp::IconUnclaimed() const {
    return m_product ? m_product->SpriteName() : "SpriteTimeWarp00";
}

Engine::Task<SpriteInfo> RewardTimeWarp::get_reward_sprite_info_async(Engine::CancellationToken /*token*/) const {
    co_return ThemeManagerTrel::get_sprite_info_common(m_world_type, IconUnclaimed());
}

std::string RewardTimeWarp::to_string() const {
    return Engine::format("Type: TimeWarp {0}s", m_seconds);
}

bool RewardTimeWarp::grant(std::string_view /*source*/, const Engine::Args& /*args*/) {
    m_sub_rewards.clear();
    for (const auto& delta : m_currency_deltas) {
        // The two branches must stay exclusive: claiming the sub-reward already pays the delta, so
        // adding it to the manager as well would pay it twice. The direct branch leaves no entry
        // in the sub-rewards.
        if (TimeWarp::is_reward_currency(delta.CurrencyType())) {
            m_sub_rewards.push_back(std::make_shared<RewardCurrency>(delta));
            m_sub_rewards.back()->claim_reward(delta.CurrencySource());
        } else {
            CurrencyManager::add_amount(delta);
        }
    }
    return true;
}

}  // namespace Trel

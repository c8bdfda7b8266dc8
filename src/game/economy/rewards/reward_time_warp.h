/*
 * Declares a reward for time that was skipped, built from earnings the caller has already worked
 * out. Nothing here derives them from the length of the warp.
 */
#pragma once

#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/reward_base.h"

namespace Trel {

class ProductTimeWarp;

/// What a time warp earned. All of it is paid; only the reward currencies are listed.
class RewardTimeWarp : public RewardBase {
public:
    // The list is taken by value and moved into place, so a caller that is done with it can pass
    // it with `std::move`.
    RewardTimeWarp(Trel::WorldType world_type, double seconds, std::vector<CurrencyDelta> deltas,
                   const ProductTimeWarp* product = nullptr)
        : RewardBase(1),
          m_world_type(world_type),
          m_seconds(seconds),
          m_currency_deltas(std::move(deltas)),
          m_product(product) {}

    Trel::WorldType WorldType() const { return m_world_type; }
    // For information only; changing it would not change what is paid.
    double Seconds() const { return m_seconds; }
    // The complete earnings, including the currencies that do not appear among the sub-rewards.
    const std::vector<CurrencyDelta>& CurrencyDeltas() const { return m_currency_deltas; }

    std::string DisplayName() const override { return {}; }
    std::string DisplayNameShort() const override { return {}; }
    std::string IconUnclaimed() const override;
    Trel::RewardType RewardType() const override { return Trel::RewardType::TimeWarp; }
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;

private:
    Trel::WorldType m_world_type;
    double m_seconds;
    std::vector<CurrencyDelta> m_currency_deltas;
    // May be null and is used just for the icon, which then falls back to a fixed sprite. Not
    // owned.
    const ProductTimeWarp* m_product;
};

}  // namespace Trel

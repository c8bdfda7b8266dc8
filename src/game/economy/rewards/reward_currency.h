#pragma once

#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/reward_base.h"

namespace Trel {

/// An amount of one currency. It is paid with the source that it was built with, not with the claim's.
class RewardCurrency : public RewardBase {
public:
    explicit RewardCurrency(const Trel::CurrencyDelta& delta,
                            IncentRewardStatus video_status = IncentRewardStatus::Invalid)
        : m_currency_delta_base(delta), m_video_status(video_status) {}
    RewardCurrency(Trel::CurrencyType type, double amount, std::string_view source,
                   IncentRewardStatus video_status = IncentRewardStatus::Invalid)
        : RewardCurrency({type, amount, source}, video_status) {}

    /// Leaves one new, unclaimed reward for each currency, in the place of its first.
    static void consolidate_currency(RewardList& rewards);
    /// The total in `reward` and in everything below it.
    static double get_currency_delta(const RewardPtr& reward, Trel::CurrencyType currency_type);

    /// What a claim grants.
    Trel::CurrencyDelta CurrencyDelta() const;
    const Trel::CurrencyDelta& CurrencyDeltaBase() const { return m_currency_delta_base; }
    Trel::CurrencyType CurrencyType() const { return CurrencyDelta().CurrencyType(); }
    double Multiplier() const { return m_multiplier; }
    std::string Description() const;
    IncentRewardStatus VideoStatus() const { return m_video_status; }
    bool AppliedVideoBonus() const { return is_video_bonus_applied(m_video_status); }

    double Amount() const override { return CurrencyDelta().Amount(); }
    std::string DisplayName() const override;
    std::string DisplayNameShort() const override;
    std::string IconUnclaimed() const override;
    std::string IconUnclaimedLarge() const override;
    Trel::RewardType RewardType() const override { return Trel::RewardType::Currency; }
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;

private:
    Trel::CurrencyDelta m_currency_delta_base;
    IncentRewardStatus m_video_status;
    double m_multiplier = 1;
};

}  // namespace Trel

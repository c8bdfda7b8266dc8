/*
 * Declares the two rewards that give advisor cards, one for a known advisor and one for a rarity.
 * A RewardAdvisor is complete when built, and its amount lives in the CurrencyDelta that grant()
 * pays. A RewardAdvisorRarity holds a world, a rarity and the base's amount until the claim picks
 * the advisor, so code that shows it must expect a null Advisor() before that.
 */
#pragma once

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/reward_base.h"

namespace Trel {

class AdvisorDelta;

/// Cards of one advisor. They are paid with the source that the reward was built with.
class RewardAdvisor : public RewardBase {
public:
    RewardAdvisor(Trel::Advisor* advisor, double amount, std::string_view source,
                  IncentRewardStatus video_status = IncentRewardStatus::Invalid);
    explicit RewardAdvisor(const AdvisorDelta& delta);

    Trel::Advisor* Advisor() const { return m_advisor; }
    std::string Description() const;
    IncentRewardStatus VideoStatus() const { return m_video_status; }
    bool AppliedVideoBonus() const { return is_video_bonus_applied(m_video_status); }

    // Read from the delta, not from the base's own amount, which the constructors here leave at 0.
    // An invalid delta counts as 0.
    double Amount() const override { return m_currency_delta.IsValid() ? m_currency_delta.Amount() : 0; }
    std::string DisplayName() const override;
    std::string DisplayNameShort() const override;
    std::string IconUnclaimed() const override;
    std::string IconUnclaimedLarge() const override;
    Trel::RewardType RewardType() const override { return Trel::RewardType::Advisor; }
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;

private:
    // Not owned; may be null.
    Trel::Advisor* m_advisor;
    CurrencyDelta m_currency_delta;
    IncentRewardStatus m_video_status;
};

/// Cards of an advisor of one rarity, who is drawn by the claim.
class RewardAdvisorRarity : public RewardBase {
public:
    static constexpr std::string_view GACHA_SOURCE = "RewardAdvisorRarity";

    RewardAdvisorRarity(Trel::WorldType world_type, AdvisorRarityType rarity_type, double amount)
        : RewardBase(amount), m_world_type(world_type), m_rarity_type(rarity_type) {}

    /// Null until claimed.
    Trel::Advisor* Advisor() const { return m_advisor; }
    AdvisorRarityType RarityType() const { return m_rarity_type; }
    Trel::WorldType WorldType() const { return m_world_type; }
    std::string Description() const;

    std::string DisplayName() const override;
    std::string DisplayNameShort() const override;
    std::string IconUnclaimed() const override;
    std::string IconUnclaimedLarge() const override;
    // The same type as RewardAdvisor, so only the class tells the two apart.
    Trel::RewardType RewardType() const override { return Trel::RewardType::Advisor; }
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

protected:
    // Sets m_advisor before it pays, so a claim listener already finds the advisor.
    bool grant(std::string_view source, const Engine::Args& args) override;
    void report_already_claimed() const override;

private:
    Trel::WorldType m_world_type;
    AdvisorRarityType m_rarity_type;
    // Not owned. Description() and to_string() cope with the null.
    Trel::Advisor* m_advisor = nullptr;
};

}  // namespace Trel

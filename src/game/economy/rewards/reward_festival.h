/*
 * Declares a single step of a festival track and the reward that claims a run of them. A tier has
 * its prizes from construction on, whereas a festival reward has no tiers until its grant fetches
 * them. Prizes are held by shared pointers, so an entry in the festival's sub-rewards is the same
 * object as the tier's prize, and its claimed state shows in both.
 */
#pragma once

#include "game/economy/rewards/reward_base.h"
#include "game/events/festivals/festival_enums.h"
#include "game/spine/collections/sorting_helper.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class Advisor;
class FestivalRewardDefinition;

/// One step of a festival's track. The paid prize is granted when the claim's arguments hold the paid pass tier.
class RewardFestivalTier : public RewardBase, public ISortable {
public:
    // Filled in once by the constructor with the world and the rank; the resulting key is looked
    // up at each call of `DisplayName`.
    static constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME = "DISPLAY_NAME_FESTIVAL_REWARD_{0}_{1:D2}";
    // Given to the prizes when they are built. A currency prize is therefore paid under this
    // source, even if the tier is claimed with another.
    static constexpr std::string_view REWARD_SOURCE = "Festival";

    // `definition` is read during construction and not kept, so it need not outlive the tier. It
    // may be null.
    RewardFestivalTier(Trel::WorldType world_type, int rank, const FestivalRewardDefinition* definition);

    static RewardPtr get_reward(const FestivalRewardDefinition& definition, FestivalRewardPassTier pass_tier);

    Trel::WorldType WorldType() const { return m_world_type; }
    int Rank() const { return m_rank; }
    bool IsMilestone() const { return m_is_milestone; }
    // Null when the tier had no definition or the free prize could not be made.
    const RewardPtr& RewardFree() const { return m_reward_free; }
    /// Null for a step without a paid prize.
    const RewardPtr& RewardPaid() const { return m_reward_paid; }
    Engine::Task<SpriteInfo> get_reward_paid_sprite_info_async(Engine::CancellationToken token) const;

    std::string DisplayName() const override;
    std::string DisplayNameShort() const override { return {}; }
    std::string IconUnclaimed() const override;
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

    int SortOrder() const override { return m_rank; }
    // Numeric sorting goes by rank for every sort type.
    int sort_int(SortType /*sort_type*/) const override { return m_rank; }
    // Gives text for `DisplayName` only; other sort types get an empty string, which leaves the
    // rank to tell tiers apart.
    std::string sort_string(SortType sort_type) const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;
    void report_already_claimed() const override;

private:
    Trel::WorldType m_world_type;
    int m_rank;
    std::string m_localization_key_display_name;
    bool m_is_milestone = false;
    RewardPtr m_reward_free;
    RewardPtr m_reward_paid;
};

/// Every step of a festival's track up to a rank. Its sub-rewards are their prizes.
class RewardFestival : public RewardProgressContainer {
public:
    using Tiers = std::vector<std::shared_ptr<RewardFestivalTier>>;

    // Only stores the values. The world and table are first looked up by the grant.
    RewardFestival(Trel::WorldType world_type, int table, int rank, FestivalRewardPassTier pass_tier)
        : m_world_type(world_type), m_table(table), m_rank(rank), m_reward_pass_tier(pass_tier) {}

    Trel::WorldType WorldType() const { return m_world_type; }
    int Table() const { return m_table; }
    int Rank() const { return m_rank; }
    FestivalRewardPassTier RewardPassTier() const { return m_reward_pass_tier; }
    /// The whole track, once claimed.
    const Tiers& RewardTiers() const { return m_reward_tiers; }
    const std::vector<Advisor*>& AdvisorsUnlocked() const { return m_advisors_unlocked; }

    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;
    void report_already_claimed() const override;

private:
    Trel::WorldType m_world_type;
    int m_table;
    // Inclusive: the tier of exactly this rank is claimed too.
    int m_rank;
    // Passed on to each claimed tier; `Paid` adds the paid prizes to the free ones and does not
    // replace them.
    FestivalRewardPassTier m_reward_pass_tier;
    // Also holds the tiers above `m_rank`, which the grant fetches but does not claim, so compare
    // ranks before treating an entry as won.
    Tiers m_reward_tiers;
    std::vector<Advisor*> m_advisors_unlocked;
};

}  // namespace Trel

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/args.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class CrateBase;
class Quest;
class RewardBase;
class RewardCrate;
class RewardRank;

/// What one rank asks for, and what completing it gives.
class PlayerRankDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<PlayerRankDefinition>& type);

    int Rank() const { return m_rank; }
    int SortOrder() const override { return m_rank; }
    /// How many quests must be claimed within it.
    int QuestRequirement() const { return m_quest_requirement; }
    const std::string& RewardCrateID() const { return m_reward_crate; }
    CrateBase* get_crate() const;

private:
    int m_rank = 0;
    int m_quest_requirement = 0;
    std::string m_reward_crate;
    WorldType m_world_type = WorldType::Invalid;
};

/// The player's rank in one world. In the main world a rank-up is a prestige: the maps start over.
class PlayerRankManager : public ManagerScriptableWorldSpecific<PlayerRankManager>, public IRewardableProvider {
public:
    using Rewards = std::vector<std::shared_ptr<RewardBase>>;

    /// Lets a reward string name a rank to rise to.
    class Rewardable : public IRewardable {
    public:
        explicit Rewardable(Trel::WorldType world);

        const std::string& UniqueID() const override { return m_unique_id; }
        std::vector<std::string> Categories() const override;
        std::shared_ptr<RewardBase> create_reward(const std::vector<std::string>& data,
                                                  std::string_view source) override;
        std::optional<std::string> get_reward_data(double value) const override;

        int SortOrder() const override { return 0; }
        int sort_int(SortType) const override { return 0; }
        std::string sort_string(SortType sort_type) const override;

    private:
        Trel::WorldType m_world_type;
        std::string m_unique_id;
    };

    static constexpr std::string_view REWARDABLE_TYPE_RANK = "Rank";
    static constexpr std::string_view SOURCE_PRESTIGE = "Prestige";
    static constexpr std::string_view SAVE_KEY_RANK = "PlayerRankManager::Rank";
    static constexpr std::string_view SAVE_KEY_RANK_PROGRESS = "PlayerRankManager::RankProgress";
    /// All festivals share these two.
    static constexpr std::string_view SAVE_KEY_FESTIVAL_RANK = "PlayerRankManager::FestivalRank";
    static constexpr std::string_view SAVE_KEY_FESTIVAL_RANK_PROGRESS = "PlayerRankManager::FestivalRankProgress";
    static constexpr std::string_view SAVE_KEY_RANK_UP_AVAILABLE_TIME = "PlayerRankManager::RankUpAvailableTime";

    /// The world, the previous and the new rank, and what was granted.
    static inline Engine::Event<Trel::WorldType, int, int, Rewards> on_player_rank_changed_event;
    static inline Engine::Event<Trel::WorldType, int> on_player_rank_progress_changed_event;

    static void describe(Engine::TypeInfo<PlayerRankManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;
    void shutdown() override;
    void reset_world();

    static void add_listeners();
    static void remove_listeners();

    /// 0 for a world that is not set up.
    static int get_rank(Trel::WorldType world);

    int Rank() const { return std::min(RankInternal(), m_max_rank); }
    int MaxRank() const { return m_max_rank; }

    /// One above `MaxRank` once that is completed.
    int RankInternal() const;
    void set_rank_internal(int rank);

    /// The quests claimed within the rank.
    int RankProgress() const;
    void set_rank_progress(int progress);

    int PrestigeRequirement() const { return m_prestige_requirement; }
    void set_prestige_requirement(int requirement) { m_prestige_requirement = requirement; }
    bool CanPrestige() const { return RankProgress() >= m_prestige_requirement; }
    bool IsRankingUp() const { return m_is_ranking_up; }
    /// Whether claiming that reward starts a rank-up here.
    bool is_raised_by(const RewardRank& reward) const;

    bool has_completed_rank(int rank) const;
    /// How many ranks are completed.
    int FestivalRankComplete() const;

    /// Kept for the main world only. The setter takes the present time.
    double RankUpAvailableTime() const;
    void set_rank_up_available_time();

    const std::vector<PlayerRankDefinition>& Definitions() const { return m_definitions; }
    /// Ranks past the table take its last row.
    const PlayerRankDefinition* get_definition(int rank) const;
    int get_quests_requirement(int rank) const;
    /// Of all ranks up to and with this one.
    int get_quests_requirement_festival(int rank) const;
    /// For completing that rank; only the main world has them.
    std::shared_ptr<RewardCrate> get_reward_crate(int rank) const;

    /// These give the rewards, already claimed; or nothing, when there was no rank-up.
    std::optional<Rewards> prestige();
    std::optional<Rewards> add_ranks(int delta, std::shared_ptr<RewardRank> reward_rank = nullptr);

    std::vector<std::string> RewardableTypes() const override { return {std::string(REWARDABLE_TYPE_RANK)}; }
    std::vector<IRewardable*> Rewardables() override { return {m_rewardable.get()}; }

private:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }
    void reset_main_world(int new_rank, Rewards& rewards) const;

    static void on_quest_claimed_listener(const std::shared_ptr<Quest>& quest);
    static void on_quest_slots_filled_listener(Trel::WorldType world);
    static void on_reward_claimed_listener(const std::shared_ptr<RewardBase>& reward, std::string_view source,
                                           const Engine::Args& args);

    std::vector<PlayerRankDefinition> m_definitions;
    std::string_view m_rank_save_key = SAVE_KEY_RANK;
    std::string_view m_rank_progress_save_key = SAVE_KEY_RANK_PROGRESS;
    int m_max_rank = 0;
    int m_prestige_requirement = 0;
    bool m_is_ranking_up = false;
    std::unique_ptr<Rewardable> m_rewardable;
};

}  // namespace Trel

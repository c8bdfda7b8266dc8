#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/guidance/quests/quest.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class Currency;

/// One world's quest slots. It hands out quests in order, feeds them what happens, and claims them.
class QuestManager : public ManagerScriptableWorldSpecific<QuestManager> {
public:
    using Rewards = std::vector<std::shared_ptr<RewardBase>>;

    static constexpr int MAX_SLOTS = 3;

    /// Why a quest left its slot.
    static constexpr std::string_view SOURCE_CLAIM = "Claim";
    static constexpr std::string_view SOURCE_RANK_UP = "RankUp";
    static constexpr std::string_view SOURCE_FESTIVAL_PATCH = "FestivalPatch";
    static constexpr std::string_view SOURCE_FESTIVAL_OVER = "FestivalOver";

    /// Quests are unlocked by holding this much of this.
    static constexpr std::string_view UNLOCK_CURRENCY_BUSINESS_TYPE = "CurrencyBusinessSlot00_00";
    static constexpr double UNLOCK_CURRENCY_BUSINESS_AMOUNT = 2;

    /// With its slot.
    static inline Engine::Event<std::shared_ptr<Quest>, int> on_quest_activated_event;
    /// With its slot and the reason, while its keys still stand.
    static inline Engine::Event<std::shared_ptr<Quest>, int, std::string_view> on_quest_removed_event;
    /// After every attempt to fill the slots.
    static inline Engine::Event<Trel::WorldType> on_quest_slots_filled_event;
    static inline Engine::Event<Trel::WorldType> on_quests_unlocked_event;

    static void describe(Engine::TypeInfo<QuestManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;
    void reset_world();

    /// Festivals always are.
    bool IsUnlocked() const;
    void set_is_unlocked(bool is_unlocked);

    /// The index, within the current group, of the next quest to hand out.
    int NextQuest() const;
    void set_next_quest(int index);

    int NumActiveQuests() const;
    int NumCompleteQuests() const;
    int NumClaimedQuests() const { return NextQuest() - NumActiveQuests(); }

    /// An empty slot is null.
    const std::array<std::shared_ptr<Quest>, MAX_SLOTS>& get_quests_active() const { return m_quests_active; }
    std::shared_ptr<Quest> get_quest(int slot) const;
    int get_available_slot_count(int rank) const;

    const std::vector<QuestDefinitionGroup>& Groups() const { return m_definitions; }
    const QuestDefinition* get_definition(std::string_view unique_id) const;
    std::span<const QuestDefinition> get_quest_definitions_for_rank(int rank) const;

    bool is_active(QuestType quest_type) const;
    bool has_relevant_quest(LineageType lineage) const;
    bool has_relevant_quest(CurrencyType currency) const;

    void fill_quest_slots();
    void remove_quest(int slot, std::string_view reason);
    void remove_all_quests(std::string_view reason);
    void update_quest_progress(const QuestMetaData& meta_data);

    /// The quest's reward, and in a festival those of the rank-up that it brings. Nothing unless the quest is complete,
    /// unclaimed and still the one in its slot.
    std::optional<Rewards> claim(std::shared_ptr<Quest> quest,
                                 IncentRewardStatus video_status = IncentRewardStatus::Invalid);

    /// Counts one change of a balance.
    void count_currency_change(const Currency& currency, double delta);

private:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }
    std::string_view SaveKeyNextQuest() const;

    template <class Match>
    int count_quests(Match match) const;

    void restore_slots();
    void repair_rank_progress() const;
    void patch_festival();
    void check_unlock();

    std::vector<QuestDefinitionGroup> m_definitions;
    std::array<std::shared_ptr<Quest>, MAX_SLOTS> m_quests_active;
};

}  // namespace Trel

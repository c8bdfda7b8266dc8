#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "game/economy/rewards/reward_enums.h"
#include "game/guidance/quests/quest_definition.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

/// Something that happened, in the terms in which quests count it.
struct QuestMetaData {
    Trel::QuestType QuestType = Trel::QuestType::Invalid;
    double Value = 0;
    Trel::CurrencyType CurrencyType;
    Trel::LineageType LineageType = Trel::LineageType::Invalid;
};

/// The quest in one slot of one world. Its progress lies under the slot's keys, so once it has left its slot only
/// its definition and its reward still mean anything.
class Quest : public SaveObjectBase, public ISortable, public std::enable_shared_from_this<Quest> {
public:
    static constexpr std::string_view CURRENCY_SOURCE = "Quest";
    static constexpr std::string_view SAVE_KEY_BASE = "Quest::";

    /// With the progress before, which may be the same.
    static inline Engine::Event<std::shared_ptr<Quest>, double> on_quest_progress_event;
    static inline Engine::Event<std::shared_ptr<Quest>> on_quest_claimed_event;

    /// The quest that is saved in a slot; without a definition when there is none.
    static std::shared_ptr<Quest> restore(Trel::WorldType world, int slot);

    /// A new quest. What the player already holds counts at once.
    static std::shared_ptr<Quest> create(Trel::WorldType world, const QuestDefinition& definition, int slot);

    Quest(Trel::WorldType world, int slot);

    const QuestDefinition* Definition() const { return m_definition; }
    int Slot() const { return m_slot; }
    Trel::WorldType WorldType() const { return m_world_type; }
    const std::shared_ptr<RewardBase>& Reward() const { return m_reward; }

    Trel::QuestType QuestType() const { return m_definition ? m_definition->QuestType() : Trel::QuestType::Invalid; }
    int QuestNumber() const { return m_definition ? m_definition->SortOrder() : -1; }
    double TargetAmount() const { return m_definition ? m_definition->TargetAmount() : 0; }
    std::string TargetType() const { return m_definition ? m_definition->TargetType() : ""; }
    std::string UniqueID() const { return m_definition ? m_definition->UniqueID() : ""; }
    std::string EditorDisplayName() const { return m_definition ? m_definition->EditorDisplayName() : ""; }

    /// What an event must match to count.
    CurrencyType ObjectiveCurrencyType() const { return m_objective_currency_type; }
    Trel::LineageType ObjectiveLineageType() const { return m_objective_lineage_type; }

    /// The lineage that the quest concerns, for hints and views.
    Trel::LineageType LineageType() const { return m_lineage_type; }

    double Progress() const;
    /// Rounds down, and stops at the target.
    void set_progress(double value);
    bool IsComplete() const { return Progress() >= TargetAmount(); }
    bool IsClaimed() const { return m_is_claimed; }

    double ActivationTime() const;
    void set_activation_time(double time);

    /// Whether its crate comes with the offer of a video. Rolled when first asked, and not saved.
    bool IsVideoBonusEnabled();

    std::string DisplayName() const;
    std::string Description() const;
    std::string DescriptionMultiline() const;
    std::string DescriptionProgress() const;

    bool is_relevant(const QuestMetaData& meta_data) const;
    bool is_relevant(CurrencyType currency) const {
        return currency.IsValid() && currency == m_objective_currency_type;
    }
    bool is_relevant(Trel::LineageType lineage) const {
        return lineage != Trel::LineageType::Invalid && lineage == m_objective_lineage_type;
    }

    /// For the two kinds that save up, `value` is the amount now held; for the others it is added.
    void update_progress(double value);

    /// Grants the reward, once. Views claim through `QuestManager`.
    std::shared_ptr<RewardBase> claim(IncentRewardStatus video_status = IncentRewardStatus::Invalid);

    std::string_view SaveKeyBase() const override { return SAVE_KEY_BASE; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

    int SortOrder() const override { return m_slot; }
    int sort_int(SortType sort_type) const override { return sort_type == SortType::SortOrder ? m_slot : 0; }
    std::string sort_string(SortType sort_type) const override;

protected:
    void cache_save_keys(std::string_view save_crumb) override;

private:
    bool counts_amount_held() const;
    void adopt_old_festival_keys() const;

    const QuestDefinition* m_definition = nullptr;
    Trel::WorldType m_world_type;
    int m_slot;
    std::string m_save_key_activation_time, m_save_key_progress, m_save_key_unique_id;
    CurrencyType m_objective_currency_type;
    Trel::LineageType m_objective_lineage_type = Trel::LineageType::Invalid;
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    std::shared_ptr<RewardBase> m_reward;
    std::optional<bool> m_is_video_bonus_enabled;
    bool m_is_claimed = false;
};

}  // namespace Trel

/*
 * Keeps one quest's state under its slot's save keys and carries it from creation through progress
 * to the claim. The constructor builds the keys, then `restore` or `create` attaches a definition,
 * from which the objective, the lineage and the reward are cached. Progress and activation time
 * are read from the save on every call, while the claimed flag and the video roll live only in the
 * object. `update_progress` raises the progress event, and `claim` grants the reward and raises
 * the claimed event.
 */
#include "game/guidance/quests/quest.h"

#include "framework/config/ab_variables.h"
#include "framework/foundation/math/random_helper.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/quests/quest_localization.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::ABVariables;

// Keys of the main world carry no world name, while those of other worlds start with theirs, so
// equal slots do not collide. The call names its class because a constructor cannot reach an
// override further down.
Quest::Quest(Trel::WorldType world, int slot) : m_world_type(world), m_slot(slot) {
    const auto world_crumb = world == WorldType::Main ? "" : Engine::enum_name(world) + "::";
    Quest::cache_save_keys(world_crumb + StringHelper::to_hex(slot));
}

// An empty or unknown saved id finds no definition. The quest then reports the type Invalid, by
// which `QuestManager::restore_slots` knows to drop it.
std::shared_ptr<Quest> Quest::restore(Trel::WorldType world, int slot) {
    const auto quest = std::make_shared<Quest>(world, slot);
    const auto saved_id = SaveSystem::get_string(quest->m_save_key_unique_id);
    quest->assign_definition(QuestManager::get_world_specific(world)->get_definition(saved_id));
    return quest;
}

std::shared_ptr<Quest> Quest::create(Trel::WorldType world, const QuestDefinition& definition, int slot) {
    const auto quest = std::make_shared<Quest>(world, slot);
    quest->assign_definition(&definition);
    // A quest outside every slot has no keys of its own to start.
    if (slot < 0) return quest;

    SaveSystem::set_string(quest->m_save_key_unique_id, definition.UniqueID());
    quest->set_activation_time(TimeManager::CurrentTime());
    // Must come before the updates below, because `update_progress` reads the saved value and does
    // nothing once that is at the target.
    quest->set_progress(0);

    // With 30 held and a target of 50, a quest to save up starts at 30 instead of waiting for the
    // next change of the currency.
    if (quest->counts_amount_held())
        quest->update_progress(CurrencyManager::get_amount(quest->m_objective_currency_type));
    if (LineageManager::is_unlocked(world, quest->m_objective_lineage_type)) quest->update_progress(1);
    return quest;
}

// A definition of another class casts to null and is treated like none: the cached objective and
// reward stay as they were. The keys are still rebuilt when an override is given.
void Quest::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    m_definition = dynamic_cast<const QuestDefinition*>(definition);
    if (!save_crumb_override.empty()) cache_save_keys(save_crumb_override);
    if (!m_definition) return;

    m_objective_currency_type = m_definition->TargetCurrencyType();
    m_lineage_type = m_definition->LineageType();
    // Events are matched by lineage only for unlock quests. Other kinds keep theirs in
    // `m_lineage_type` for hints, and `is_relevant` then skips the lineage test.
    m_objective_lineage_type = QuestType() == QuestType::UnlockLineage ? m_lineage_type : LineageType::Invalid;
    m_reward = m_definition->get_reward();
}

void Quest::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    m_save_key_activation_time = SaveKeyPrefix() + "ActivationTime";
    m_save_key_progress = SaveKeyPrefix() + "Progress";
    m_save_key_unique_id = SaveKeyPrefix() + "UniqueID";
    // Runs last because the keys built above are the destinations of the copy.
    if (m_world_type == FestivalManager::ActiveFestival()) adopt_old_festival_keys();
}

/// Festivals once shared their quests' keys.
void Quest::adopt_old_festival_keys() const {
    const auto old_prefix = "Quest::Festival::" + StringHelper::to_hex(m_slot);
    SaveSystem::patch_double(old_prefix + "ActivationTime", m_save_key_activation_time, SavePatchType::CopyOld);
    SaveSystem::patch_double(old_prefix + "Progress", m_save_key_progress, SavePatchType::CopyOld);
    SaveSystem::patch_string(old_prefix + "UniqueID", m_save_key_unique_id, SavePatchType::CopyOld);
}

double Quest::Progress() const {
    return SaveSystem::get_double(m_save_key_progress);
}

void Quest::set_progress(double value) {
    // A value of 12.7 against a target of 10 is floored to 12 and stored as 10.
    SaveSystem::set_double(m_save_key_progress, std::min(std::floor(value), TargetAmount()));
}

double Quest::ActivationTime() const {
    return SaveSystem::get_double(m_save_key_activation_time);
}

void Quest::set_activation_time(double time) {
    SaveSystem::set_double(m_save_key_activation_time, time);
}

bool Quest::IsVideoBonusEnabled() {
    // The first roll is kept, so views that ask again get the same answer; a restored quest rolls
    // anew.
    if (!m_is_video_bonus_enabled) {
        const float chance = m_world_type == WorldType::Main
                                 ? ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE->Value()
                                 : ABVariables::CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_CHANCE->Value();
        m_is_video_bonus_enabled = Ostrik::RandomHelper::chance_check(chance);
    }
    return *m_is_video_bonus_enabled;
}

std::string Quest::DisplayName() const {
    // Until the player holds at least one of the business, the description stands in for a title
    // that would name it.
    const bool is_unbuilt =
        QuestType() == QuestType::SaveBusiness && !CurrencyManager::has_amount(m_objective_currency_type, 1);
    return is_unbuilt ? Description() : QuestLocalization::get_display_name(*this);
}

std::string Quest::Description() const {
    return QuestLocalization::get_description(*this, false);
}

std::string Quest::DescriptionMultiline() const {
    return QuestLocalization::get_description(*this, true);
}

std::string Quest::DescriptionProgress() const {
    return QuestLocalization::get_description_progress(*this);
}

// The kind must match first. An objective that is not set is not tested, so an advisor quest
// accepts an event that carries neither currency nor lineage.
bool Quest::is_relevant(const QuestMetaData& meta_data) const {
    if (meta_data.QuestType != QuestType()) return false;
    if (m_objective_currency_type.IsValid() && !is_relevant(meta_data.CurrencyType)) return false;
    return m_objective_lineage_type == LineageType::Invalid || is_relevant(meta_data.LineageType);
}

void Quest::update_progress(double value) {
    const double previous = Progress();
    // Written as a negation so that NaN is refused along with zero and negative values. A quest at
    // its target stays there, so spending the savings later does not undo it.
    if (!(value > 0) || previous >= TargetAmount()) return;
    // From 8 of 10, a value of 5 takes a collecting quest to 13, stored as 10, but sets a saving
    // quest to 5.
    set_progress(counts_amount_held() ? value : previous + value);
    on_quest_progress_event.raise(shared_from_this(), previous);
}

std::shared_ptr<RewardBase> Quest::claim(IncentRewardStatus video_status) {
    // The flag is set only once the quest is complete, so an early call spoils nothing. It is set
    // before the payout, so a listener that claims again meanwhile gets null.
    if (!IsComplete() || std::exchange(m_is_claimed, true)) return nullptr;
    if (m_reward) m_reward->claim_reward(CURRENCY_SOURCE, {shared_from_this(), video_status});
    on_quest_claimed_event.raise(shared_from_this());
    return m_reward;
}

std::string Quest::sort_string(SortType sort_type) const {
    return m_definition ? m_definition->sort_string(sort_type) : "";
}

bool Quest::counts_amount_held() const {
    return QuestType() == QuestType::SaveCurrency || QuestType() == QuestType::SaveBusiness;
}

}  // namespace Trel

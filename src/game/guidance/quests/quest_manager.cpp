/*
 * Hands out a world's quests into a fixed number of slots, passes progress to them and replaces
 * them once claimed. A saved index marks the next definition to give out, and `fill_quest_slots`
 * moves it on for each empty slot it fills. The main world starts a new list with each rank, while
 * other worlds work through a single one. Setup must restore saved quests before it fills slots,
 * and it then brings rank progress or the festival index into line.
 */
#include "game/guidance/quests/quest_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/quests/quest_listeners.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"

namespace Trel {

constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "QuestManager::IsUnlocked";

template <class Match>
int QuestManager::count_quests(Match match) const {
    // Empty slots are null and are passed over, so `match` is given a real quest.
    return static_cast<int>(
        std::ranges::count_if(m_quests_active, [&](const auto& quest) { return quest && match(*quest); }));
}

void QuestManager::describe(Engine::TypeInfo<QuestManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &QuestManager::m_definitions);
}

void QuestManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    // Only the main world picks a balance variant; the others pass none.
    if (world_type == WorldType::Main) variant = Ostrik::ABVariables::QUESTS_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type);
}

void QuestManager::setup() {
    ManagerScriptable::setup();
    QuestListeners::add_listeners();
    // Filling takes a null slot as free, so doing it before this step would overwrite saved
    // quests.
    restore_slots();
    if (WorldType() == WorldManager::CurrentWorld()) fill_quest_slots();
    if (IsMain()) repair_rank_progress();
    if (WorldType() == FestivalManager::ActiveFestival()) patch_festival();
    check_unlock();
}

void QuestManager::restore_slots() {
    for (int slot = 0; slot < MAX_SLOTS; ++slot) {
        m_quests_active[slot] = Quest::restore(WorldType(), slot);
        // A saved id whose definition is gone must not block its slot, so the quest is taken out
        // and the slot becomes free for a new one.
        if (m_quests_active[slot]->QuestType() == QuestType::Invalid)
            std::exchange(m_quests_active[slot], nullptr)->destroy();
    }
}

void QuestManager::repair_rank_progress() const {
    const auto& ranks = PlayerRankManager::get_world_specific(WorldType());
    // Progress is only raised here: 2 on record with 3 claimed becomes 3, while a higher record
    // stays.
    if (ranks->RankProgress() < NumClaimedQuests()) ranks->set_rank_progress(NumClaimedQuests());
}

/// A festival's quests run on through its ranks, so the next one follows from the ranks completed.
void QuestManager::patch_festival() {
    const auto& ranks = PlayerRankManager::get_world_specific(WorldType());
    // With 3 active quests, a progress of 2 at rank 3, and 4 and 5 quests required by ranks 1 and
    // 2, this gives 3 + 2 + 4 + 5 = 14. A saved index of 16 is then set back to 14.
    int expected = NumActiveQuests() + ranks->RankProgress();
    for (int rank = 1; rank < ranks->Rank(); ++rank) expected += ranks->get_quests_requirement(rank);
    if (expected >= NextQuest()) return;

    set_next_quest(expected);
    for (int slot = 0; slot < MAX_SLOTS; ++slot) {
        // Quests that the player has begun stay. Untouched ones make room for quests drawn from
        // the corrected index.
        if (m_quests_active[slot] && m_quests_active[slot]->Progress() <= 0) remove_quest(slot, SOURCE_FESTIVAL_PATCH);
    }
    fill_quest_slots();
}

void QuestManager::reset_world() {
    // Goes first, so that a listener that fills a slot during the removal draws from the start of
    // the list.
    set_next_quest(0);
    remove_all_quests(SOURCE_FESTIVAL_OVER);
}

bool QuestManager::IsUnlocked() const {
    return !IsMain() || SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

void QuestManager::set_is_unlocked(bool is_unlocked) {
    // An unchanged value returns here, so the event is raised only on a real change.
    if (!IsMain() || is_unlocked == IsUnlocked()) return;
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, is_unlocked);
    on_quests_unlocked_event.raise(WorldType());
}

void QuestManager::check_unlock() {
    // Not asked again once unlocked, so a later fall in the amount does not lock the quests.
    if (!IsUnlocked())
        set_is_unlocked(CurrencyManager::has_amount(UNLOCK_CURRENCY_BUSINESS_TYPE, UNLOCK_CURRENCY_BUSINESS_AMOUNT));
}

std::string_view QuestManager::SaveKeyNextQuest() const {
    // All worlds other than the main one share the second key.
    return IsMain() ? "QuestManager::NextQuest" : "QuestManager::Festival::NextQuest";
}

int QuestManager::NextQuest() const {
    return SaveSystem::get_int(SaveKeyNextQuest());
}

void QuestManager::set_next_quest(int index) {
    SaveSystem::set_int(SaveKeyNextQuest(), index);
}

int QuestManager::NumActiveQuests() const {
    // A claimed quest can still sit in its slot while its reward is granted, and must not count as
    // active then.
    return count_quests([](const Quest& quest) { return !quest.IsClaimed(); });
}

int QuestManager::NumCompleteQuests() const {
    return count_quests([](const Quest& quest) { return !quest.IsClaimed() && quest.IsComplete(); });
}

std::shared_ptr<Quest> QuestManager::get_quest(int slot) const {
    // The range check also covers quests made with a negative slot, which get null.
    return slot >= 0 && slot < MAX_SLOTS ? m_quests_active[slot] : nullptr;
}

int QuestManager::get_available_slot_count(int rank) const {
    if (!IsMain()) return MAX_SLOTS;
    if (rank < 1) return 0;
    const auto& counts = TrelSettings::QuestSlotsPerRank();
    // Rank 2 reads entry 1. Ranks past the end of the table get every slot, and larger entries are
    // cut to `MAX_SLOTS`.
    return rank <= std::ssize(counts) ? std::min(counts[rank - 1], MAX_SLOTS) : MAX_SLOTS;
}

const QuestDefinition* QuestManager::get_definition(std::string_view unique_id) const {
    if (unique_id.empty()) return nullptr;
    for (const auto& group : m_definitions) {
        if (const auto* definition = group.get_definition(unique_id)) return definition;
    }
    return nullptr;
}

// The group is found by its position, not by the rank it carries: rank 1 is the first group. An
// unknown rank gives an empty span, from which nothing is handed out.
std::span<const QuestDefinition> QuestManager::get_quest_definitions_for_rank(int rank) const {
    if (rank < 1 || rank > std::ssize(m_definitions)) return {};
    return m_definitions[rank - 1].Definitions();
}

bool QuestManager::is_active(QuestType quest_type) const {
    return count_quests([&](const Quest& quest) { return quest.QuestType() == quest_type; }) > 0;
}

bool QuestManager::has_relevant_quest(LineageType lineage) const {
    // Compares the lineage a quest concerns, which is wider than what it counts: a quest to
    // collect a lineage's currency matches too.
    return count_quests([&](const Quest& quest) { return quest.LineageType() == lineage; }) > 0;
}

bool QuestManager::has_relevant_quest(CurrencyType currency) const {
    return count_quests([&](const Quest& quest) { return quest.ObjectiveCurrencyType() == currency; }) > 0;
}

void QuestManager::fill_quest_slots() {
    const int rank = PlayerRankManager::get_world_specific(WorldType())->Rank();
    // Outside the main world the rank only affects rank progress; the quests come from the first
    // group throughout.
    const auto definitions = get_quest_definitions_for_rank(IsMain() ? rank : 1);

    for (int slot = 0; slot < get_available_slot_count(rank); ++slot) {
        if (m_quests_active[slot]) continue;
        // Read afresh for each slot, since listeners may have moved it. With index 4 and slots 0
        // and 2 empty, they get definitions 4 and 5, and 6 is saved.
        const int index = NextQuest();
        if (index < 0 || index >= std::ssize(definitions)) break;

        const auto quest = m_quests_active[slot] = Quest::create(WorldType(), definitions[index], slot);
        // Saved before the event is raised, so that a listener that fills slots does not draw the
        // same quest twice.
        set_next_quest(index + 1);
        on_quest_activated_event.raise(quest, slot);
    }
    on_quest_slots_filled_event.raise(WorldType());
}

void QuestManager::remove_quest(int slot, std::string_view reason) {
    const auto quest = get_quest(slot);
    if (!quest) return;
    // Listeners find the slot already free, while the local pointer keeps the quest alive for
    // them.
    m_quests_active[slot] = nullptr;
    on_quest_removed_event.raise(quest, slot, reason);
    // A listener may have filled the slot, and with it these keys.
    if (!m_quests_active[slot]) quest->destroy();
}

void QuestManager::remove_all_quests(std::string_view reason) {
    for (int slot = 0; slot < MAX_SLOTS; ++slot) remove_quest(slot, reason);
}

void QuestManager::update_quest_progress(const QuestMetaData& meta_data) {
    for (const auto& quest : m_quests_active) {
        if (quest && quest->is_relevant(meta_data)) quest->update_progress(meta_data.Value);
    }
}

void QuestManager::count_currency_change(const Currency& currency, double delta) {
    // Duplicates count towards collecting advisors and nothing else. A loss arrives as a negative
    // value, which the quest ignores.
    if (currency.has_category(CurrencyType::CATEGORY_ADVISOR_DUPLICATES))
        return update_quest_progress({QuestType::CollectAdvisors, delta});

    const auto type = currency.CurrencyType();
    // A change of -30 that leaves 70 counts as 30 spent here, and the saving quests below are then
    // given 70.
    update_quest_progress({delta > 0 ? QuestType::CollectCurrency : QuestType::SpendCurrency, std::abs(delta), type});
    if (has_relevant_quest(type)) {
        update_quest_progress({QuestType::SaveBusiness, currency.Amount(), type});
        update_quest_progress({QuestType::SaveCurrency, currency.Amount(), type});
    }
    check_unlock();
}

std::optional<QuestManager::Rewards> QuestManager::claim(std::shared_ptr<Quest> quest,
                                                         IncentRewardStatus video_status) {
    // The quest must be the very object in its slot, so one that a view still holds after its
    // removal is refused. No value means refused, while an empty list means claimed without a
    // reward.
    if (!quest || quest != get_quest(quest->Slot()) || quest->IsClaimed() || !quest->IsComplete()) return std::nullopt;

    Rewards rewards;
    if (auto reward = quest->claim(video_status)) rewards.push_back(std::move(reward));
    // Its reward may have brought a rank-up, which fills the slots anew.
    if (quest == get_quest(quest->Slot())) remove_quest(quest->Slot(), SOURCE_CLAIM);
    fill_quest_slots();

    const auto& ranks = PlayerRankManager::get_world_specific(WorldType());
    // Prestige is tried after the slots are refilled, and what it pays joins the same list. If it
    // returns nothing, nothing is added.
    if (!IsMain() && ranks->CanPrestige())
        std::ranges::copy(ranks->prestige().value_or(Rewards()), std::back_inserter(rewards));
    return rewards;
}

}  // namespace Trel

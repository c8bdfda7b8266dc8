// The choice of the next hint: one `try_get` step for each kind, asked in priority order.
#include <algorithm>

#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/advisor_sorting.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

namespace {

// These tutorials open the hints: the first gates the whole picker, the others a single step or
// one branch of a step, so an arrow does not get ahead of its lesson.
constexpr std::string_view TUTORIAL_INTRO_04 = "TutorialIntro_04";
constexpr std::string_view TUTORIAL_OUTPUT_01 = "TutorialOutput_01";
constexpr std::string_view TUTORIAL_QUEST_03 = "TutorialQuest_03";
constexpr std::string_view TUTORIAL_BUSINESS_PRODUCE_00 = "TutorialBusinessProduce_00";
constexpr std::string_view TUTORIAL_TRADE_00 = "TutorialTrade_00";
/// The slot of the output tutorial.
constexpr BusinessSlotID OUTPUT_TUTORIAL_SLOT_ID = BusinessSlotID::BusinessSlot00_01;
// Inclusive, since its users test for a rank above it: rank 3 still gets these hints and rank 4
// does not. The limits in the scene's instance exclude their own value instead, so a limit of 5
// lets rank 4 through and stops rank 5.
constexpr int BUSINESS_HINT_RANK_MAX = 3;

// Follows the current world, so a change of world also changes the rank that the limits are tested
// against.
int current_rank() {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld());
}

/// The slots of the lineage that the map shows, in the current world.
std::span<BusinessSlot* const> map_slots() {
    // A world without a manager gives an empty span, which the steps take as nothing to point at.
    // The span owns nothing, so a step searches it at once and keeps only a slot pointer. Entries
    // may be null and are tested before use.
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    if (!businesses) return {};
    return businesses->get_slots(ScreenMap::LineageType());
}

/// An active quest of that type that is still open, and whose objective passes `matches`.
template <class Match>
bool has_open_quest(QuestType type, Match matches) {
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (!quests) return false;
    // The objective test comes last, so it only sees an existing, unfinished quest of the right
    // type and needs no checks of its own.
    return std::ranges::any_of(quests->get_quests_active(), [&](const std::shared_ptr<Quest>& quest) {
        return quest && !quest->IsComplete() && !quest->IsClaimed() && quest->QuestType() == type && matches(*quest);
    });
}

// True also promises that the first slot exists, which lets callers use the front entry without
// another test. An empty list or a null first entry counts as not manual.
bool is_first_slot_manual(std::span<BusinessSlot* const> slots) {
    return !slots.empty() && slots.front() && !slots.front()->IsMaturationAutomated();
}

}  // namespace

// A step that returns true ends the search, so the order of the calls is the priority and moving
// one changes which arrow wins. True means either that the record was filled or that a matching
// hint is already current. In the second case the record is left untouched and keeps the kind it
// came with.
void HintManager::get_hint_show_data(ShowData& data) {
    if (!TutorialManager::is_complete(TUTORIAL_INTRO_04)) return;
    // Away from the map just two hints can come up. This branch bypasses the popup, tutorial and
    // cooldown tests below, so the steps bring their own: the rare upgrade looks for popups, the
    // dismiss hint for tutorials and its separate cooldown.
    if (!ScreenManager::get<ScreenMap>()) {
        if (try_get_advisor_upgrade_rare(data)) return;
        try_get_dismiss_ui(data);
        return;
    }
    // Ends the pick before a step runs, even when a hint is current. With the buffer at 0.75, a
    // popup dismissed half a second ago still blocks it.
    if (PopupManager::is_any_active(false) || PopupManager::is_any_recent(UI_BUFFER) ||
        ScreenManager::is_any_recent(UI_BUFFER) || TutorialManager::is_any_recent() || s_cooldown_constant.IsActive())
        return;
    // This group waits for the constant cooldown alone, the next one for the variable cooldown as
    // well. Between the two, a lucky event can already get its arrow while an advisor upgrade
    // cannot.
    if (try_get_business_produce(data) || try_get_lucky_event(data) || try_get_lineage_intro(data) ||
        try_get_quest_claim(data) || try_get_rank_up(data) || try_get_trade_available(data))
        return;
    if (s_cooldown_variable.IsActive()) return;
    if (try_get_business_unlock(data) || try_get_advisor_upgrade_rare(data) || try_get_advisor_upgrade_common(data) ||
        try_get_quest_collect_currency_advisor(data) || try_get_business_00_produce(data) ||
        try_get_quest_save_business(data) || try_get_quest_collect_currency_lineage(data))
        return;
    // Nothing follows this step, so its result does not matter here.
    try_get_business(data);
}

bool HintManager::try_get_dismiss_ui(ShowData& data) {
    if (is_current(HintType::DismissUI)) return false;
    // The cooldown must have been given a length and have run out. A reset time of 0 or less is
    // turned down even though such a cooldown may not be active.
    if (s_cooldown_dismiss.TimeReset() <= 0 || s_cooldown_dismiss.IsActive()) return false;
    if (TutorialManager::is_any_active()) return false;
    data.HintType = HintType::DismissUI;
    return true;
}

bool HintManager::try_get_business_produce(ShowData& data) {
    // Unlike the steps after it, this one returns false when its hint is current, so a more urgent
    // kind can still take over. If none does, the search stops at try_get_business_00_produce,
    // which accepts BusinessProduce as current.
    if (is_current(HintType::BusinessProduce)) return false;
    if (current_rank() != 1 || WorldManager::CurrentWorld() != WorldType::Main) return false;
    const auto& businesses = BusinessManager::get_world_specific(WorldType::Main);
    BusinessSlot* slot = businesses ? businesses->get_slot(OUTPUT_TUTORIAL_SLOT_ID) : nullptr;
    if (!slot || slot->IsMaturing()) return false;
    // Counts starts, not finished deliveries. With a setting of 3 the arrow can show at counts 0,
    // 1 and 2, and the third start ends it.
    if (slot->TimesStartedMaturation() >= TrelSettings::OutputTutorialManualDeliveries()) return false;
    if (!TutorialManager::is_complete(TUTORIAL_OUTPUT_01)) return false;
    data.HintType = HintType::BusinessProduce;
    data.BusinessSlot = slot;
    return true;
}

bool HintManager::try_get_lucky_event(ShowData& data) {
    // A current hint of this kind ends the search before the rank limit and the pending event are
    // looked at, so a change in either does not hand the turn to a later step. Most steps below
    // open the same way.
    if (is_current(HintType::LuckyEvent)) return true;
    if (current_rank() >= Data()->m_max_lucky_event_hint_rank) return false;
    if (!LuckyEventManager::PendingLuckyEvent()) return false;
    data.HintType = HintType::LuckyEvent;
    return true;
}

bool HintManager::try_get_lineage_intro(ShowData& data) {
    if (is_current(HintType::LineageIntro)) return true;
    // The picker has already found the map, but the step can also be called directly, so it looks
    // again before using it.
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || current_rank() >= Data()->m_max_lineage_intro_hint_rank) return false;
    const LineageType lineage = map->IntroLineage();
    // Invalid means that the map has no lineage to introduce, and the turn passes to the next
    // step.
    if (lineage == LineageType::Invalid) return false;
    data.HintType = HintType::LineageIntro;
    data.LineageType = lineage;
    return true;
}

bool HintManager::try_get_quest_claim(ShowData& data) {
    if (is_current(HintType::QuestClaim)) return true;
    if (!TutorialManager::is_complete(TUTORIAL_QUEST_03)) return false;
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (!quests || quests->NumCompleteQuests() < 1) return false;
    // Within the picker this matters only from the lucky event's rank limit upwards. Below that
    // limit a pending event has already won the search in its own step.
    if (LuckyEventManager::PendingLuckyEvent()) return false;
    data.HintType = HintType::QuestClaim;
    return true;
}

bool HintManager::try_get_rank_up(ShowData& data) {
    if (is_current(HintType::RankUp)) return true;
    if (current_rank() >= Data()->m_max_prestige_hint_rank) return false;
    const auto& ranks = PlayerRankManager::CurrentWorldSpecific();
    if (!ranks || !ranks->CanPrestige()) return false;
    data.HintType = HintType::RankUp;
    return true;
}

bool HintManager::try_get_trade_available(ShowData& data) {
    if (is_current(HintType::TradeAvailable)) return true;
    if (current_rank() >= Data()->m_max_trade_available_hint_rank) return false;
    // The first affordable trade is the trade lesson's to tell, in words: a bare arrow at the button just before it
    // would say nothing.
    if (!TutorialManager::is_complete(TUTORIAL_TRADE_00)) return false;
    const auto& trades = TradeManager::CurrentWorldSpecific();
    if (!trades || trades->NumUpgradableTrades() < 1) return false;
    data.HintType = HintType::TradeAvailable;
    return true;
}

bool HintManager::try_get_business_unlock(ShowData& data) {
    if (is_current(HintType::BusinessUnlock)) return true;
    if (current_rank() > BUSINESS_HINT_RANK_MAX) return false;
    const auto slots = map_slots();
    // Searching from the back gives the arrow to the furthest slot that qualifies: if the second
    // and fourth can both be unlocked and paid for, the fourth wins. Being allowed to unlock and
    // having the amount are separate tests, and both must pass.
    const auto found = std::ranges::find_if(slots.rbegin(), slots.rend(), [](const BusinessSlot* slot) {
        return slot && slot->IsLocked() && slot->CanUnlock() && CurrencyManager::has_amount(slot->UnlockRequirement());
    });
    if (found == slots.rend()) return false;
    data.HintType = HintType::BusinessUnlock;
    data.BusinessSlot = *found;
    return true;
}

bool HintManager::try_get_advisor_upgrade_rare(ShowData& data) {
    if (is_current(HintType::AdvisorUpgradeRare)) return true;
    // On the map the picker has already ruled popups out, but without the map this is the only
    // popup test before an advisor is chosen.
    if (PopupManager::is_any_active(false) || !TrelSettings::HintActiveHintActiveAdvisorUpgradeRare()) return false;
    if (current_rank() >= Data()->m_max_advisor_upgrade_rare) return false;
    Advisor* advisor = get_advisor_upgrade_target(AdvisorRarityType::Rare);
    if (!advisor) return false;
    data.HintType = HintType::AdvisorUpgradeRare;
    data.Advisor = advisor;
    return true;
}

bool HintManager::try_get_advisor_upgrade_common(ShowData& data) {
    if (is_current(HintType::AdvisorUpgradeCommon)) return true;
    if (PopupManager::is_any_active(false) || !TrelSettings::HintActiveHintActiveAdvisorUpgradeCommon()) return false;
    if (current_rank() >= Data()->m_max_advisor_upgrade_common) return false;
    const Advisor* advisor = get_advisor_upgrade_target(AdvisorRarityType::Common);
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    // The record carries the advisor's business slot here, not the advisor as in the rare step. A
    // missing advisor or manager also ends as a null slot, so the one test below covers these
    // cases.
    BusinessSlot* slot = advisor && businesses ? businesses->get_slot(advisor->BusinessSlotID()) : nullptr;
    if (!slot) return false;
    data.HintType = HintType::AdvisorUpgradeCommon;
    data.BusinessSlot = slot;
    return true;
}

bool HintManager::try_get_quest_collect_currency_advisor(ShowData& data) {
    if (is_current(HintType::QuestCollectCurrencyAdvisor)) return true;
    if (!TrelSettings::HintActiveHintActiveQuestCollectCurrencyAdvisor()) return false;
    if (current_rank() >= Data()->m_max_quest_collect_currency_advisor) return false;
    // The advisor currency depends on the world, so a quest for another world's currency does not
    // match.
    const CurrencyType advisor_currency = CurrencyType::get_currency_advisor_type(WorldManager::CurrentWorld());
    if (!has_open_quest(QuestType::CollectCurrency,
                        [&](const Quest& quest) { return quest.ObjectiveCurrencyType() == advisor_currency; }))
        return false;
    const auto slots = map_slots();
    // The open quest alone is not enough: some slot must also have a milestone reward above 0, and
    // the furthest such slot is taken.
    const auto found = std::ranges::find_if(slots.rbegin(), slots.rend(), [](const BusinessSlot* slot) {
        return slot && slot->MilestoneRewardAmount() > 0;
    });
    if (found == slots.rend()) return false;
    data.HintType = HintType::QuestCollectCurrencyAdvisor;
    data.BusinessSlot = *found;
    return true;
}

bool HintManager::try_get_business_00_produce(ShowData& data) {
    // Accepting BusinessProduce too keeps the steps after this one from replacing a produce arrow,
    // including the one that try_get_business sets itself.
    if (is_current(HintType::Business00Produce) || is_current(HintType::BusinessProduce)) return true;
    if (!TrelSettings::HintActiveHintActiveBusiness_00Produce()) return false;
    if (current_rank() >= Data()->m_max_business_00_produce) return false;
    const auto slots = map_slots();
    if (!is_first_slot_manual(slots)) return false;
    const auto& quests = QuestManager::CurrentWorldSpecific();
    // A quest on this lineage's currency leaves the slot to the quest steps that follow. Without a
    // quest manager there is no such quest, and the step goes on.
    if (quests && quests->has_relevant_quest(CurrencyType::get_currency_type(ScreenMap::LineageType()))) return false;
    // One available purchase in the lineage is enough to drop this hint, wherever the slot stands
    // in the list.
    if (std::ranges::any_of(slots, [](const BusinessSlot* slot) { return slot && slot->IsPurchaseAvailable(); }))
        return false;
    data.HintType = HintType::Business00Produce;
    data.BusinessSlot = slots.front();
    return true;
}

bool HintManager::try_get_quest_save_business(ShowData& data) {
    if (is_current(HintType::QuestSaveBusiness)) return true;
    if (!TrelSettings::HintActiveHintActiveQuestSaveBusiness()) return false;
    if (current_rank() >= Data()->m_max_quest_save_business) return false;
    const auto slots = map_slots();
    const auto last = std::ranges::find_if(slots.rbegin(), slots.rend(),
                                           [](const BusinessSlot* slot) { return slot && !slot->IsLocked(); });
    // Only the last unlocked slot counts: if it has no purchase available, the step gives up and
    // does not try an earlier one. The end test must stay first, as there is no slot to read when
    // all are locked.
    if (last == slots.rend() || !(*last)->IsPurchaseAvailable()) return false;
    // The quest has to be about the currency that powers this slot; a quest to save some other
    // business brings no arrow here.
    const CurrencyType powered_by = (*last)->CurrencyTypePoweredBy();
    if (!has_open_quest(QuestType::SaveBusiness,
                        [&](const Quest& quest) { return quest.ObjectiveCurrencyType() == powered_by; }))
        return false;
    data.HintType = HintType::QuestSaveBusiness;
    data.BusinessSlot = *last;
    return true;
}

bool HintManager::try_get_quest_collect_currency_lineage(ShowData& data) {
    if (is_current(HintType::QuestCollectCurrencyLineage)) return true;
    if (!TrelSettings::HintActiveHintActiveQuestCollectCurrencyLineage()) return false;
    if (current_rank() >= Data()->m_max_quest_collect_currency_lineage) return false;
    const auto slots = map_slots();
    if (!is_first_slot_manual(slots)) return false;
    // Reading the front entry relies on the manual test above, which fails for an empty list or a
    // null slot.
    const CurrencyType output = slots.front()->CurrencyTypeOutput();
    if (!has_open_quest(QuestType::CollectCurrency,
                        [&](const Quest& quest) { return quest.ObjectiveCurrencyType() == output; }))
        return false;
    data.HintType = HintType::QuestCollectCurrencyLineage;
    data.BusinessSlot = slots.front();
    return true;
}

bool HintManager::try_get_business(ShowData& data) {
    const auto slots = map_slots();
    if (current_rank() > BUSINESS_HINT_RANK_MAX || slots.empty()) return false;
    const auto found = std::ranges::find_if(slots.rbegin(), slots.rend(),
                                            [](const BusinessSlot* slot) { return slot && !slot->IsLocked(); });
    if (found == slots.rend()) return false;
    BusinessSlot* slot = *found;
    const Hint current = CurrentHint();
    // Keeps the arrow from moving back: with the current hint on slot 3, slot 2 is turned down
    // while 3 or 4 goes on. The same slot must pass so that its upgrade arrow can turn into a
    // produce arrow. A current hint without a slot sets no bound.
    if (current && current->BusinessSlot() && slot->SlotID() < current->BusinessSlot()->SlotID()) return false;
    // Starting an idle slot comes before buying more of it. Until the tutorial is complete, an
    // idle slot falls through to the purchase test.
    if (!slot->IsMaturing() && TutorialManager::is_complete(TUTORIAL_BUSINESS_PRODUCE_00)) {
        data.HintType = HintType::BusinessProduce;
    } else if (slot->get_num_purchases_available() > 0) {
        data.HintType = HintType::BusinessUpgrade;
    } else {
        return false;
    }
    data.BusinessSlot = slot;
    return true;
}

// The advisor to upgrade

Advisor* HintManager::get_advisor_upgrade_target(AdvisorRarityType rarity) {
    const auto& advisors = AdvisorManager::CurrentWorldSpecific();
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    if (!advisors || !businesses) return nullptr;
    std::vector<Advisor*> candidates;
    for (Advisor* advisor : advisors->Advisors()) {
        if (!advisor || !advisor->CanUpgrade() || advisor->RarityType() != rarity) continue;
        if (advisor->LineageType() != ScreenMap::LineageType()) continue;
        // An advisor whose slot is locked or not found is left out, so no hint leads to a business
        // that is not open yet.
        const BusinessSlot* slot = businesses->get_slot(advisor->BusinessSlotID());
        if (slot && !slot->IsLocked()) candidates.push_back(advisor);
    }
    if (candidates.empty()) return nullptr;
    if (candidates.size() > 1) sort_advisor_upgrade(candidates);
    return candidates.front();
}

void HintManager::sort_advisor_upgrade(std::vector<Advisor*>& advisors) {
    // A negative result puts the first advisor ahead. The sort is not stable, so advisors that tie
    // on every comparison end up in no set order.
    std::ranges::sort(advisors, [](const Advisor* a, const Advisor* b) { return compare_advisor_upgrade(a, b) < 0; });
}

int HintManager::compare_advisor_upgrade(const Advisor* a, const Advisor* b) {
    // Tested first so that two nulls compare as equal. After it at most one side can be null, and
    // that one goes to the back.
    if (a == b) return 0;
    if (!a || !b) return a ? -1 : 1;
    // A comparison decides only when it is not 0, so cost counts between advisors that tie on
    // lineage, and perk type between those that also tie on cost.
    if (const int lineage = AdvisorSorting::compare_lineage_type(a, b, true)) return lineage;
    if (const int cost = AdvisorSorting::compare_advisor_upgrade_cost(a, b)) return cost;
    return compare_advisor_upgrade_perk_type(a, b);
}

int HintManager::compare_advisor_upgrade_perk_type(const Advisor* a, const Advisor* b) {
    const auto& order = SORT_ORDER_ADVISOR_UPGRADE();
    const auto found_a = order.find(a->PerkType());
    const auto found_b = order.find(b->PerkType());
    if (found_a == order.end() || found_b == order.end()) return 0;
    // Gives -1, 0 or 1, with the lower order first: 2 against 5 is 0 - 1 = -1, which puts the
    // first advisor ahead.
    return (found_a->second > found_b->second) - (found_a->second < found_b->second);
}

}  // namespace Trel

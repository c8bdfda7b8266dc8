/*
 * Teaches quests in two pairs of steps. The first pair explains quests once they are unlocked and
 * then points at a quest's entry on the map; the second points at a finished quest and then at the
 * claim button of the crate popup. The opening step of each pair is started by a game event or the
 * heartbeat, and the other by the dismissal of the first. Both map pointers find their entry
 * through find_quest_entry, with different tests.
 */
#include "game/guidance/tutorials/scripts/tutorial_quest.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"

namespace Trel {

namespace {

constexpr std::string_view KEY_QUEST_00 = "TUTORIAL_QUEST_00";
constexpr std::string_view KEY_QUEST_01 = "TUTORIAL_QUEST_01";

/// The map's entry of the first active quest that passes the test, while the map is up.
template <class Test>
UIBase::Node find_quest_entry(Test test) {
    // Nothing found at one of the stages, from the world's quests to the HUD widget, means no
    // target. Empty entries in the list are passed over before the caller's test, which can
    // therefore take a reference.
    const auto& quests = QuestManager::CurrentWorldSpecific();
    const auto map = ScreenManager::get<ScreenMap>();
    if (!quests || !map || !map->WidgetQuestHUD()) return nullptr;
    const auto& active = quests->get_quests_active();
    const auto found =
        std::ranges::find_if(active, [&](const std::shared_ptr<Quest>& quest) { return quest && test(*quest); });
    if (found == active.end()) return nullptr;
    return TutorialLookup::owner_of(map->WidgetQuestHUD()->get_widget(*found));
}

std::string first_business_name() {
    return TutorialLookup::slot_name(BusinessSlotID::BusinessSlot00_00);
}

}  // namespace

// What quests are

void TutorialQuest_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialQuest_00>()) return;
    subscribe(true);
}

// Both listeners are removed before either is added, so repeated calls leave one subscription of
// each.
void TutorialQuest_00::subscribe(bool is_subscribed) {
    QuestManager::on_quests_unlocked_event.unsubscribe(&on_quests_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    QuestManager::on_quests_unlocked_event.subscribe(&on_quests_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

// The world passed in is not used; unsubscribe_and_show tests the current world's quests itself.
void TutorialQuest_00::on_quests_unlocked_listener(WorldType) {
    unsubscribe_and_show();
}

// A failed test leaves both subscriptions in place. Quests unlocked while the map is away are thus
// introduced on a heartbeat after it is back.
void TutorialQuest_00::unsubscribe_and_show() {
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (!quests || !quests->IsUnlocked() || TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    subscribe(false);
    TutorialManager::show<TutorialQuest_00>();
}

void TutorialQuest_00::on_show_start() {
    TutorialBase::on_show_start();
    set_text_step_loc(KEY_QUEST_00, first_business_name());
}

// The quest panel

void TutorialQuest_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialQuest_01>()) return;
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialQuest_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialQuest_00>(tutorial)) unsubscribe_and_show();
}

// Makes no tests of its own; the check for the map sits in get_widget_transform, which gives no
// target without it.
void TutorialQuest_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialQuest_01>();
}

TutorialQuest_01::Node TutorialQuest_01::get_widget_transform() {
    if (!ScreenManager::is_active<ScreenMap>()) return nullptr;
    // Accepts whatever quest it is given, so the first non-empty active one is the target.
    return find_quest_entry([](const Quest&) { return true; });
}

void TutorialQuest_01::on_show_start() {
    TutorialInteraction::on_show_start();
    set_text_step_loc(KEY_QUEST_01, first_business_name());
}

// Claiming a finished quest

void TutorialQuest_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialQuest_02, TutorialQuest_03>()) return;
    subscribe(true);
}

void TutorialQuest_02::subscribe(bool is_subscribed) {
    Quest::on_quest_progress_event.unsubscribe(&on_quest_progress_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    Quest::on_quest_progress_event.subscribe(&on_quest_progress_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

// Progress that leaves the quest incomplete is ignored, so this event leads to the fuller tests
// just on completion.
void TutorialQuest_02::on_quest_progress_listener(std::shared_ptr<Quest> quest, double) {
    if (quest && quest->IsComplete()) unsubscribe_and_show();
}

void TutorialQuest_02::unsubscribe_and_show() {
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (!quests || quests->NumCompleteQuests() < 1 || !TutorialLookup::IsMapActive() || TutorialLookup::is_busy(false))
        return;
    // From here the step is settled, shown or skipped, so neither event is needed again.
    subscribe(false);
    const auto& rank = PlayerRankManager::CurrentWorldSpecific();
    // Rank progress below 1 shows the lesson. At 1 or more, or with no rank data, control falls
    // through, and both this step and the crate step are skipped.
    if (rank && rank->RankProgress() < 1) return TutorialManager::show<TutorialQuest_02>();
    // Claimed before: the lesson is moot, and the claim hint may come.
    TutorialManager::skip<TutorialQuest_03>();
    TutorialManager::skip<TutorialQuest_02>();
}

// A claimed quest is passed over: with an incomplete, a claimed and a complete but unclaimed quest
// in the list, the third is the target.
TutorialQuest_02::Node TutorialQuest_02::get_widget_transform() {
    return find_quest_entry([](const Quest& quest) { return quest.IsComplete() && !quest.IsClaimed(); });
}

void TutorialQuest_02::add_listeners() {
    TutorialInteraction::add_listeners();
    WidgetQuest::on_widget_quest_claim_click_event.subscribe(this,
                                                             &TutorialQuest_02::on_widget_quest_claim_click_listener);
}

void TutorialQuest_02::remove_listeners() {
    TutorialInteraction::remove_listeners();
    WidgetQuest::on_widget_quest_claim_click_event.unsubscribe(this,
                                                               &TutorialQuest_02::on_widget_quest_claim_click_listener);
}

// The click itself ends the step, whichever quest it was on; the dismissal then leads to
// TutorialQuest_03.
void TutorialQuest_02::on_widget_quest_claim_click_listener(Engine::Ref<WidgetQuest>) {
    dismiss(Source::Invalid);
}

// The crate's claim button

void TutorialQuest_03::register_tutorial() {
    if (TutorialManager::is_complete<TutorialQuest_03>()) return;
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialQuest_03::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialQuest_02>(tutorial)) unsubscribe_and_show();
}

void TutorialQuest_03::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialQuest_03>();
}

TutorialQuest_03::Node TutorialQuest_03::get_widget_transform() {
    const auto popup = PopupManager::get<PopupCrateInfo>();
    const Node claim = popup ? popup->TransformQuestClaim() : nullptr;
    // Enabled here so that the button pointed at is not left off. Without the popup there is no
    // target.
    SceneObjectHelper::set_enabled<Engine::KitButton>(claim, true);
    return claim;
}

void TutorialQuest_03::add_listeners() {
    TutorialInteraction::add_listeners();
    Quest::on_quest_claimed_event.subscribe(this, &TutorialQuest_03::on_quest_claimed_listener);
}

void TutorialQuest_03::remove_listeners() {
    TutorialInteraction::remove_listeners();
    Quest::on_quest_claimed_event.unsubscribe(this, &TutorialQuest_03::on_quest_claimed_listener);
}

// This step ends on the claim itself, not on the click that leads to it, and the claim of another
// quest counts as well.
void TutorialQuest_03::on_quest_claimed_listener(std::shared_ptr<Quest>) {
    dismiss(Source::Invalid);
}

}  // namespace Trel

/*
 * Drives three map lessons: the second city's tab, its unlock button, and a milestone reward to
 * claim. For each class, register_tutorial stops when the step is complete, skips it when the
 * player has already done the deed, and otherwise subscribes static triggers. These lead to
 * unsubscribe_and_show, which returns with its subscriptions intact until its conditions hold,
 * then drops them before asking TutorialManager for the show. The instance on screen then supplies
 * the target and turns its button on, and a game event dismisses it. The two city steps also raise
 * panels over the shade, and revert_interaction must put the saved depths back.
 */
#include "game/guidance/tutorials/scripts/tutorial_lineage_unlock.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/investors/widget_lineage_vorsk.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

namespace {

// Compared as text with ClassName() of a dismissed tutorial, so it must match that name exactly or
// the dismissal no longer triggers the advisor currency step.
constexpr std::string_view TUTORIAL_BUSINESS_UPGRADE_FAST_00 = "TutorialBusinessUpgradeFast_00";

// A later lineage counts as opened too, which relies on the LineageType values rising in the order
// of the cities.
bool is_second_lineage_opened() {
    return LineageManager::get_highest_ever_unlocked_lineage(WorldType::Main) >= LineageType::Lineage01;
}

/// The first city's currency covers the opening of the second (the amounts only), and the player's rank has reached
/// the one at which it opens: before that its unlock button takes no tap, and a lesson that pointed at it would hold
/// the player there with no way on.
bool can_afford_second_lineage() {
    // The slot comes from the current world but the rank from the main one, so callers must first
    // make sure that the main world is current, as both do. A missing slot counts as not
    // affordable.
    const BusinessSlot* slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot01_00);
    if (!slot || PlayerRankManager::get_rank(WorldType::Main) < slot->UnlockRank()) return false;
    const double held = CurrencyManager::get_amount(LineageManager::get_currency(LineageType::Lineage00));
    // An exact match is enough: with a requirement of 500, holding 500 passes and 499 does not.
    return held >= slot->UnlockRequirement().Amount();
}

// A null object gives a null panel, so callers can pass the result of owner_of straight in and
// test only once.
Engine::Ref<Engine::KitPanel> first_panel(const UIBase::Node& object) {
    return object ? object->get_component_in_children<Engine::KitPanel>(true) : nullptr;
}

// Null when the map, its tab bar or the locked view is missing. The second step uses that both as
// a test before it shows and as a guard while it runs.
Engine::Ref<WidgetLineageLocked> lineage_locked() {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto bar = map ? map->WidgetLineageTabBar() : nullptr;
    return bar ? bar->WidgetLineageLocked() : nullptr;
}

}  // namespace

// Only the arrow and the raised depth are reflected. The panel references and their saved depths
// are run-time state, filled while the step shows and used again by revert_interaction.
void TutorialLineageUnlock_00::describe(Engine::TypeInfo<TutorialLineageUnlock_00>& type) {
    type.base<TutorialInteraction>()
        .field("m_interaction_arrow", &TutorialLineageUnlock_00::m_interaction_arrow)
        .field("m_panel_depth", &TutorialLineageUnlock_00::m_panel_depth);
}

// The tab of the second city

void TutorialLineageUnlock_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialLineageUnlock_00, TutorialLineageUnlock_01>()) return;
    // A player who already has the second city has nothing to learn here, so the step is skipped
    // and no trigger is subscribed.
    if (is_second_lineage_opened()) return TutorialManager::skip<TutorialLineageUnlock_00>();
    subscribe(true);
}

// Both listeners are removed first in either case, so registering again cannot leave a listener
// subscribed twice. With false, the method ends after the removal.
void TutorialLineageUnlock_00::subscribe(bool is_subscribed) {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    ScreenMap::on_lineage_vorsk_intro_show.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
    ScreenMap::on_lineage_vorsk_intro_show.subscribe(&unsubscribe_and_show);
}

// The tab is worth pointing at only while another city is on display; the second step demands the
// opposite, so the two cannot both pass their tests at the same moment.
void TutorialLineageUnlock_00::unsubscribe_and_show() {
    if (!WorldManager::IsCurrentWorldMain() || TutorialManager::is_complete<TutorialLineageUnlock_01>() ||
        TutorialLookup::is_busy(true) || ScreenMap::LineageType() == LineageType::Lineage01 ||
        !TutorialLookup::IsMapActive())
        return;
    // Without a rank object the step waits, whereas a missing quest object below does not hold it
    // back.
    const auto& rank = PlayerRankManager::WorldSpecificMain();
    if (!rank || rank->Rank() < TrelSettings::UnlockRankLineageTabs()) return;
    const auto& quests = QuestManager::WorldSpecificMain();
    // A single completed quest is enough to keep this step from showing.
    if (quests && quests->NumCompleteQuests() != 0) return;
    if (!can_afford_second_lineage()) return;
    subscribe(false);
    // The city may have been opened since registration. The triggers are then gone and nothing
    // shows; a later register_tutorial skips the step.
    if (!is_second_lineage_opened()) TutorialManager::show<TutorialLineageUnlock_00>();
}

// The target is the whole tab bar, not the one tab. position_interaction moves the arrow to the
// tab itself.
TutorialLineageUnlock_00::Node TutorialLineageUnlock_00::get_widget_transform() {
    const auto map = ScreenManager::get<ScreenMap>();
    return map ? TutorialLookup::owner_of(map->WidgetLineageTabBar()) : nullptr;
}

void TutorialLineageUnlock_00::on_show_start() {
    TutorialInteraction::on_show_start();
    // The arrow stays hidden until position_interaction has placed it, so it is not seen at its
    // template position first.
    if (m_interaction_arrow) m_interaction_arrow->set_active(false);
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map) return;
    map->show_vorsk_intro(LineageType::Lineage01);
    m_panel_vorsk_intro = first_panel(TutorialLookup::owner_of(map->WidgetLineageVorskIntroduction()));
    if (!m_panel_vorsk_intro) return;
    // The depth is read before it is overwritten, because revert_interaction needs it: a panel at
    // 20 goes to 90 with the default m_panel_depth and later returns to 20.
    m_panel_depth_original_vorsk_intro = m_panel_vorsk_intro->Depth();
    m_panel_vorsk_intro->set_depth(m_panel_depth);
}

void TutorialLineageUnlock_00::position_interaction() {
    TutorialInteraction::position_interaction();
    // Once the dismissal has begun, nothing may be raised again, or a panel could be left above
    // its normal depth.
    if (IsDismissInProgress()) return;
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map) return;
    const Node tab = TutorialLookup::owner_of(map->get_lineage_tab(LineageType::Lineage01));
    if (m_interaction_arrow && tab) {
        // It keeps the distance at which the template holds it from its target.
        const Engine::Vec3 offset = m_interaction_arrow->LocalPosition();
        UIHelper::match_screen_position(m_interaction_arrow, tab);
        // The offset has to be read before the match, which overwrites the position. With an
        // offset of (0, 40, 0) and a matched position of (300, -120, 0), the arrow lands at (300,
        // -80, 0).
        m_interaction_arrow->set_local_position(m_interaction_arrow->LocalPosition() + offset);
        m_interaction_arrow->set_active(true);
    }
    m_panel_tab_bar = first_panel(TransformInteraction());
    if (!m_panel_tab_bar) return;
    m_panel_depth_original_tab_bar = m_panel_tab_bar->Depth();
    m_panel_tab_bar->set_depth(m_panel_depth);
}

// Either panel may be null if its part of the map was not found, and is then passed over. Clearing
// the references afterwards makes a second call leave the depths alone.
void TutorialLineageUnlock_00::revert_interaction() {
    if (m_panel_tab_bar) m_panel_tab_bar->set_depth(m_panel_depth_original_tab_bar);
    if (m_panel_vorsk_intro) m_panel_vorsk_intro->set_depth(m_panel_depth_original_vorsk_intro);
    m_panel_tab_bar = nullptr;
    m_panel_vorsk_intro = nullptr;
    TutorialInteraction::revert_interaction();
}

// The base call runs first so that enabling the tab's button has the last word on its state.
void TutorialLineageUnlock_00::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    const auto map = ScreenManager::get<ScreenMap>();
    const auto tab = map ? map->get_lineage_tab(LineageType::Lineage01) : nullptr;
    if (tab) SceneObjectHelper::set_enabled<Engine::KitButton>(&tab->Owner(), true);
}

void TutorialLineageUnlock_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenMap::on_show_lineage_start_event.subscribe(this, &TutorialLineageUnlock_00::on_show_lineage_start_listener);
}

// The object and method must be the same pair as in add_listeners, or the event would go on
// calling this step after it has ended.
void TutorialLineageUnlock_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenMap::on_show_lineage_start_event.unsubscribe(this, &TutorialLineageUnlock_00::on_show_lineage_start_listener);
}

// The event carries no lineage, so the start of whichever city's display ends the step.
void TutorialLineageUnlock_00::on_show_lineage_start_listener() {
    dismiss(Source::Invalid);
}

// The unlock button of the second city

void TutorialLineageUnlock_01::describe(Engine::TypeInfo<TutorialLineageUnlock_01>& type) {
    type.base<TutorialInteraction>().field("m_panel_depth", &TutorialLineageUnlock_01::m_panel_depth);
}

void TutorialLineageUnlock_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialLineageUnlock_01>()) return;
    if (is_second_lineage_opened()) return TutorialManager::skip<TutorialLineageUnlock_01>();
    subscribe(true);
}

// The tab click gives an immediate attempt; the heartbeat repeats it when the click came too
// early, for instance while the UI was busy or the money was still short.
void TutorialLineageUnlock_01::subscribe(bool is_subscribed) {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    WidgetLineageTab::on_tab_clicked_event.unsubscribe(&on_tab_clicked_listener);
    if (!is_subscribed) return;
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
    WidgetLineageTab::on_tab_clicked_event.subscribe(&on_tab_clicked_listener);
}

// Clicks on the other tabs are ignored here, as this step belongs to the second city's view alone.
void TutorialLineageUnlock_01::on_tab_clicked_listener(LineageType lineage) {
    if (lineage == LineageType::Lineage01) unsubscribe_and_show();
}

void TutorialLineageUnlock_01::unsubscribe_and_show() {
    if (WorldManager::CurrentWorld() != WorldType::Main || TutorialLookup::is_busy(true) ||
        ScreenMap::LineageType() != LineageType::Lineage01)
        return;
    // The map must be the active screen, not merely exist, and its locked view must be there,
    // since that view owns the button to point at.
    if (!ScreenManager::get_active().as<ScreenMap>() || !lineage_locked() || !can_afford_second_lineage()) return;
    subscribe(false);
    if (!is_second_lineage_opened()) TutorialManager::show<TutorialLineageUnlock_01>();
}

TutorialLineageUnlock_01::Node TutorialLineageUnlock_01::get_widget_transform() {
    const auto locked = lineage_locked();
    return locked ? locked->ButtonUnlock() : nullptr;
}

void TutorialLineageUnlock_01::position_interaction() {
    TutorialInteraction::position_interaction();
    // A panel already held means it has been raised. Without this test a second call would save
    // the raised 90 as the original depth, and revert_interaction would leave the panel there. If
    // no panel was found, the reference stays null and a later call tries again.
    if (IsDismissInProgress() || m_panel_vorsk) return;
    const auto locked = lineage_locked();
    const auto& vorsk = locked ? locked->CurrentVorsk() : nullptr;
    m_panel_vorsk = vorsk ? first_panel(TutorialLookup::owner_of(vorsk)) : nullptr;
    if (!m_panel_vorsk) return;
    m_panel_depth_original_vorsk = m_panel_vorsk->Depth();
    m_panel_vorsk->set_depth(m_panel_depth);
}

// Resetting the reference also lifts the guard in position_interaction, so the panel can be raised
// afresh.
void TutorialLineageUnlock_01::revert_interaction() {
    if (m_panel_vorsk) m_panel_vorsk->set_depth(m_panel_depth_original_vorsk);
    m_panel_vorsk = nullptr;
    TutorialInteraction::revert_interaction();
}

// The locked view is looked up again rather than kept, so a view that has gone by now is simply
// passed over.
void TutorialLineageUnlock_01::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    if (const auto locked = lineage_locked())
        SceneObjectHelper::set_enabled<Engine::KitButton>(locked->ButtonUnlock(), true);
}

void TutorialLineageUnlock_01::add_listeners() {
    TutorialInteraction::add_listeners();
    LineageManager::on_lineage_unlocked_event.subscribe(this, &TutorialLineageUnlock_01::on_lineage_unlocked_listener);
}

void TutorialLineageUnlock_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    LineageManager::on_lineage_unlocked_event.unsubscribe(this,
                                                          &TutorialLineageUnlock_01::on_lineage_unlocked_listener);
}

// Neither argument is examined: the unlocking of whichever lineage ends the step.
void TutorialLineageUnlock_01::on_lineage_unlocked_listener(WorldType, LineageType) {
    dismiss(Source::Invalid);
}

// A milestone paid in advisor currency

void TutorialCurrencyAdvisor_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialCurrencyAdvisor_00>()) return;
    const auto& businesses = BusinessManager::WorldSpecificMain();
    // Without the main world's businesses nothing is subscribed, so the step stays dormant until
    // register_tutorial is called again.
    if (!businesses) return;
    const auto& slots = businesses->BusinessSlots();
    const auto claimed = [](const BusinessSlot* slot) {
        // Index 0 is already a claimed reward; only a negative index means that the slot has had
        // none claimed.
        return slot && slot->HighestMilestoneRewardIndexClaimed() >= 0;
    };
    if (std::ranges::any_of(slots, claimed)) return TutorialManager::skip<TutorialCurrencyAdvisor_00>();
    subscribe(true);
    // A reward that was ready before the subscription may bring no further change event, so the
    // first such slot is picked up here and the heartbeat can show the step for it.
    const auto ready =
        std::ranges::find_if(slots, [](const BusinessSlot* slot) { return slot && slot->MilestoneRewardAmount() > 0; });
    s_business_slot = ready == slots.end() ? nullptr : *ready;
}

void TutorialCurrencyAdvisor_00::subscribe(bool is_subscribed) {
    BusinessSlot::on_business_milestone_changed_event.unsubscribe(&on_business_milestone_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    BusinessSlot::on_business_milestone_changed_event.subscribe(&on_business_milestone_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

// Only a rise counts: a change of 5 stores this slot in place of the earlier one and tries at
// once, while 0 or -5 leaves the stored slot alone.
void TutorialCurrencyAdvisor_00::on_business_milestone_changed_listener(BusinessSlot& slot, double change) {
    if (change <= 0) return;
    s_business_slot = &slot;
    unsubscribe_and_show();
}

// The step cannot show while another tutorial is active, so the end of this one is used as a
// prompt to try again.
void TutorialCurrencyAdvisor_00::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial->ClassName() == TUTORIAL_BUSINESS_UPGRADE_FAST_00) unsubscribe_and_show();
}

void TutorialCurrencyAdvisor_00::unsubscribe_and_show() {
    // A milestone often comes ready under the advisor screens, or while another lesson is loading: shown there, or
    // after the player has claimed it meanwhile, the step would lose its button at once and count as taught, and a
    // refused show would spend its triggers. It waits for the map and a free moment, and for the next milestone once
    // this one is claimed.
    if (s_business_slot && s_business_slot->MilestoneRewardAmount() <= 0) s_business_slot = nullptr;
    // The stored slot outlives a failed attempt, so the next heartbeat can retry with it.
    if (!s_business_slot || TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    subscribe(false);
    TutorialManager::show<TutorialCurrencyAdvisor_00>();
}

TutorialCurrencyAdvisor_00::Node TutorialCurrencyAdvisor_00::get_widget_transform() {
    const auto panel = TutorialLookup::map_business(s_business_slot);
    // The empty test must come before front() below. All the milestone buttons are enabled as a
    // side effect of this lookup, but only the first is pointed at.
    if (!panel || panel->ButtonMilestone().empty()) return nullptr;
    for (const auto& button : panel->ButtonMilestone()) {
        if (button) SceneObjectHelper::set_enabled<Engine::KitButton>(&button->Owner(), true);
    }
    return TutorialLookup::owner_of(panel->ButtonMilestone().front());
}

void TutorialCurrencyAdvisor_00::add_listeners() {
    TutorialInteraction::add_listeners();
    BusinessSlot::on_business_milestone_claimed_event.subscribe(
        this, &TutorialCurrencyAdvisor_00::on_business_milestone_claimed_listener);
}

void TutorialCurrencyAdvisor_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    BusinessSlot::on_business_milestone_claimed_event.unsubscribe(
        this, &TutorialCurrencyAdvisor_00::on_business_milestone_claimed_listener);
}

// The slot is not compared with the stored one, so a claim at another business ends the step as
// well.
void TutorialCurrencyAdvisor_00::on_business_milestone_claimed_listener(BusinessSlot&, int, double) {
    dismiss(Source::Invalid);
}

}  // namespace Trel

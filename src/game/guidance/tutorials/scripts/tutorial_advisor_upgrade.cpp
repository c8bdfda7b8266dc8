/*
 * Teaches the player about the first business's advisor in two chains of lessons, one about
 * automation and one about upgrading by hand. The static half of a lesson waits for its trigger,
 * drops its subscriptions and asks TutorialManager to show it; the instance half then sets the
 * target or the text and, where it has a special ending, listens for it. A chain's opening lesson
 * starts from game events and each later one from the dismissal of the one before, so the later
 * ones have to be registered before that dismissal. The opening upgrade lesson hands the slot and
 * panel found by its checks to the shown instance through statics.
 */
#include "game/guidance/tutorials/scripts/tutorial_advisor_upgrade.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/layout/kit_small_window.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "game/spine/main/main_state.h"
#include "game/spine/settings/trel_settings.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/advisors/screen_advisor_upgrade.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

constexpr std::string_view KEY_AUTO_01 = "TUTORIAL_ADVISOR_UPGRADE_AUTO_01";
constexpr std::string_view KEY_MANUAL_01 = "TUTORIAL_ADVISOR_UPGRADE_MANUAL_01";
constexpr std::string_view KEY_MANUAL_02 = "TUTORIAL_ADVISOR_UPGRADE_MANUAL_02";
constexpr std::string_view KEY_MANUAL_02_REVEAL = "TUTORIAL_ADVISOR_UPGRADE_MANUAL_02_REVEAL";
constexpr BusinessSlotID FIRST_SLOT = BusinessSlotID::BusinessSlot00_00;
/// Past this level, the advisor of the first business needs no more teaching.
constexpr int MANUAL_LEVEL_DONE = 2;

// The comparison is strict: with a minimum of 0.14, a save from 0.13 counts as old and one from
// 0.15 does not.
bool is_old_save(float min_version) {
    return MainState::SaveSystemDataAppVersion() < min_version;
}

// Also false when the slot has no advisor yet, so in that case the automation lessons are
// registered and not skipped.
bool is_first_business_automated() {
    const Advisor* advisor = TutorialLookup::main_slot_advisor(FIRST_SLOT);
    return advisor && advisor->IsBusinessAutomated();
}

// Level 2 still gets the upgrade lessons and level 3 is the first to skip them; a missing advisor
// counts as not past them.
bool is_first_advisor_past_manual() {
    const Advisor* advisor = TutorialLookup::main_slot_advisor(FIRST_SLOT);
    return advisor && advisor->Level() > MANUAL_LEVEL_DONE;
}

/// The advisor of the first business, a perk of it, and the business; the template's text stays without them.
template <class View, class PerkOf>
void set_advisor_text(View& view, std::string_view key, PerkOf perk_of) {
    // perk_of chooses whose power is shown: the automation lesson passes the present perk, the
    // upgrade lesson the next level's.
    const BusinessSlot* slot = TutorialLookup::current_slot(FIRST_SLOT);
    const Advisor* advisor = slot ? slot->BusinessAdvisor() : nullptr;
    if (!advisor) return;
    // The values go in the same order for each key: advisor, power, business. The texts have to
    // use their places accordingly.
    view.set_text_step_loc(key, advisor->DisplayName(), perk_of(*advisor).PowerDisplayValue(), slot->DisplayName());
}

Engine::Ref<PopupAdvisorInfo> advisor_popup() {
    return PopupManager::get<PopupAdvisorInfo>();
}

}  // namespace

// Advisors that run businesses

void TutorialAdvisorUpgradeAuto_00::register_tutorial() {
    // The follow-up lesson is part of the test because this lesson's dismissal is its trigger.
    if (TutorialManager::is_complete<TutorialAdvisorUpgradeAuto_00, TutorialAdvisorUpgradeAuto_01>()) return;
    // This skips the opening lesson alone; Auto_01 makes the same test for itself when it is
    // registered.
    if (is_old_save(MIN_VERSION) || is_first_business_automated())
        return TutorialManager::skip<TutorialAdvisorUpgradeAuto_00>();
    // Has to be set before subscribe(true), which reads it to choose between the two map events. A
    // later change of the setting has no effect until the next registration.
    s_listens_to_welcome = ScreenMap::IsPrestigeSequenceEnabled();
    subscribe(true);
}

// Removes before it adds, so registering again does not pile up listeners. Both map events are
// removed whatever the flag says, so a flag that changed between two registrations leaves no old
// listener behind.
void TutorialAdvisorUpgradeAuto_00::subscribe(bool is_subscribed) {
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    ScreenMap::on_welcome_to_lineage_finished_event.unsubscribe(&on_welcome_to_lineage_finished_listener);
    ScreenMap::on_snap_to_bottom_event.unsubscribe(&on_snap_to_bottom_listener);
    if (!is_subscribed) return;
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    if (s_listens_to_welcome) {
        ScreenMap::on_welcome_to_lineage_finished_event.subscribe(&on_welcome_to_lineage_finished_listener);
    } else {
        ScreenMap::on_snap_to_bottom_event.subscribe(&on_snap_to_bottom_listener);
    }
}

// The slot is not looked at: the opening of any business will do, not just the first.
void TutorialAdvisorUpgradeAuto_00::on_business_unlocked_listener(BusinessSlot&) {
    unsubscribe_and_show();
}

void TutorialAdvisorUpgradeAuto_00::on_welcome_to_lineage_finished_listener(std::string) {
    unsubscribe_and_show();
}

void TutorialAdvisorUpgradeAuto_00::on_snap_to_bottom_listener() {
    const auto& rank = PlayerRankManager::CurrentWorldSpecific();
    // Rank 1 is not enough and rank 2 is. Without a rank object nothing happens either, and the
    // subscription stays for the next time the event comes.
    if (rank && rank->Rank() > 1) unsubscribe_and_show();
}

void TutorialAdvisorUpgradeAuto_00::unsubscribe_and_show() {
    const auto map = ScreenManager::get<ScreenMap>();
    // Returning before subscribe(false) keeps the triggers alive, so a busy moment or a missing
    // map only puts the lesson off until the next event.
    if (TutorialLookup::is_busy(false) || !map) return;
    subscribe(false);
    map->scroll_to_bottom(false);
    TutorialManager::show<TutorialAdvisorUpgradeAuto_00>();
}

// The first business and its advisor

void TutorialAdvisorUpgradeAuto_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorUpgradeAuto_01>()) return;
    if (is_old_save(MIN_VERSION) || is_first_business_automated())
        return TutorialManager::skip<TutorialAdvisorUpgradeAuto_01>();
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAdvisorUpgradeAuto_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // Dismissals of other lessons pass through here without effect and leave the subscription in
    // place.
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorUpgradeAuto_00>(tutorial)) unsubscribe_and_show();
}

void TutorialAdvisorUpgradeAuto_01::unsubscribe_and_show() {
    // The listener removes itself while the dismiss event is still being raised, so that event has
    // to allow changes to its list during a call. The later lessons of the upgrade chain do the
    // same.
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAdvisorUpgradeAuto_01>();
}

TutorialAdvisorUpgradeAuto_01::Node TutorialAdvisorUpgradeAuto_01::get_widget_transform() {
    // The target is the panel as a whole and not one of its buttons. It is looked up at each call,
    // so no stale panel is held.
    return TutorialLookup::owner_of(TutorialLookup::map_business(TutorialLookup::current_slot(FIRST_SLOT)));
}

void TutorialAdvisorUpgradeAuto_01::on_show_start() {
    TutorialInteraction::on_show_start();
    // The spelled-out return type keeps the perk a reference; without it the lambda would return a
    // Perk by value.
    set_advisor_text(*this, KEY_AUTO_01, [](const Advisor& advisor) -> const Perk& { return advisor.Perk(); });
}

// The info button of the first business

void TutorialAdvisorUpgradeManual_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorUpgradeManual_00, TutorialAdvisorUpgradeManual_01>()) return;
    if (is_old_save(MIN_VERSION) || is_first_advisor_past_manual())
        return TutorialManager::skip<TutorialAdvisorUpgradeManual_00>();
    subscribe(true);
}

// The currency listener reacts as soon as the advisor currency changes. The heartbeat covers
// conditions that change without it, such as the map becoming idle again.
void TutorialAdvisorUpgradeManual_00::subscribe(bool is_subscribed) {
    Currency::remove_currency_change_listener(CurrencyType::CURRENCY_ADVISOR, &on_currency_change_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    Currency::add_currency_change_listener(CurrencyType::CURRENCY_ADVISOR, &on_currency_change_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

// Neither the amount nor its sign matters here, since CanUpgrade decides later whether the player
// can go on.
void TutorialAdvisorUpgradeManual_00::on_currency_change_listener(Currency&, double, std::string_view) {
    unsubscribe_and_show();
}

// Each early return leaves both triggers subscribed, so the checks run again at the next heartbeat
// or currency change. The statics written by a failed attempt do no more than wait to be
// overwritten by the next one.
void TutorialAdvisorUpgradeManual_00::unsubscribe_and_show() {
    if (TutorialLookup::is_busy(true)) return;
    // Not while the map rebuilds its panels for a new rank: the button would go from under the lesson.
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !map->IsIdle()) return;
    s_business_slot = TutorialLookup::current_slot(FIRST_SLOT);
    if (!s_business_slot || s_business_slot->IsLocked()) return;
    const Advisor* advisor = s_business_slot->BusinessAdvisor();
    if (!advisor || !advisor->CanUpgrade()) return;
    s_widget_map_business = TutorialLookup::map_business(s_business_slot);
    if (!s_widget_map_business) return;
    // Comes after the last check and before the show, so that a heartbeat during the lesson cannot
    // ask for it a second time.
    subscribe(false);
    map->scroll_to_bottom(false);
    TutorialManager::show<TutorialAdvisorUpgradeManual_00>();
}

TutorialAdvisorUpgradeManual_00::Node TutorialAdvisorUpgradeManual_00::get_widget_transform() {
    // Without the map the cached panel is not used, and the lesson gets no target.
    if (!ScreenManager::get<ScreenMap>() || !s_widget_map_business) return nullptr;
    return TutorialLookup::owner_of(s_widget_map_business->ButtonBusinessInfo());
}

void TutorialAdvisorUpgradeManual_00::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    // Looked up again from the slot instead of taken from the cached panel, so a panel rebuilt
    // since the checks still has its button enabled. It follows the base's step, so the button
    // ends up enabled whatever that step did to input.
    const auto panel = TutorialLookup::map_business(s_business_slot);
    if (panel)
        SceneObjectHelper::set_enabled<Engine::KitButton>(TutorialLookup::owner_of(panel->ButtonBusinessInfo()), true);
}

void TutorialAdvisorUpgradeManual_00::add_listeners() {
    TutorialInteraction::add_listeners();
    // Bound to this instance, so remove_listeners has to undo it with the same pair of object and
    // method.
    PopupBase::on_popup_show_event.subscribe(this, &TutorialAdvisorUpgradeManual_00::on_popup_show_listener);
}

void TutorialAdvisorUpgradeManual_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialAdvisorUpgradeManual_00::on_popup_show_listener);
}

// The type of the popup is not checked: whichever one shows ends the lesson, and that dismissal is
// what Manual_01 waits for.
void TutorialAdvisorUpgradeManual_00::on_popup_show_listener(const Engine::Ref<PopupBase>&) {
    dismiss(Source::Invalid);
}

// The upgrade button of the advisor popup

void TutorialAdvisorUpgradeManual_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorUpgradeManual_01>()) return;
    // The same two tests as in Manual_00, so a save that is too old or an advisor at level 3 skips
    // both lessons.
    if (is_old_save(MIN_VERSION) || is_first_advisor_past_manual())
        return TutorialManager::skip<TutorialAdvisorUpgradeManual_01>();
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAdvisorUpgradeManual_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorUpgradeManual_00>(tutorial)) unsubscribe_and_show();
}

void TutorialAdvisorUpgradeManual_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAdvisorUpgradeManual_01>();
}

TutorialAdvisorUpgradeManual_01::Node TutorialAdvisorUpgradeManual_01::get_widget_transform() {
    const auto popup = advisor_popup();
    // The button exists only with its popup, so without one there is no target.
    return popup ? TutorialLookup::owner_of(popup->ButtonCostUpgrade()) : nullptr;
}

void TutorialAdvisorUpgradeManual_01::on_show_start() {
    TutorialInteraction::on_show_start();
    // Takes the next level's perk, so that the text tells what the upgrade would bring and not
    // what the advisor has now.
    set_advisor_text(*this, KEY_MANUAL_01,
                     [](const Advisor& advisor) -> const Perk& { return advisor.PerkNextLevel(); });
}

// Until the popup closes

void TutorialAdvisorUpgradeManual_02::register_tutorial() {
    // No test of version or level here: the lesson has no other trigger than the dismissal of
    // Manual_01, which makes both.
    if (TutorialManager::is_complete<TutorialAdvisorUpgradeManual_02>()) return;
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAdvisorUpgradeManual_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorUpgradeManual_01>(tutorial)) unsubscribe_and_show();
}

void TutorialAdvisorUpgradeManual_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAdvisorUpgradeManual_02>();
}

// The two events play different parts: the popup's show marks the return from the reveal to the
// card, and its dismissal ends the lesson.
void TutorialAdvisorUpgradeManual_02::add_listeners() {
    TutorialBase::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &TutorialAdvisorUpgradeManual_02::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.subscribe(this, &TutorialAdvisorUpgradeManual_02::on_popup_dismiss_listener);
}

void TutorialAdvisorUpgradeManual_02::remove_listeners() {
    TutorialBase::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialAdvisorUpgradeManual_02::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &TutorialAdvisorUpgradeManual_02::on_popup_dismiss_listener);
}

void TutorialAdvisorUpgradeManual_02::on_show_start() {
    TutorialBase::on_show_start();
    // After an upgrade the reveal stands over the card: its button is the way back to the card that the text asks to
    // close.
    const bool is_over_reveal = ScreenManager::is_active<ScreenAdvisorUpgrade>();
    if (is_over_reveal) set_text_step_loc(KEY_MANUAL_02_REVEAL);
    // The narrow place beside the card on a small window is made for the card's popup; over the reveal it would hide
    // the card, so there the box stands above the reveal's title, as on a larger window, until the popup comes back.
    hold_box_as_written(is_over_reveal);
}

void TutorialAdvisorUpgradeManual_02::hold_box_as_written(bool is_held) {
    // Found by its name in the layout. Under another name the method returns quietly and the box
    // follows the window size as usual.
    const auto box = Owner().find_child("Box");
    if (!box) return;
    for (const auto& window : box->get_components_in_children<Engine::KitSmallWindow>(true))
        window->set_held_as_written(is_held);
}

// Runs when the card comes back after the reveal and undoes what on_show_start set for it: the
// text changes, the box is released, and the wait for the closing hint starts from this moment.
void TutorialAdvisorUpgradeManual_02::on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    if (!popup.as<PopupAdvisorInfo>()) return;
    // The card that the text asks to close: the text stays over it, and no longer names the reveal's button.
    TutorialManager::keep_over(popup);
    set_text_step_loc(KEY_MANUAL_02);
    hold_box_as_written(false);
    CoroutineHelper::wait_to_call(this, {this, &TutorialAdvisorUpgradeManual_02::show_dismiss_hint}, m_wait_to_hint,
                                  static_cast<double>(TrelSettings::DismissScreenArrowTime()));
}

void TutorialAdvisorUpgradeManual_02::show_dismiss_hint() {
    HintManager::show_hint(HintType::DismissUI);
}

void TutorialAdvisorUpgradeManual_02::on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) {
    // Other popups may come and go above the card without ending the lesson.
    if (popup.as<PopupAdvisorInfo>()) dismiss(Source::Invalid);
}

}  // namespace Trel

/*
 * Leads a new player from the last bidding tutorial to a first business, in five steps. The first
 * opens on the map, the second points at the unlock button of the first lot, the third appears
 * over the business choice and moves that screen on when dismissed, the fourth points at its two
 * cost buttons, and the last presents the new business's advisor back on the map. Static listeners
 * chain them through dismissals and screen events. Steps that need a map panel wait on the
 * heartbeat until it exists, since showing without a target would waste them.
 */
#include "game/guidance/tutorials/scripts/tutorial_intro.h"

#include "engine/core/reflection/type_info.h"
#include "game/analytics/qv_velmo.h"
#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/trel_helper.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/business/screen_choose_business.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

namespace {

/// The last tutorial of the first bidding game; the map's introduction follows it.
constexpr std::string_view TUTORIAL_MINI_GAME_02 = "TutorialMiniGame_02";

// Looks in the current world, so the result can change with it. It is null when that world has no
// businesses, and callers must check.
BusinessSlot* first_slot_of_first_lineage() {
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    return businesses ? businesses->get_slot(LineageType::Lineage00, 0) : nullptr;
}

template <class T>
UIBase::Node owner_of(const Engine::Ref<T>& component) {
    // Turns a missing component into a null node instead of reading through a null reference.
    return component ? &component->Owner() : nullptr;
}

}  // namespace

// TutorialIntro_00

void TutorialIntro_00::describe(Engine::TypeInfo<TutorialIntro_00>& type) {
    type.base<TutorialBase>();
}

void TutorialIntro_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialIntro_00, TutorialIntro_03>()) return;
    // Each unsubscribe ahead of its subscribe keeps a second registration from leaving the
    // listener in twice.
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialIntro_00::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // Matched by class name, not by type, so renaming that tutorial's class would break the chain
    // without a compile error.
    if (tutorial && tutorial->ClassName() == TUTORIAL_MINI_GAME_02) unsubscribe_and_show();
}

void TutorialIntro_00::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

void TutorialIntro_00::unsubscribe_and_show() {
    // Any check that fails here leaves both listeners in place. If the bidding tutorial is
    // dismissed while a popup is pending, for example, a later heartbeat opens this step once the
    // map is clear.
    if (PopupManager::IsPopupPending() || PopupManager::is_any_active(true)) return;
    if (!ScreenManager::is_active<ScreenMap>() || TutorialManager::is_any_active()) return;
    if (!TutorialManager::is_complete(TUTORIAL_MINI_GAME_02)) return;
    // From here on the step is sure to be requested, so both triggers go first and neither can ask
    // for it again.
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::show<TutorialIntro_00>();
}

// TutorialIntro_01

void TutorialIntro_01::describe(Engine::TypeInfo<TutorialIntro_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialIntro_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialIntro_01, TutorialIntro_03>()) return;
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialIntro_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // The cast is null for every other tutorial, so only the dismissal of the step before moves
    // the chain on.
    if (tutorial && dynamic_cast<const TutorialIntro_00*>(tutorial.get())) unsubscribe_and_show();
}

void TutorialIntro_01::unsubscribe_and_show() {
    // Given up until the next start when the lot is already open.
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    // Kept in the shared static because the heartbeat listener, find_unlock_button and the shown
    // step all read it later. It has to be set before find_unlock_button is called.
    s_business_slot = first_slot_of_first_lineage();
    if (!s_business_slot || !s_business_slot->IsLocked()) return;
    // A map still loading its panels would leave nothing to point at, and that would end the lesson unseen.
    if (!find_unlock_button()) return wait_for_unlock_button();
    TutorialManager::show<TutorialIntro_01>();
}

void TutorialIntro_01::wait_for_unlock_button() {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialIntro_01::on_tutorial_heartbeat_listener() {
    // Checks the lock again, as the lot may have been opened while the step was waiting. Returning
    // keeps the subscription, so the next heartbeat looks once more.
    if (!s_business_slot || !s_business_slot->IsLocked() || !find_unlock_button()) return;
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::show<TutorialIntro_01>();
}

UIBase::Node TutorialIntro_01::find_unlock_button() {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !s_business_slot) return nullptr;
    // An open lot has a different kind of panel, for which the cast gives null. The button is thus
    // found only while the lot's locked panel is on the map.
    const auto venture = map->get_widget_map_business(s_business_slot).as<WidgetMapNewBusinessVenture>();
    return venture ? owner_of(venture->ButtonUnlock()) : nullptr;
}

UIBase::Node TutorialIntro_01::get_widget_transform() {
    // Looked up afresh on each call instead of being stored, so it follows the panel the map has
    // now.
    return find_unlock_button();
}

void TutorialIntro_01::add_listeners() {
    TutorialInteraction::add_listeners();
    // Bound to this instance, unlike the static listeners that start the step. Whatever is added
    // here must be taken off in remove_listeners, or the event would still point at a step that is
    // gone.
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialIntro_01::on_screen_show_listener);
    ScreenManager::on_screen_request_event.subscribe(this, &TutorialIntro_01::on_screen_request_listener);
}

void TutorialIntro_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialIntro_01::on_screen_show_listener);
    ScreenManager::on_screen_request_event.unsubscribe(this, &TutorialIntro_01::on_screen_request_listener);
}

void TutorialIntro_01::on_screen_request_listener(const ScreenID& screen_id, const Engine::Args&) {
    // The choice comes in over the map: until it shows, and ends the step, the ring and its arrow would stand over
    // the empty frame of a screen still coming in, and so the step goes out of sight at once.
    if (screen_id == ScreenID::from_name("ScreenChooseBusiness") && !IsTombstoned() && !IsDismissInProgress())
        tombstone();
}

void TutorialIntro_01::on_screen_show_listener(const ScreenBase::Screen& screen) {
    // The request has only hidden the step; it is the screen being shown that ends it, and that
    // dismissal starts TutorialIntro_02.
    if (screen.as<ScreenChooseBusiness>()) dismiss(UISource::Invalid);
}

// TutorialIntro_02

void TutorialIntro_02::describe(Engine::TypeInfo<TutorialIntro_02>& type) {
    type.base<TutorialBase>();
}

void TutorialIntro_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialIntro_02, TutorialIntro_03>()) return;
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialIntro_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && dynamic_cast<const TutorialIntro_01*>(tutorial.get())) unsubscribe_and_show();
}

void TutorialIntro_02::unsubscribe_and_show() {
    // No condition follows, so the step is requested on the first dismissal of TutorialIntro_01
    // after registration.
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialIntro_02>();
}

void TutorialIntro_02::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // The choice screen waits for this step to be read before it moves on. If the screen is no
    // longer there, the dismissal goes ahead without it.
    if (const auto choice = ScreenManager::get<ScreenChooseBusiness>()) choice->advance();
}

// TutorialIntro_03

void TutorialIntro_03::describe(Engine::TypeInfo<TutorialIntro_03>& type) {
    type.base<TutorialInteractionMulti>();
}

void TutorialIntro_03::register_tutorial() {
    if (TutorialManager::is_complete<TutorialIntro_03>()) return;
    // Waits for the screen's own intro animation and not for the dismissal of TutorialIntro_02, so
    // the step comes only once that animation has ended.
    ScreenChooseBusiness::on_animation_intro_complete_event.unsubscribe(&on_animation_intro_complete_listener);
    ScreenChooseBusiness::on_animation_intro_complete_event.subscribe(&on_animation_intro_complete_listener);
}

void TutorialIntro_03::on_animation_intro_complete_listener() {
    unsubscribe_and_show();
}

void TutorialIntro_03::unsubscribe_and_show() {
    ScreenChooseBusiness::on_animation_intro_complete_event.unsubscribe(&on_animation_intro_complete_listener);
    const auto choice = ScreenManager::get<ScreenChooseBusiness>();
    // A business already chosen leaves nothing to point at, so the step is skipped, not shown.
    if (choice && choice->HasSelectedBusiness()) return TutorialManager::skip<TutorialIntro_03>();
    TutorialManager::show<TutorialIntro_03>();
}

std::optional<std::vector<UIBase::Node>> TutorialIntro_03::get_widget_transforms() {
    const auto choice = ScreenManager::get<ScreenChooseBusiness>();
    // No value means there is nothing left to choose. Otherwise both cost buttons are returned
    // together, as either choice is right.
    if (!choice || choice->HasSelectedBusiness()) return std::nullopt;
    return std::vector<Node>{choice->TransformWidgetButtonCostA(), choice->TransformWidgetButtonCostB()};
}

void TutorialIntro_03::add_listeners() {
    TutorialInteractionMulti::add_listeners();
    BusinessSlot::on_business_unlocked_event.subscribe(this, &TutorialIntro_03::on_business_unlocked_listener);
}

void TutorialIntro_03::remove_listeners() {
    TutorialInteractionMulti::remove_listeners();
    BusinessSlot::on_business_unlocked_event.unsubscribe(this, &TutorialIntro_03::on_business_unlocked_listener);
}

// The slot is not looked at: unlocking any business while the step is shown ends it.
void TutorialIntro_03::on_business_unlocked_listener(BusinessSlot&) {
    // Two unlocks in a row, or one during a dismissal, would otherwise dismiss again and report
    // the same progress twice.
    if (IsDismissInProgress()) return;
    dismiss(UISource::Invalid);
    QVVelmo::track_ftue(3);
}

// TutorialIntro_04

void TutorialIntro_04::describe(Engine::TypeInfo<TutorialIntro_04>& type) {
    type.base<TutorialBusinessSlotBase>().field("m_widget_advisor", &TutorialIntro_04::m_widget_advisor);
}

void TutorialIntro_04::register_tutorial() {
    if (TutorialManager::is_complete<TutorialIntro_04>()) return;
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
}

void TutorialIntro_04::on_screen_show_listener(const ScreenBase::Screen& screen) {
    // Every showing of the map is a fresh try, since the listener stays until the step can really
    // open.
    if (screen.as<ScreenMap>()) unsubscribe_and_show();
}

void TutorialIntro_04::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

void TutorialIntro_04::unsubscribe_and_show() {
    // The map may be shown many times before a business is chosen, and until then this returns
    // with the listener still in place.
    if (!TutorialManager::is_complete<TutorialIntro_03>()) return;
    s_business_slot = first_slot_of_first_lineage();
    if (!s_business_slot || s_business_slot->IsLocked()) return;
    // A map still loading the business's panel would leave nothing to point at: the heartbeat tries again.
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !map->get_widget_map_business(s_business_slot).as<WidgetMapBusiness>()) {
        // Removed first in both cases, so repeated tries never stack up. With a map but no panel
        // yet, the heartbeat is put back. With no map it stays off, and the screen listener, still
        // subscribed, tries again when the map is shown.
        TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
        if (map) TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
        return;
    }
    // Reached only with an open slot and its panel on the map. Both triggers are dropped, as
    // either one may have led here.
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::show<TutorialIntro_04>();
}

BusinessSlotID TutorialIntro_04::get_slot_id() {
    // Invalid stands for no slot, so the base gets a defined value even before s_business_slot is
    // set.
    return s_business_slot ? s_business_slot->SlotID() : BusinessSlotID::Invalid;
}

UIBase::Node TutorialIntro_04::get_widget_transform(const Node& panel) {
    // Accepts only the panel of an open business. A locked lot's panel, or none at all, gives null
    // and so no target.
    return panel && panel->get_component<WidgetMapBusiness>() ? panel : nullptr;
}

void TutorialIntro_04::on_show_start() {
    TutorialBusinessSlotBase::on_show_start();
    // The load runs asynchronously and is not waited for, so the step may be on screen before the
    // advisor is filled in.
    if (m_widget_advisor && s_business_slot)
        m_widget_advisor->populate_async(s_business_slot->BusinessAdvisor(), false, UISource::Tutorial);
}

void TutorialIntro_04::on_dismiss_start() {
    TutorialBusinessSlotBase::on_dismiss_start();
    // Records where the advisor stood on screen, with a depth of 0, for use after the step has
    // closed. Without a widget the earlier value is left alone.
    if (m_widget_advisor) s_advisor_position = Engine::Vec3(TrelHelper::screen_position(&m_widget_advisor->Owner()), 0);
}

}  // namespace Trel

/*
 * Walks the player through the map's purchase-amount toggle in four steps. A tap on the toggle
 * shows step 00 when the map is free for it, further taps dismiss it, and each dismissal starts
 * the next step through that step's own listener. Steps 00, 01 and 03 point at the same toggle,
 * while 02 has no target. Steps 01 to 03 subscribe only if step 00 is not complete at
 * registration.
 */
#include "game/guidance/tutorials/scripts/tutorial_purchase_toggle.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/scene/component_extensions.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

namespace {

using Node = UIBase::Node;

/// The toggle, with the buttons under it turned on.
Node toggle() {
    // A missing tab bar gives a null target, which the steps return as it is.
    const auto tab_bar = TutorialLookup::TabBar();
    const Node target = tab_bar ? tab_bar->TransformPurchaseType() : nullptr;
    TutorialLookup::enable_buttons(target);
    return target;
}

/// The later steps are offered only in the run in which the first one shows.
bool is_walk_through_over() {
    return TutorialManager::is_complete<TutorialPurchaseToggleButton_00>();
}

}  // namespace

// Step 00

void TutorialPurchaseToggleButton_00::describe(Engine::TypeInfo<TutorialPurchaseToggleButton_00>& type) {
    type.base<TutorialInteraction>().field("m_required_toggles", &TutorialPurchaseToggleButton_00::m_required_toggles);
}

void TutorialPurchaseToggleButton_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialPurchaseToggleButton_00>()) return;
    WidgetLineageTabBar::on_purchase_type_click_event.unsubscribe(&on_purchase_type_click_listener);
    WidgetLineageTabBar::on_purchase_type_click_event.subscribe(&on_purchase_type_click_listener);
}

// A tap that fails a test is dropped, not remembered; the next tap runs the tests again.
void TutorialPurchaseToggleButton_00::unsubscribe_and_show() {
    // Kept for the whole run: later taps find the step complete or already open.
    if (!WorldManager::IsCurrentWorldMain() || !TutorialLookup::IsMapActive()) return;
    if (TutorialLookup::is_busy(false)) return;
    const auto tab_bar = TutorialLookup::TabBar();
    if (!tab_bar || !Ostrik::BehaviourExtensions::is_active(tab_bar)) return;
    TutorialManager::show<TutorialPurchaseToggleButton_00>();
}

Node TutorialPurchaseToggleButton_00::get_widget_transform() {
    return toggle();
}

void TutorialPurchaseToggleButton_00::add_listeners() {
    TutorialInteraction::add_listeners();
    // The event now has two listeners of this class: the static one, which opens the step, and
    // this one, bound to the instance, which counts taps.
    WidgetLineageTabBar::on_purchase_type_click_event.subscribe(this,
                                                                &TutorialPurchaseToggleButton_00::on_toggle_listener);
}

void TutorialPurchaseToggleButton_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    WidgetLineageTabBar::on_purchase_type_click_event.unsubscribe(this,
                                                                  &TutorialPurchaseToggleButton_00::on_toggle_listener);
}

// Counts down before testing: with 1 the next tap gives 0 and dismisses; with 3 the taps give 2, 1
// and 0, and the third dismisses. A value of 0 or less also ends on the first tap.
void TutorialPurchaseToggleButton_00::on_toggle_listener() {
    if (--m_required_toggles <= 0) dismiss(Source::Invalid);
}

// Step 01

void TutorialPurchaseToggleButton_01::describe(Engine::TypeInfo<TutorialPurchaseToggleButton_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialPurchaseToggleButton_01::register_tutorial() {
    if (is_walk_through_over()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

// The dismissal of another tutorial is ignored, and the subscription stays.
void TutorialPurchaseToggleButton_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialPurchaseToggleButton_00>()) unsubscribe_and_show();
}

// Makes no map or busy test, unlike step 00, as it runs straight from that step's dismissal. The
// listener is removed first, so a further dismissal cannot ask for this step again.
void TutorialPurchaseToggleButton_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialPurchaseToggleButton_01>();
}

// Looks the toggle up afresh and enables its buttons again, so nothing rests on what step 00 left
// behind.
Node TutorialPurchaseToggleButton_01::get_widget_transform() {
    return toggle();
}

// Step 02

void TutorialPurchaseToggleButton_02::describe(Engine::TypeInfo<TutorialPurchaseToggleButton_02>& type) {
    type.base<TutorialBase>();
}

void TutorialPurchaseToggleButton_02::register_tutorial() {
    if (is_walk_through_over()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

// Answers the dismissal of 01, not of 00, which keeps the steps in order although their listeners
// are subscribed at registration.
void TutorialPurchaseToggleButton_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialPurchaseToggleButton_01>()) unsubscribe_and_show();
}

void TutorialPurchaseToggleButton_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialPurchaseToggleButton_02>();
}

// Step 03

void TutorialPurchaseToggleButton_03::describe(Engine::TypeInfo<TutorialPurchaseToggleButton_03>& type) {
    type.base<TutorialInteraction>();
}

// The test is made at registration and not repeated, so step 00 being complete by the time 02
// closes does not stop this one.
void TutorialPurchaseToggleButton_03::register_tutorial() {
    if (is_walk_through_over()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialPurchaseToggleButton_03::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialPurchaseToggleButton_02>()) unsubscribe_and_show();
}

void TutorialPurchaseToggleButton_03::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialPurchaseToggleButton_03>();
}

Node TutorialPurchaseToggleButton_03::get_widget_transform() {
    return toggle();
}

}  // namespace Trel

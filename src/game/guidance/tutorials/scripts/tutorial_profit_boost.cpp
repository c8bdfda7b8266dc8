/*
 * Leads the player to a first profit boost in two steps: a pointer at the HUD button, then an
 * offer on the boost's own screen. The first step waits for the unlock event or a heartbeat, and
 * opening the boost screen dismisses it. That dismissal starts the second step, which offers the
 * boost free or for a video and ends on a click or, for the video, also on a press elsewhere.
 */
#include "game/guidance/tutorials/scripts/tutorial_profit_boost.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "framework/config/ab_variables.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/business/screen_profit_boost.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/ui_helper.h"

namespace Trel {

namespace {

double main_multiplier() {
    return ProfitBoostManager::get_multiplier(WorldType::Main);
}

}  // namespace

// Step 00: the button

void TutorialProfitBoost_00::describe(Engine::TypeInfo<TutorialProfitBoost_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialProfitBoost_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialProfitBoost_00, TutorialProfitBoost_01>()) return;
    // A boost started before makes the lesson pointless, so both steps are skipped and nothing is
    // subscribed here.
    if (ProfitBoostManager::has_ever_activated(WorldType::Main)) {
        TutorialManager::skip<TutorialProfitBoost_00>();
        TutorialManager::skip<TutorialProfitBoost_01>();
        return;
    }
    // Without this a second registration would leave each listener subscribed twice.
    unsubscribe();
    ProfitBoostManager::on_profit_boost_unlocked_event.subscribe(&on_profit_boost_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialProfitBoost_00::unsubscribe() {
    ProfitBoostManager::on_profit_boost_unlocked_event.unsubscribe(&on_profit_boost_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

// Each failed test leaves the subscriptions in place, so an unlock that comes while the map is not
// idle can still show the step on a later heartbeat. The button has to be on show because it is
// the target that get_widget_transform returns.
void TutorialProfitBoost_00::unsubscribe_and_show() {
    if (!ProfitBoostManager::get_is_unlocked(WorldType::Main)) return;
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapIdle()) return;
    if (!TutorialLookup::is_shown(TutorialLookup::hud_button_profit_boost())) return;
    unsubscribe();
    TutorialManager::show<TutorialProfitBoost_00>();
}

TutorialProfitBoost_00::Node TutorialProfitBoost_00::get_widget_transform() {
    return TutorialLookup::hud_button_profit_boost();
}

void TutorialProfitBoost_00::on_show_start() {
    TutorialInteraction::on_show_start();
    UIHelper::set_loc(LabelsTextStep(), LOCALIZATION_KEY, main_multiplier());
}

void TutorialProfitBoost_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialProfitBoost_00::on_screen_show_listener);
}

void TutorialProfitBoost_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialProfitBoost_00::on_screen_show_listener);
}

// Other screens leave the step up. The boost screen ends it, and the dismissal reaches
// TutorialProfitBoost_01, which needs that same screen active.
void TutorialProfitBoost_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen && screen.as<ScreenProfitBoost>()) dismiss(Source::Invalid);
}

// Step 01: the offer

void TutorialProfitBoost_01::describe(Engine::TypeInfo<TutorialProfitBoost_01>& type) {
    type.base<TutorialBase>()
        .field("m_display_free", &TutorialProfitBoost_01::m_display_free)
        .field("m_display_watch", &TutorialProfitBoost_01::m_display_watch)
        .method("on_profit_boost_click", &TutorialProfitBoost_01::on_profit_boost_click);
}

void TutorialProfitBoost_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialProfitBoost_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialProfitBoost_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialProfitBoost_00>()) unsubscribe_and_show();
}

void TutorialProfitBoost_01::unsubscribe_and_show() {
    // Left on another screen, it waits for a dismissal that does not come again in this run.
    if (!ScreenManager::is_active<ScreenProfitBoost>()) return;
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialProfitBoost_01>();
}

void TutorialProfitBoost_01::on_show_start() {
    TutorialBase::on_show_start();
    UIHelper::set_loc(LabelsTextStep(), LOCALIZATION_KEY, main_multiplier());
    // The video is offered when its switch is on and the network is connected. Switch on but
    // offline gives the free offer, and switch off gives it either way. This is decided once per
    // showing, so a connection lost later does not change the offer.
    m_is_free =
        !Ostrik::ABVariables::PROFIT_BOOST_MAIN_TUTORIAL_VIDEO->Value() || !Ostrik::NetworkStateManager::isConnected();
    if (m_display_free) m_display_free->set_active(m_is_free);
    if (m_display_watch) m_display_watch->set_active(!m_is_free);
}

void TutorialProfitBoost_01::add_listeners() {
    TutorialBase::add_listeners();
    Engine::KitTouches::on_press_event.subscribe(this, &TutorialProfitBoost_01::on_press_listener);
}

void TutorialProfitBoost_01::remove_listeners() {
    TutorialBase::remove_listeners();
    Engine::KitTouches::on_press_event.unsubscribe(this, &TutorialProfitBoost_01::on_press_listener);
}

// Registered by name in describe. A free offer activates the boost here; a video offer hands over
// to the screen's own activate click, or just closes if that screen is no longer active. The
// dismissal check drops clicks that arrive while the step is already closing.
void TutorialProfitBoost_01::on_profit_boost_click() {
    if (IsDismissInProgress()) return;
    disable_input(&Owner());
    if (m_is_free) {
        ProfitBoostManager::activate_boost(WorldManager::CurrentWorld(), ProfitBoostSource::Free);
    } else if (const auto screen = ScreenManager::get<ScreenProfitBoost>();
               screen && ScreenManager::is_active<ScreenProfitBoost>()) {
        screen->on_activate_click();
    }
    dismiss(Source::Invalid);
}

// For the video offer, a press outside it declines: the step closes without a boost. The free
// offer ignores such presses and waits for its click. Releases are ignored, and a press on no
// object counts as outside.
void TutorialProfitBoost_01::on_press_listener(const Node& object, bool pressed) {
    if (!pressed || m_is_free || IsInputDisabled() || IsDismissInProgress()) return;
    // A press on the video offer is the offer's own.
    if (object && m_display_watch && object->is_inside(*m_display_watch)) return;
    dismiss(Source::Invalid);
}

}  // namespace Trel

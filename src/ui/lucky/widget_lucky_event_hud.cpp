/*
 * Offers the pending lucky event on a button whose tween acts as its countdown. Showing the button
 * restarts the tween, on_update halts it while the event manager is paused, and its end expires
 * the event. A tap activates the event instead and branches on its concrete type.
 */
#include "ui/lucky/widget_lucky_event_hud.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/lucky/screen_lucky_event_video_offer.h"

namespace Trel {

void WidgetLuckyEventHUD::describe(Engine::TypeInfo<WidgetLuckyEventHUD>& type) {
    type.base<WidgetBase>()
        .field("m_tween_button", &WidgetLuckyEventHUD::m_tween_button)
        .field("m_transform_button", &WidgetLuckyEventHUD::m_transform_button)
        .method("on_click", &WidgetLuckyEventHUD::on_click)
        .method("on_tween_button_finished", &WidgetLuckyEventHUD::on_tween_button_finished);
}

void WidgetLuckyEventHUD::on_show_start() {
    WidgetBase::on_show_start();
    // Reset for a widget shown again; left true, on_update would ignore pauses for the whole new
    // run.
    m_is_tween_finished = false;
    if (m_tween_button) {
        m_tween_button->reset_to_beginning();
        m_tween_button->set_is_enabled(true);
        m_tween_button->play_forward();
    }
    SoundHelperTrel::play_sound_lucky_event_prompt();
}

void WidgetLuckyEventHUD::on_disable() {
    // However the button goes (a tap, its end, a tutorial, a rank or world change), its prompt goes with it.
    SoundHelperTrel::stop_sound_lucky_event_prompt();
    WidgetBase::on_disable();
}

void WidgetLuckyEventHUD::on_update() {
    // After the tween has ended, this check keeps on_update from enabling it again.
    if (!m_tween_button || m_is_tween_finished) return;
    const bool is_paused = LuckyEventManager::IsPaused();
    // Equal values mean the tween is in the wrong state: paused and enabled are both true, so it
    // is disabled. The setter is thus called only on a change.
    if (is_paused == m_tween_button->IsEnabled()) m_tween_button->set_is_enabled(!is_paused);
}

void WidgetLuckyEventHUD::on_tween_button_finished() {
    m_is_tween_finished = true;
    SoundHelperTrel::stop_sound_lucky_event_prompt();
    LuckyEventManager::expire_pending_event();
}

void WidgetLuckyEventHUD::on_click() {
    SoundHelperTrel::stop_sound_lucky_event_prompt();
    // A null event fails every cast below and ends at the last dismiss.
    const auto event = LuckyEventManager::activate_pending_event();
    if (const auto offer = std::dynamic_pointer_cast<LuckyEventVideoOffer>(event)) {
        ScreenManager::show<ScreenLuckyEventVideoOffer>({offer});
        return dismiss(true);
    }
    if (const auto simple = std::dynamic_pointer_cast<LuckyEventSimple>(event)) {
        show_flyoffs(*simple);
        return dismiss(false);
    }
    if (std::dynamic_pointer_cast<LuckyEventBestValue>(event)) {
        const auto world = WorldManager::CurrentWorld();
        auto* advisor = AdvisorManager::get_advisor_lucky_event_best_value(
            LuckyEventManager::is_best_value_include_common_rarity(world));
        // Without a matching advisor no popup opens, but the button still leaves.
        if (advisor) PopupManager::show<PopupAdvisorInfo>({Engine::Ref<Advisor>(advisor), UISource::LuckyEvent});
        return dismiss(true);
    }
    dismiss(false);
}

void WidgetLuckyEventHUD::show_flyoffs(const LuckyEventSimple& event) {
    const CurrencyDelta delta = event.RewardCurrencyDelta();
    if (!delta.IsValid()) return;
    // The flyoffs use the button's transform, or this widget's own node when that is unset.
    FlyoffManager::show_flyoffs(&Owner(), delta, 0, m_transform_button ? m_transform_button : Node(&Owner()), true);
}

}  // namespace Trel

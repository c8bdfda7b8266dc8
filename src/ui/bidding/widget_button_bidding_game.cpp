/*
 * Keeps the button's label in step with the pitch cooldown: a running timer while it is active, a
 * localized text and tweens once it is not. Both the end of the timer and the cooldown's change
 * event lead back to refresh, which decides afresh from the manager.
 */
#include "ui/bidding/widget_button_bidding_game.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/core/popups/popup_manager.h"

namespace Trel {

void WidgetButtonBiddingGame::describe(Engine::TypeInfo<WidgetButtonBiddingGame>& type) {
    type.base<WidgetButtonBase>()
        .field("m_label_timer", &WidgetButtonBiddingGame::m_label_timer)
        .field("m_tweens_ready", &WidgetButtonBiddingGame::m_tweens_ready);
}

void WidgetButtonBiddingGame::refresh() {
    const bool is_available = !BiddingMinigameManager::PitchCooldown().IsActive();
    WidgetButtonBase::refresh();
    if (is_available) {
        // The timer and the ready text share one label, so the timer is stopped before the text is
        // written.
        stop_timer(m_label_timer);
        UIHelper::set_value(m_label_timer, Engine::Localization::Get("LABEL_READY"));
        TweenHelper::play(m_tweens_ready, true, true);
    } else {
        start_timer(m_label_timer);
        TweenHelper::reset(m_tweens_ready);
    }
}

double WidgetButtonBiddingGame::get_timer_seconds(const Label& label) const {
    // The first test keeps an empty label from matching an m_label_timer that is itself unset;
    // such a call goes to the base class.
    if (label && label == m_label_timer) return BiddingMinigameManager::PitchCooldown().SecondsRemaining();
    return WidgetButtonBase::get_timer_seconds(label);
}

void WidgetButtonBiddingGame::on_timer_complete(const Label& label) {
    WidgetButtonBase::on_timer_complete(label);
    // Asks the manager again instead of assuming the cooldown is over; if it is still active, the
    // timer starts anew.
    refresh();
}

void WidgetButtonBiddingGame::on_click() {
    WidgetButtonBase::on_click();
    PopupManager::show<PopupBiddingGame>({UISource::HUDButtonMinigame});
}

void WidgetButtonBiddingGame::add_listeners() {
    WidgetButtonBase::add_listeners();
    BiddingMinigameManager::on_pitch_cooldown_changed_event.subscribe(
        this, &WidgetButtonBiddingGame::on_pitch_cooldown_changed_listener);
}

void WidgetButtonBiddingGame::remove_listeners() {
    BiddingMinigameManager::on_pitch_cooldown_changed_event.unsubscribe(
        this, &WidgetButtonBiddingGame::on_pitch_cooldown_changed_listener);
    WidgetButtonBase::remove_listeners();
}

}  // namespace Trel

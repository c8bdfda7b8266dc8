/*
 * Runs the life of one toast: showing it starts a countdown in a coroutine, and the countdown, a
 * tap or an outside call ends it through dismiss, which records the source. The start of a
 * dismissal saves the game time, and IsOnCooldown later measures from that saved time.
 */
#include "ui/hud/toasts/toast_base.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {

using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;

void ToastBase::describe(Engine::TypeInfo<ToastBase>& type) {
    type.base<WidgetBase>()
        .field("m_priority", &ToastBase::m_priority)
        .field("m_side", &ToastBase::m_side)
        .field("m_flyoff_destination", &ToastBase::m_flyoff_destination)
        .field("m_flyoff_origin", &ToastBase::m_flyoff_origin)
        .field("m_seconds_active", &ToastBase::m_seconds_active)
        .field("m_seconds_cooldown", &ToastBase::m_seconds_cooldown)
        .field("m_dismiss_by_popup", &ToastBase::m_dismiss_by_popup)
        .field("m_dismiss_on_click", &ToastBase::m_dismiss_on_click)
        .field("m_ignore_cooldown", &ToastBase::m_ignore_cooldown)
        .method("on_click", &ToastBase::on_click);
}

bool ToastBase::IsOnCooldown() const {
    // A saved time of 0 counts as never dismissed. With a cooldown of 60 and a dismissal at 1000,
    // the toast is blocked at 1059 and free at 1060.
    const double dismissed = TimeDismissed();
    return m_seconds_cooldown > 0 && dismissed != 0 && TimeManager::CurrentTime() - dismissed < m_seconds_cooldown;
}

double ToastBase::TimeDismissed() const {
    return SaveSystem::get_double(SaveKeyTimeDismissed());
}

void ToastBase::set_time_dismissed(double time) {
    SaveSystem::set_double(SaveKeyTimeDismissed(), time);
}

void ToastBase::on_create() {
    WidgetBase::on_create();
    m_priority_current = get_priority();
}

void ToastBase::on_enable() {
    WidgetBase::on_enable();
    stop_tweens();
}

void ToastBase::on_disable() {
    WidgetBase::on_disable();
    stop_tweens();
    m_remaining_wait = 0;
}

void ToastBase::on_click() {
    // A tap closes an idle toast if its settings allow it. One with nothing left to say closes
    // whatever its settings, unless it is already leaving.
    if (IsIdle() && m_dismiss_on_click) {
        dismiss(UISource::ToastBaseTap);
    } else if (!is_relevant() && !IsDismissInProgress()) {
        dismiss(UISource::ToastBaseTap);
    }
    on_toast_click_event.raise(this);
}

void ToastBase::dismiss(UISource source) {
    if (source == UISource::Invalid)
        DebugManager::log_error("ToastBase: invalid UISource used to dismiss: " + Owner().Name());
    // Stored before the base call, so that handlers run by the dismissal can read it. An invalid
    // source is logged, yet the dismissal goes on.
    m_dismiss_source = source;
    WidgetBase::dismiss(false);
}

void ToastBase::set_show_tween_delay(float delay) {
    for (const auto& tween : TweensShow()) {
        if (tween) tween->set_delay(delay);
    }
}

void ToastBase::disable_tweens() {
    for (const auto* list : {&TweensShow(), &TweensDismiss()}) {
        for (const auto& tween : *list) {
            if (tween) tween->set_is_enabled(false);
        }
    }
}

void ToastBase::on_show_start() {
    WidgetBase::on_show_start();
    m_dismiss_source = UISource::Invalid;
    start_waiting();
}

float ToastBase::play_tweens_show(bool is_skipped) {
    SoundManager::play_sound(SoundType::UIToastShow);
    return WidgetBase::play_tweens_show(is_skipped);
}

void ToastBase::start_waiting() {
    m_remaining_wait = SecondsActive();
    CoroutineHelper::start_coroutine(this, wait_routine(), m_wait);
}

Engine::Routine ToastBase::wait_routine() {
    // Time is counted in steps of WAIT_STEP, so it rounds up: 1.2 seconds leave 0.7, 0.2 and 0,
    // which takes three steps or 1.5 seconds. A toast that stops being relevant drops to 0 at its
    // next step.
    while (m_remaining_wait > 0) {
        co_await Engine::Wait::seconds(WAIT_STEP);
        m_remaining_wait = is_relevant() ? std::max(0.0f, m_remaining_wait - WAIT_STEP) : 0;
        on_wait();
    }
    m_wait = {};
    dismiss(UISource::ToastBaseTimeOut);
}

void ToastBase::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    // Drops a raised priority, such as ULTRA_PRIORITY, so that it does not carry over to the next
    // showing.
    m_priority_current = get_priority();
    set_time_dismissed(TimeManager::CurrentTime());
    m_remaining_wait = 0;
}

bool ToastBase::is_active(const Engine::RoutineHandle& handle) const {
    // The handle is tested first, because m_wait is empty between showings and an empty handle
    // could otherwise match it.
    return (handle && handle == m_wait) || WidgetBase::is_active(handle);
}

void ToastBase::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    m_wait = {};
}

}  // namespace Trel

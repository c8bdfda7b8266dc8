/*
 * Decides when a toast may take the bottom slot. Requests and a slow poll of the known toasts both
 * end in show_toast, which shows the toast, or queues it when a gate refuses it. A faster poll,
 * and the closing of a popup, screen or toast, lead to dequeue_toast, which sends the best waiting
 * toast through show_toast again. The backdrop is separate and works by counting requests.
 */
#include "ui/hud/toasts/toaster.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

const Engine::Wait Toaster::WAIT_FOR_POLL = Engine::Wait::seconds(POLL_RATE);
const Engine::Wait Toaster::WAIT_FOR_POLL_QUEUE = Engine::Wait::seconds(POLL_RATE_QUEUE);

void Toaster::describe(Engine::TypeInfo<Toaster>& type) {
    type.base<UIBase>()
        .field("m_toasts_bottom", &Toaster::m_toasts_bottom)
        .field("m_tween_backdrop", &Toaster::m_tween_backdrop)
        .field("m_backdrop", &Toaster::m_backdrop);
}

bool Toaster::IsUnlocked() {
    return SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

void Toaster::set_is_unlocked(bool is_unlocked) {
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, is_unlocked);
}

void Toaster::on_create() {
    UIBase::on_create();
    for (const Toast& toast : m_toasts_bottom) {
        if (!toast) continue;
        toast->setup();
        // typeid on the reference gives the toast's real class, so get finds a toast by its exact
        // class and not by a base. Of two toasts of one class, the later takes the key.
        const ToastBase& kind = *toast;
        m_toasts[std::type_index(typeid(kind))] = toast;
    }
}

Toaster::Toast Toaster::get(std::type_index type) const {
    const auto found = m_toasts.find(type);
    return found == m_toasts.end() ? nullptr : found->second;
}

void Toaster::enqueue_toast(const Toast& toast) {
    if (!toast) return;
    Queue* queue = get_queue(toast->Side());
    // A toast waits at most once, so repeated requests do not pile up.
    if (queue && std::ranges::count(*queue, toast) == 0) queue->push_back(toast);
}

void Toaster::set_to_ultra_priority(std::type_index type) {
    if (const Toast toast = get(type)) toast->set_to_ultra_priority();
}

// The gates

bool Toaster::is_ui_busy(Side) const {
    const auto screen = ScreenManager::get_active();
    if (!screen || !screen->IsIdle()) return true;
    return (UIManager::Data() && UIManager::IsLoading()) || !HUD::is_visible();
}

bool Toaster::can_show_toast(const Toast& toast) const {
    // A locked toaster shows nothing, whoever asks.
    if (!IsUnlocked()) return false;
    if (!toast || toast->IsOnCooldown()) return false;
    const Toast active = get_toast_active(toast->Side());
    // Equal priority does not push out the shown toast: with 5 on screen, a 5 is refused and a 6
    // passes.
    if (active && active->Priority() >= toast->Priority()) return false;
    // IgnoreCooldown skips only the pause shared by the slot; the toast's own cooldown above still
    // applies.
    if (!toast->IgnoreCooldown() && TimeManager::CurrentTime() < get_cooldown(toast->Side())) return false;
    const auto screen = ScreenManager::get_active();
    if (!screen || !screen->IsIdle()) return false;
    return !is_ui_busy(toast->Side());
}

bool Toaster::show_toast(const Toast& toast) {
    if (!toast) return false;
    if (!can_show_toast(toast)) {
        enqueue_toast(toast);
        return false;
    }
    const Toast active = get_toast_active(toast->Side());
    if (active && (active->Priority() < toast->Priority() || !active->is_relevant())) {
        // The slot stays taken until the old toast's dismiss event, so the new one waits in the
        // queue, and that event starts the next attempt.
        enqueue_toast(toast);
        active->dismiss(UISource::Toaster);
        return false;
    }
    Queue* queue = get_queue(toast->Side());
    // A toast that is already waiting does not jump the queue: the best one is tried instead, so
    // the result can be about another toast. dequeue_toast removes its pick before calling back
    // here, which ends the recursion.
    if (queue && std::ranges::count(*queue, toast) > 0) return dequeue_toast(queue);
    if (toast->Side() != Side::Bottom) return true;
    m_toast_active_bottom = toast;
    toast->show();
    // Until this time passes, even a higher priority is refused unless that toast ignores the
    // cooldown.
    m_cooldown_bottom = TimeManager::CurrentTime() + GLOBAL_COOLDOWN;
    return true;
}

bool Toaster::dequeue_toast(Queue* queue) {
    if (!queue || queue->empty()) return false;
    std::erase_if(*queue, [](const Toast& toast) { return toast && !toast->is_relevant(); });
    if (queue->empty()) return false;
    // Ascending order puts the best at the back: 3, 10, 7 becomes 3, 7, 10 and 10 is taken. Equal
    // priorities come out in no promised order.
    std::ranges::sort(*queue, {}, [](const Toast& toast) { return toast ? toast->Priority() : -1; });
    const Toast best = queue->back();
    queue->pop_back();
    return show_toast(best);
}

// Polling

void Toaster::on_show_start() {
    UIBase::on_show_start();
    CoroutineHelper::start_coroutine(this, queue_routine(), m_queue_routine);
    CoroutineHelper::start_coroutine(this, toast_routine(), m_toast_routine);
}

Engine::Routine Toaster::queue_routine() {
    while (true) {
        co_await WAIT_FOR_POLL_QUEUE;
        if (IsUnlocked()) dequeue_toast(&m_toast_queue_bottom);
    }
}

Engine::Routine Toaster::toast_routine() {
    while (true) {
        co_await WAIT_FOR_POLL;
        if (!IsUnlocked()) continue;
        for (const Toast& toast : m_toasts_bottom) {
            // Checked before each toast, because a refused show_toast queues its toast: the pass
            // then stops instead of filling the queue with the rest.
            if (!m_toast_queue_bottom.empty()) break;
            if (!toast) continue;
            if (!toast->is_relevant()) {
                // An irrelevant toast costs a further poll, so three in a row hold up a fourth by
                // 6 seconds. m_toasts_bottom must not change during these waits, as the loop keeps
                // iterators into it.
                co_await WAIT_FOR_POLL;
                continue;
            }
            if (toast != m_toast_active_bottom && show_toast(toast)) break;
        }
    }
}

void Toaster::on_dismiss_start() {
    UIBase::on_dismiss_start();
    for (const auto& [type, toast] : m_toasts) {
        if (!toast) continue;
        toast->dismiss(UISource::Toaster);
        toast->Owner().set_active(false);
    }
    m_toast_active_bottom = nullptr;
}

// Reactions

void Toaster::add_listeners() {
    UIBase::add_listeners();
    // These events are static and can outlive the toaster, so each subscription here needs its
    // twin in remove_listeners.
    PopupBase::on_popup_show_event.subscribe(this, &Toaster::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.subscribe(this, &Toaster::on_popup_dismiss_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(this, &Toaster::on_screen_dismiss_listener);
    ToastBase::on_toast_tweens_dismiss_event.subscribe(this, &Toaster::on_toast_tweens_dismiss_listener);
}

void Toaster::remove_listeners() {
    UIBase::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &Toaster::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &Toaster::on_popup_dismiss_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &Toaster::on_screen_dismiss_listener);
    ToastBase::on_toast_tweens_dismiss_event.unsubscribe(this, &Toaster::on_toast_tweens_dismiss_listener);
}

void Toaster::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    HUD::on_view_dismissed(*this);
}

void Toaster::on_popup_show_listener(const Engine::Ref<PopupBase>&) {
    const Toast active = m_toast_active_bottom;
    if (!active || !active->DismissByPopup()) return;
    // Queued again, so that a toast cut short by a popup gets another turn.
    enqueue_toast(active);
    active->dismiss(UISource::Toaster);
}

void Toaster::on_view_dismiss_listener() {
    if (!m_toast_active_bottom) wait_to_dequeue(false);
}

void Toaster::on_toast_tweens_dismiss_listener(const Toast& toast) {
    // Only the slot's own toast frees it. The pause restarts here: shown at 100, the slot is on
    // cooldown until 105, but a toast gone at 110 moves that to 115.
    if (toast && toast == m_toast_active_bottom) {
        m_toast_active_bottom = nullptr;
        m_cooldown_bottom = TimeManager::CurrentTime() + GLOBAL_COOLDOWN;
    }
    if (!m_toast_active_bottom) wait_to_dequeue(true);
}

void Toaster::wait_to_dequeue(bool next_frame) {
    const Engine::Action<> dequeue = [this] { dequeue_toast(Side::Bottom); };
    if (next_frame) return CoroutineHelper::wait_to_call(this, dequeue, m_wait_dequeue);
    CoroutineHelper::wait_to_call(this, dequeue, m_wait_dequeue, static_cast<double>(DEQUEUE_DELAY));
}

// The backdrop

void Toaster::toggle_backdrop_on() {
    if (m_backdrop_requests++ > 0) return;
    // A hide still pending from toggle_backdrop_off would switch the backdrop off in the middle of
    // the new showing.
    std::exchange(m_wait_backdrop, {}).stop();
    if (m_backdrop) m_backdrop->Owner().set_active(true);
    if (m_tween_backdrop) {
        m_tween_backdrop->stop_at(0);
        m_tween_backdrop->play_forward();
    }
}

void Toaster::toggle_backdrop_off() {
    // Only the last request hides it: after two calls on, the first off leaves 1 and changes
    // nothing. A surplus call is ignored, so the count does not drop below 0.
    if (m_backdrop_requests <= 0 || --m_backdrop_requests > 0) return;
    if (m_tween_backdrop) m_tween_backdrop->play_reverse();
    const float duration = m_tween_backdrop ? m_tween_backdrop->Duration() : 0;
    const Engine::Action<> hide = [this] {
        if (m_backdrop) m_backdrop->Owner().set_active(false);
    };
    CoroutineHelper::wait_to_call(this, hide, m_wait_backdrop, static_cast<double>(duration));
}

bool Toaster::is_active(const Slot& routine) const {
    if (routine && (routine == m_queue_routine || routine == m_toast_routine || routine == m_wait_backdrop ||
                    routine == m_wait_dequeue))
        return true;
    return UIBase::is_active(routine);
}

void Toaster::on_stop_all_coroutines() {
    UIBase::on_stop_all_coroutines();
    m_queue_routine = m_toast_routine = m_wait_backdrop = m_wait_dequeue = {};
}

}  // namespace Trel

/*
 * Holds the state of the bottom slot and offers callers shortcuts by toast class. The templates
 * turn T into a toast through get, then ask it or pass it on; for a class that is not registered
 * they answer false or null, or do nothing. The accessors that take a side map it to the slot, its
 * queue and its cooldown.
 */
#pragma once

#include <map>
#include <typeindex>

#include "ui/core/views/ui_base.h"
#include "ui/hud/toasts/toast_base.h"

namespace Engine {
class KitSprite;
class TweenAlpha;
}  // namespace Engine

namespace Trel {

class PopupBase;
class ScreenBase;

/// The HUD's view that owns the toasts: one slot at the bottom, a queue by priority, and a cooldown after each.
class Toaster : public UIBase {
public:
    using Toast = ToastBase::Toast;
    using Queue = std::vector<Toast>;
    using Side = ToasterSide;

    // In seconds of game time, counted from the show and again from the dismiss event.
    static constexpr double GLOBAL_COOLDOWN = 5.0;
    static constexpr float POLL_RATE = 2.0f;
    static constexpr float POLL_RATE_QUEUE = 0.25f;
    static constexpr float DEQUEUE_DELAY = 0.1f;
    // The unlock flag is saved under this text; a changed key would leave flags already saved
    // unread.
    static constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "Toaster::IsUnlocked";
    static const Engine::Wait WAIT_FOR_POLL, WAIT_FOR_POLL_QUEUE;

    static void describe(Engine::TypeInfo<Toaster>& type);

    static bool IsUnlocked();
    static void set_is_unlocked(bool is_unlocked);

    Toast get(std::type_index type) const;
    template <class T>
    Engine::Ref<T> get() const {
        return get(typeid(T)).template as<T>();
    }
    template <class T>
    bool request_toast() {
        const Toast toast = get(typeid(T));
        // False does not mean that the request is lost: a relevant toast of the bottom side that
        // cannot show yet is queued by show_toast and tried again later.
        return toast && toast->is_relevant() && show_toast(toast);
    }
    void enqueue_toast(const Toast& toast);
    template <class T>
    void enqueue_toast() {
        enqueue_toast(get(typeid(T)));
    }
    bool show_toast(const Toast& toast);
    bool dequeue_toast(Queue* queue);
    bool dequeue_toast(Side side) { return dequeue_toast(get_queue(side)); }
    void set_to_ultra_priority(std::type_index type);
    template <class T>
    void set_to_ultra_priority() {
        set_to_ultra_priority(typeid(T));
    }

    Toast get_toast_active(Side side) const { return side == Side::Bottom ? m_toast_active_bottom : nullptr; }
    // Null for a side without a slot; enqueue_toast and dequeue_toast check for it.
    Queue* get_queue(Side side) { return side == Side::Bottom ? &m_toast_queue_bottom : nullptr; }
    double get_cooldown(Side side) const { return side == Side::Bottom ? m_cooldown_bottom : 0; }
    template <class T>
    Node get_flyoff_destination() const {
        const auto toast = get<T>();
        return toast ? toast->FlyoffDestination() : nullptr;
    }
    template <class T>
    Node get_flyoff_origin() const {
        const auto toast = get<T>();
        return toast ? toast->FlyoffOrigin() : nullptr;
    }
    template <class T>
    bool is_idle() const {
        const Toast toast = get(typeid(T));
        return toast && toast->is_relevant() && toast->IsIdle();
    }
    template <class T>
    bool is_transitioning() const {
        const Toast toast = get(typeid(T));
        return toast && toast->is_relevant() && toast->IsTransitioning();
    }
    template <class T>
    bool is_visible_or_imminent() const {
        const Toast toast = get(typeid(T));
        if (!toast || !toast->is_relevant()) return false;
        // Imminent means waiting in the queue; a relevant toast that is neither queued nor on
        // screen gives false.
        return toast->IsIdle() || toast->IsTransitioning() || std::ranges::count(m_toast_queue_bottom, toast) > 0;
    }
    template <class... T>
    bool is_any_idle() const {
        // Stops at the first class that is idle; an empty list of classes gives false.
        return (is_idle<T>() || ...);
    }
    template <class... T>
    bool is_any_transitioning() const {
        return (is_transitioning<T>() || ...);
    }
    template <class... T>
    bool is_any_visible_or_imminent() const {
        return (is_visible_or_imminent<T>() || ...);
    }
    template <class T1, class T2, class T3>
    bool is_any_relevant() const {
        // Answers for toasts that are on screen or queued; relevance alone is not enough.
        return is_any_visible_or_imminent<T1, T2, T3>();
    }

    void toggle_backdrop_on();
    void toggle_backdrop_off();
    bool is_ui_busy(Side side) const;
    bool can_show_toast(const Toast& toast) const;

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;

private:
    Engine::Routine queue_routine();
    Engine::Routine toast_routine();
    void on_popup_show_listener(const Engine::Ref<PopupBase>&);
    void on_popup_dismiss_listener(const Engine::Ref<PopupBase>&) { on_view_dismiss_listener(); }
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>&) { on_view_dismiss_listener(); }
    void on_view_dismiss_listener();
    void on_toast_tweens_dismiss_listener(const Toast& toast);
    void wait_to_dequeue(bool next_frame);

    // The order here is the order in which toast_routine tries them.
    std::vector<Toast> m_toasts_bottom;
    Engine::Ref<Engine::TweenAlpha> m_tween_backdrop;
    Engine::Ref<Engine::KitSprite> m_backdrop;

    // Counts the callers that want the backdrop, so that one cannot hide it while another needs
    // it.
    int m_backdrop_requests = 0;
    // The game time at which the shared pause ends, not its length.
    double m_cooldown_bottom = 0;
    Slot m_queue_routine, m_toast_routine, m_wait_backdrop, m_wait_dequeue;
    Toast m_toast_active_bottom;
    // Not kept in order: dequeue_toast sorts by the priorities of that moment, so a change made
    // while waiting still counts.
    Queue m_toast_queue_bottom;
    std::map<std::type_index, Toast> m_toasts;
};

}  // namespace Trel

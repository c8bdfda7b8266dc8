#pragma once

#include "engine/core/event.h"
#include "ui/core/views/ui_source.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

/// The slots of the toaster. Only the bottom one has a place on the screen.
ENGINE_ENUM(ToasterSide, Invalid = -1, Bottom = 0);

/// A small notice that slides in above the screens, stays a while and leaves by itself or when tapped.
class ToastBase : public WidgetBase {
public:
    using Toast = Engine::Ref<ToastBase>;

    static constexpr int ULTRA_PRIORITY = std::numeric_limits<int>::max();

    static inline Engine::Event<Toast> on_toast_click_event;
    static inline Engine::Event<Toast> on_toast_tweens_show_event;
    static inline Engine::Event<Toast> on_toast_tweens_dismiss_event;

    static void describe(Engine::TypeInfo<ToastBase>& type);

    UISource DismissSource() const { return m_dismiss_source; }
    void set_dismiss_source(UISource source) { m_dismiss_source = source; }
    int Priority() const { return m_priority_current; }
    void set_priority(int priority) { m_priority_current = priority; }
    bool DismissByPopup() const { return m_dismiss_by_popup; }
    bool IgnoreCooldown() const { return m_ignore_cooldown; }
    bool IsOnCooldown() const;
    float RemainingWait() const { return m_remaining_wait; }
    virtual float SecondsActive() const { return m_seconds_active; }
    ToasterSide Side() const { return m_side; }
    /// Game time of its last dismissal, saved.
    double TimeDismissed() const;
    void set_time_dismissed(double time);
    Node FlyoffDestination() const { return m_flyoff_destination; }
    Node FlyoffOrigin() const { return m_flyoff_origin; }
    bool IsCustomNamed() const override { return true; }

    /// Where its last dismissal time is saved.
    virtual std::string SaveKeyTimeDismissed() const = 0;
    /// Whether it still has something to say.
    virtual bool is_relevant() const = 0;
    virtual int get_priority() const { return m_priority; }
    virtual void setup() { m_priority_current = get_priority(); }
    virtual void on_click();
    virtual void on_pause_tweens_finished() { Owner().set_active(false); }

    using WidgetBase::dismiss;
    void dismiss(UISource source);
    void set_show_tween_delay(float delay);
    void set_to_ultra_priority() { m_priority_current = ULTRA_PRIORITY; }
    void disable_tweens();
    void start_waiting();

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    float play_tweens_show(bool is_skipped) override;
    void send_events_on_show() override { on_toast_tweens_show_event.raise(this); }
    void send_events_on_dismiss() override { on_toast_tweens_dismiss_event.raise(this); }
    /// After each step of the display time.
    virtual void on_wait() {}

private:
    static constexpr float WAIT_STEP = 0.5f;

    Engine::Routine wait_routine();

    int m_priority = 0;
    ToasterSide m_side = ToasterSide::Invalid;
    Node m_flyoff_destination, m_flyoff_origin;
    float m_seconds_active = 0, m_seconds_cooldown = 0;
    bool m_dismiss_by_popup = true, m_dismiss_on_click = true, m_ignore_cooldown = false;

    Engine::RoutineHandle m_wait;
    float m_remaining_wait = 0;
    UISource m_dismiss_source = UISource::Invalid;
    int m_priority_current = 0;
};

}  // namespace Trel

#pragma once

#include "engine/async/routine.h"
#include "engine/kit/controls/kit_button.h"

namespace Trel {

/// A button that reports its press, a hold of `m_duration_hold`, its release and a drag out, and never clicks.
class UIButtonHold : public Engine::KitButton {
public:
    using Delegates = Engine::KitEventDelegate::List;

    static void describe(Engine::TypeInfo<UIButtonHold>& type);

    const Delegates& OnPressEvents() const { return m_on_press_events; }
    const Delegates& OnHoldEvents() const { return m_on_hold_events; }
    const Delegates& OnReleaseEvents() const { return m_on_release_events; }
    const Delegates& OnDragOutEvents() const { return m_on_drag_out_events; }

    void set_isEnabled(bool is_enabled) override;
    /// Releases a press that has not been dragged out, and forgets the hold.
    void cancel_hold();

    void on_press(bool is_pressed) override;
    void on_drag_out() override;
    void on_click() override {}

protected:
    void on_enable() override;
    void on_disable() override;
    void on_application_pause(bool is_paused) override;

private:
    void execute_delegates(Delegates& events);
    void stop_hold();
    Engine::Routine hold_routine();

    float m_duration_hold = 0;
    Delegates m_on_press_events, m_on_hold_events, m_on_release_events, m_on_drag_out_events;
    Engine::RoutineHandle m_coroutine_hold;
    bool m_has_been_pressed = false;
    bool m_has_dragged_out = false;
};

}  // namespace Trel

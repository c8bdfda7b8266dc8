/*
 * Reports the stages of a press through separate delegate lists. on_press starts a coroutine that
 * fires the hold event when its time is up, and a release, a drag out, disabling or an application
 * pause stops it. Two flags record whether a press is open and whether it was dragged out, which
 * decides if a release is still to be reported.
 */
#include "ui/core/widgets/ui_button_hold.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"

namespace Trel {

using Engine::FrameTime;
using Engine::Wait;

void UIButtonHold::describe(Engine::TypeInfo<UIButtonHold>& type) {
    type.base<Engine::KitButton>()
        .field("m_duration_hold", &UIButtonHold::m_duration_hold)
        .field("m_on_press_events", &UIButtonHold::m_on_press_events)
        .field("m_on_hold_events", &UIButtonHold::m_on_hold_events)
        .field("m_on_release_events", &UIButtonHold::m_on_release_events)
        .field("m_on_drag_out_events", &UIButtonHold::m_on_drag_out_events);
}

void UIButtonHold::set_isEnabled(bool is_enabled) {
    KitButton::set_isEnabled(is_enabled);
    if (!is_enabled) cancel_hold();
}

void UIButtonHold::cancel_hold() {
    if (m_has_been_pressed && !m_has_dragged_out) execute_delegates(m_on_release_events);
    m_has_been_pressed = m_has_dragged_out = false;
    stop_hold();
}

void UIButtonHold::on_press(bool is_pressed) {
    KitButton::on_press(is_pressed);
    // Comes before the checks, so a pending hold ends even when the button has been disabled
    // meanwhile.
    stop_hold();
    if (Current() || !isEnabled()) return;
    if (is_pressed) {
        m_has_dragged_out = false;
        m_has_been_pressed = true;
        execute_delegates(m_on_press_events);
        m_coroutine_hold = start_routine(hold_routine());
        return;
    }
    if (m_has_been_pressed && !m_has_dragged_out) {
        // Cleared before the callbacks, so one that disables the button does not get a second
        // release from cancel_hold.
        m_has_been_pressed = false;
        execute_delegates(m_on_release_events);
    }
}

void UIButtonHold::on_drag_out() {
    stop_hold();
    if (m_has_been_pressed) {
        // The press stays marked as open; this flag is what keeps the later release silent.
        m_has_dragged_out = true;
        execute_delegates(m_on_drag_out_events);
    }
    KitButton::on_drag_out();
}

void UIButtonHold::on_enable() {
    KitButton::on_enable();
    m_has_been_pressed = m_has_dragged_out = false;
    m_coroutine_hold = {};
}

void UIButtonHold::on_disable() {
    cancel_hold();
    KitButton::on_disable();
}

// Cancels on resuming as well as on pausing.
void UIButtonHold::on_application_pause(bool /*is_paused*/) {
    cancel_hold();
}

void UIButtonHold::execute_delegates(Delegates& events) {
    execute_as_current(events);
}

void UIButtonHold::stop_hold() {
    std::exchange(m_coroutine_hold, {}).stop();
}

Engine::Routine UIButtonHold::hold_routine() {
    const double end = FrameTime::Time() + m_duration_hold;
    while (FrameTime::Time() < end) co_await Wait::frame();
    // The handle is dropped first, so a callback that calls cancel_hold does not stop the routine
    // it is running in.
    m_coroutine_hold = {};
    execute_delegates(m_on_hold_events);
}

}  // namespace Trel

/*
 * Counts a number up or down to Amount() frame by frame and writes it, formatted, into the labels.
 * A change goes through update_display, which either shows the amount at once or sets an end time
 * and leaves the steps to one routine. That routine reads Amount() anew on each step, so a change
 * during a count needs no restart, only a later end. Its handle is how the rest of the class tells
 * a running count from a number at rest.
 */
#include "ui/core/widgets/widget_number.h"

#include <algorithm>

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

using namespace Engine;

void WidgetNumberBase::describe(TypeInfo<WidgetNumberBase>& type) {
    type.base<WidgetBase>()
        .field("m_labels", &WidgetNumberBase::m_labels)
        .field("m_label", &WidgetNumberBase::m_label)
        .field("m_display_max", &WidgetNumberBase::m_display_max)
        .field("m_duration_update", &WidgetNumberBase::m_duration_update)
        .field("m_precision", &WidgetNumberBase::m_precision)
        .field("m_precision_scientific", &WidgetNumberBase::m_precision_scientific)
        .field("m_figures", &WidgetNumberBase::m_figures)
        .field("m_trim_zeros", &WidgetNumberBase::m_trim_zeros)
        .field("m_double_threshold", &WidgetNumberBase::m_double_threshold)
        .field("m_floor_value", &WidgetNumberBase::m_floor_value)
        .field("m_visual_limit_value", &WidgetNumberBase::m_visual_limit_value)
        .field("m_visual_limit_string", &WidgetNumberBase::m_visual_limit_string)
        .method("on_number_format_change", &WidgetNumberBase::on_number_format_change);
}

// Made on first use; IsPaused takes a missing mutex as unlocked, so a number that nobody pauses
// does without one.
Mutex& WidgetNumberBase::MutexPause() {
    if (!m_mutex_pause) m_mutex_pause.emplace(this, Action<bool>(this, &WidgetNumberBase::toggle_pause));
    return *m_mutex_pause;
}

void WidgetNumberBase::toggle_pause(bool is_locked) {
    // update_display does nothing during a pause, so the release has to catch up: it counts to the
    // present amount over the template's duration.
    if (!is_locked) update_display();
}

void WidgetNumberBase::refresh() {
    WidgetBase::refresh();
    // A count under way rewrites the labels itself; an immediate update here would stop it and
    // jump to its end.
    if (!IsUpdating()) update_display(0);
}

void WidgetNumberBase::update_display(float duration_override) {
    if (IsPaused()) return;
    const float duration = duration_override < 0 ? m_duration_update : duration_override;
    if (duration == 0 || !Owner().IsActiveInHierarchy()) return update_immediate();
    m_time_end_update = FrameTime::Time() + duration;
    // A second routine would step the same m_display_value twice a frame. The running one reads
    // the new end time on its next step.
    if (!IsUpdating()) m_coroutine_update = start_routine(update_routine());
}

void WidgetNumberBase::update_immediate() {
    stop_coroutine(m_coroutine_update);
    m_display_value = Amount();
    update_text();
}

Routine WidgetNumberBase::update_routine() {
    // A change that comes while the effects die down is counted as well: the count goes on until both are done, so
    // the labels never keep a number that is no longer the amount.
    for (bool is_busy = !m_labels.empty(); is_busy;) {
        co_await Wait::frame();
        if (IsPaused()) continue;
        if (m_labels.empty()) break;
        const bool has_arrived = step_towards_amount();
        if (has_arrived) m_display_value = Amount();
        update_text();
        is_busy = update_effects() || !has_arrived;
    }
    // With no label there is nothing to count through: the amount is taken at once, which also
    // settles m_display_max, and only the effects are waited for.
    if (m_labels.empty()) {
        m_display_value = Amount();
        update_text();
        while (update_effects()) co_await Wait::frame();
    }
    on_update_finished();
    // Cleared after on_update_finished, so IsUpdating still holds in there: an override that asks
    // for a timed update would set an end time but start no new count.
    m_coroutine_update = {};
}

/// At the rate that reaches the amount just at the end time. True once it is there, or past it.
bool WidgetNumberBase::step_towards_amount() {
    const double remaining = m_time_end_update - FrameTime::Time();
    if (remaining <= 0) return true;
    const double diff = Amount() - m_display_value;
    const double step = diff == 0 ? 0 : std::copysign(std::max(REQUIRED_DELTA, std::abs(diff)), diff);
    // With 100 to go, 0.5 s left and a frame of 0.1 s, the step is 100 / 0.5 * 0.1 = 20; on the
    // next frame 80 / 0.4 * 0.1 is 20 again, so the pace is even.
    m_display_value += step / remaining * FrameTime::Delta();
    // Less than 1 to go counts as arrived, and so does a step that overshoots; the caller then
    // sets the exact amount.
    return std::abs(step) < 1 || (step < 0 && m_display_value < Amount()) || (step > 0 && m_display_value > Amount());
}

void WidgetNumberBase::update_text() {
    if (!IsEnabled()) return;
    if (!IsUpdating()) m_display_value = Amount();
    // Left as it is during a count, so that the mark for the cap does not appear before the number
    // gets there.
    if (m_display_max && m_display_value == Amount()) m_display_max->set_active(IsMaxed());
    if (m_labels.empty()) return;

    const double number = m_floor_value ? std::floor(m_display_value) : m_display_value;
    // Compared after flooring: with a limit of 999, a floored 999.5 still shows as a number, an
    // unfloored one as the text.
    const bool is_over_limit =
        m_visual_limit_value > 0 && number > m_visual_limit_value && !m_visual_limit_string.empty();
    UIHelper::set_value(m_labels, is_over_limit ? m_visual_limit_string : build_string(number));
}

std::string WidgetNumberBase::build_string(double amount) const {
    int precision = m_double_precision;
    if (m_figures > 0 && StringHelper::NumberFormat() != NumberFormat::Scientific) {
        const std::string whole = StringHelper::to_string(amount, 0, true, m_double_threshold);
        // Only digits count, so separators and unit letters take nothing from the figures. With
        // m_figures at 3 and a precision of 2, two whole digits leave 3 - 2 = 1 decimal, and five
        // leave none.
        const auto figures =
            static_cast<int>(std::ranges::count_if(whole, [](char c) { return c >= '0' && c <= '9'; }));
        precision = std::clamp(m_figures - figures, 0, precision);
    }
    return StringHelper::to_string(amount, precision, m_trim_zeros, m_double_threshold);
}

void WidgetNumberBase::set_precision() {
    m_double_precision =
        StringHelper::NumberFormat() == NumberFormat::Scientific ? m_precision_scientific : m_precision;
}

void WidgetNumberBase::upgrade_label() {
    // A filled list wins over the single label, which is then left unused.
    if (!m_label || !m_labels.empty()) return;
    m_labels = {std::exchange(m_label, nullptr)};
}

void WidgetNumberBase::on_create() {
    WidgetBase::on_create();
    upgrade_label();
    set_precision();
}

bool WidgetNumberBase::is_active(const RoutineHandle& handle) const {
    // An empty handle must not match, since m_coroutine_update is empty too while nothing counts.
    return (handle && handle == m_coroutine_update) || (m_mutex_pause && m_mutex_pause->is_active(handle)) ||
           WidgetBase::is_active(handle);
}

void WidgetNumberBase::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    // Were the handle kept, IsUpdating would stay true and update_display would never start
    // another count.
    m_coroutine_update = {};
    if (m_mutex_pause) m_mutex_pause->on_stop_all_coroutines();
}

void WidgetNumberBase::on_disable() {
    WidgetBase::on_disable();
    if (m_mutex_pause) m_mutex_pause->clear();
}

void WidgetNumberSimple::describe(TypeInfo<WidgetNumberSimple>& type) {
    type.base<WidgetNumberBase>();
}

void WidgetNumberSimple::set_amount(double amount, float duration_override) {
    // Stored even during a pause; only the display waits for the release.
    m_amount = amount;
    update_display(duration_override);
}

}  // namespace Trel

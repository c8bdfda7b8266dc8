/*
 * Holds a target date and the duration it was set with, and works out the time left from the
 * device's clock whenever it is asked. There are no listeners, so nothing runs between calls.
 * Changes to the target reach storage only through save or save_data.
 */
#include "framework/foundation/timers/timer_date.h"

#include "engine/device/device.h"
#include "framework/foundation/time/time_saver.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {

TimerDate::TimerDate(std::string timer_id, TimeSpan duration, bool savable)
    : TimerDate(std::move(timer_id), QVDateTime::UtcNow().add_clamped(duration), savable) {}

// The duration is measured from now, so a target in the past gives a negative one.
TimerDate::TimerDate(std::string timer_id, DateTime target_date, bool persists)
    : Timer(std::move(timer_id), Ostrik::TimerType::Date, persists),
      m_target_date(target_date),
      m_original_duration(target_date - QVDateTime::UtcNow()) {
    save();
}

std::shared_ptr<TimerDate> TimerDate::load(std::string timer_id) {
    const auto timer = std::make_shared<TimerDate>(std::move(timer_id));
    return timer->load_timer() ? timer : nullptr;
}

bool TimerDate::load_timer() {
    m_original_duration = TimeSaver::load_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY));
    m_target_date = TimeSaver::load_date(build_save_key_for_member(TIMER_TARGET_DATE_KEY));
    // A zero duration or a zero date counts as nothing stored; a negative duration is accepted.
    return m_original_duration != TimeSpan::ZERO && m_target_date != DateTime::MIN;
}

Engine::TimeSpan TimerDate::TimeRemaining() const {
    return m_target_date - QVDateTime::UtcNow();
}

void TimerDate::save() {
    if (IsPersistent()) save_data();
}

void TimerDate::save_data() {
    TimeSaver::save_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY), m_original_duration);
    TimeSaver::save_date(build_save_key_for_member(TIMER_TARGET_DATE_KEY), m_target_date);
}

void TimerDate::clear() {
    for (const auto member : {TIMER_ORIGINAL_DURATION_KEY, TIMER_TARGET_DATE_KEY}) {
        TimeSaver::delete_data(build_save_key_for_member(member));
    }
}

void TimerDate::reset() {
    const auto self = keep_alive();
    // Starts the full duration again even if the timer is still running: a two-hour timer with 30
    // minutes left goes back to two hours.
    m_target_date = QVDateTime::UtcNow().add_clamped(m_original_duration);
    on_timer_reset_event.raise(TimerID());
}

void TimerDate::advance_timer(DateTime advance_to_here) {
    if (Engine::Device::IsDebugBuild()) m_target_date = advance_to_here;
}

}  // namespace Ostrik

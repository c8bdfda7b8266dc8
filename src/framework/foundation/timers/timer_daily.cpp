/*
 * Works out the next UTC date at which the timer is due and raises the finished event once a clock
 * has reached it. On the device's clock, frames compare the target with now. On the network's
 * clock only a successful date reply can fire, and frames merely count down to the next query.
 * Activation goes through listen, which picks the listeners for the mode; deactivate removes them
 * and zeroes the dates. A target of DateTime::MIN means that none is set.
 */
#include "framework/foundation/timers/timer_daily.h"

#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/foundation/time/time_saver.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/network/network_time.h"

namespace Ostrik {
namespace {

using Engine::Preferences;

constexpr auto ONE_DAY = Engine::TimeSpan::from_ticks(Engine::TimeSpan::TICKS_PER_DAY);

Engine::Event<float>& frame_event() {
    return EngineEventRelay::Instance().on_engine_update_event;
}

}  // namespace

TimerDaily::TimerDaily(std::string id, int hour_utc, int minute_utc, bool is_network_reliant, bool recurring)
    : TimerDaily(std::move(id)) {
    m_is_network_reliant = is_network_reliant;
    m_recurring = recurring;
    set_time_of_day(hour_utc, minute_utc);
    reset_internal();
    save();
}

std::shared_ptr<TimerDaily> TimerDaily::load(std::string timer_id) {
    const auto timer = std::make_shared<TimerDaily>(std::move(timer_id));
    timer->load_timer();
    return timer;
}

void TimerDaily::load_timer() {
    const auto number = [&](std::string_view member) {
        return Preferences::get_int(build_save_key_for_member(member));
    };
    set_time_of_day(number(TIMER_HOUR_UTC_KEY), number(TIMER_MINUTE_UTC_KEY));
    m_is_network_reliant = number(TIMER_IS_NETWORK_RELIANT_KEY) != 0;
    m_recurring = number(TIMER_RECURRING_KEY) != 0;
    m_active = number(TIMER_ACTIVE_KEY) != 0;
    m_target_date = TimeSaver::load_date(build_save_key_for_member(TIMER_TARGET_DATE_KEY));
    m_original_duration = TimeSaver::load_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY));
    // Comes last because listen reads the mode and the stored target. A target already past is
    // kept, so a timer that fell due while the program was closed still fires.
    if (m_active) listen();
}

Engine::TimeSpan TimerDaily::TimeRemaining() const {
    if (m_target_date == DateTime::MIN) return {};
    return m_target_date - (m_is_network_reliant ? NetworkTime::ProjectedDate() : QVDateTime::UtcNow());
}

void TimerDaily::save() {
    Preferences::set_int(build_save_key_for_member(TIMER_HOUR_UTC_KEY), m_hour_utc);
    Preferences::set_int(build_save_key_for_member(TIMER_MINUTE_UTC_KEY), m_minute_utc);
    Preferences::set_int(build_save_key_for_member(TIMER_IS_NETWORK_RELIANT_KEY), m_is_network_reliant);
    Preferences::set_int(build_save_key_for_member(TIMER_RECURRING_KEY), m_recurring);
    Preferences::set_int(build_save_key_for_member(TIMER_ACTIVE_KEY), m_active);
    TimeSaver::save_date(build_save_key_for_member(TIMER_TARGET_DATE_KEY), m_target_date);
    TimeSaver::save_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY), m_original_duration);
}

void TimerDaily::clear() {
    for (const auto member :
         {TIMER_HOUR_UTC_KEY, TIMER_MINUTE_UTC_KEY, TIMER_IS_NETWORK_RELIANT_KEY, TIMER_RECURRING_KEY, TIMER_ACTIVE_KEY,
          TIMER_TARGET_DATE_KEY, TIMER_ORIGINAL_DURATION_KEY}) {
        Preferences::delete_key(build_save_key_for_member(member));
    }
}

void TimerDaily::reset() {
    if (m_active) return;
    const auto self = keep_alive();
    reset_internal();
    on_timer_reset_event.raise(TimerID());
}

void TimerDaily::cancel() {
    deactivate();
    Timer::cancel();
}

std::string TimerDaily::ToString() const {
    return Engine::format(Engine::Culture::Current(),
                          "{0}, DailyTimeUTC={1:00}:{2:00}, IsNetworkReliant={3}, Recurring={4}, Active={5}, "
                          "TargetDate={6}, OriginalDuration={7}",
                          Timer::ToString(), m_hour_utc, m_minute_utc, m_is_network_reliant, m_recurring, m_active,
                          m_target_date, m_original_duration);
}

void TimerDaily::set_desired_target_time(int hour_utc, int minute_utc) {
    if (!Engine::Device::IsDebugBuild()) return;
    set_time_of_day(hour_utc, minute_utc);
    initialize_target_date(QVDateTime::UtcNow());
}

void TimerDaily::force_daily_timer_reset() {
    if (!Engine::Device::IsDebugBuild()) return;
    // reset returns at once for an active timer, so this has to come first.
    deactivate();
    reset();
}

void TimerDaily::fake_time_passage(TimeSpan delta_timespan) {
    if (!Engine::Device::IsDebugBuild() || m_is_network_reliant || !m_active) return;
    // Moves the target back instead of the clock forward: with 10 minutes left, a delta of 15 puts
    // the target 5 minutes in the past, and the next call fires it.
    m_target_date = m_target_date.add_clamped(-delta_timespan.rounded_to_milliseconds());
    on_engine_update_non_network_listener(0);
}

void TimerDaily::set_time_of_day(int hour_utc, int minute_utc) {
    m_hour_utc = hour_utc % 24;
    m_minute_utc = minute_utc % 60;
}

void TimerDaily::reset_internal() {
    m_active = true;
    // The zero date makes listen work out a new target instead of taking up the old one.
    m_target_date = {};
    listen();
}

void TimerDaily::listen() {
    if (m_is_network_reliant) {
        frame_event().subscribe(this, &TimerDaily::on_engine_update_network_listener);
        // A stored target can be compared with the very first reply, while a missing one must be
        // set from it. Both subscriptions precede the query, so its reply finds a listener.
        if (m_target_date == DateTime::MIN) {
            NetworkTime::on_date_query_success_event.subscribe(this, &TimerDaily::on_first_date_query_success_listener);
        } else {
            NetworkTime::on_date_query_success_event.subscribe(this, &TimerDaily::on_date_query_success_listener);
        }
        return NetworkTime::update_network_date();
    }
    if (m_target_date == DateTime::MIN) initialize_target_date(QVDateTime::UtcNow());
    frame_event().subscribe(this, &TimerDaily::on_engine_update_non_network_listener);
}

void TimerDaily::deactivate() {
    frame_event().unsubscribe(this, &TimerDaily::on_engine_update_non_network_listener);
    frame_event().unsubscribe(this, &TimerDaily::on_engine_update_network_listener);
    NetworkTime::on_date_query_success_event.unsubscribe(this, &TimerDaily::on_first_date_query_success_listener);
    NetworkTime::on_date_query_success_event.unsubscribe(this, &TimerDaily::on_date_query_success_listener);
    m_active = false;
    m_target_date = {};
    m_original_duration = {};
    m_requery_countdown = 0;
}

// Changes the state before the raise, so a handler sees the new target, or can reset a one-shot
// timer, which is inactive by then. A recurring timer moves one day a call: due Monday 09:00 and
// checked on Wednesday at 10:00, it fires on three successive checks and then waits for Thursday.
void TimerDaily::fire(DateTime current_date) {
    const auto self = keep_alive();
    if (m_recurring) {
        reset_target_date(current_date);
        if (m_is_network_reliant) refresh_and_begin_poll(current_date);
    } else {
        deactivate();
    }
    on_timer_finished_event.raise(TimerID());
}

// With 09:30 set and 14:00 now, today's time is past, so the target is tomorrow's and the duration
// 19.5 hours. A target equal to now stays today and is due at the next check.
void TimerDaily::initialize_target_date(DateTime current_date) {
    m_target_date = current_date.Date().add_clamped(TimeSpan(m_hour_utc, m_minute_utc, 0));
    if (m_target_date < current_date) m_target_date = m_target_date.add_clamped(ONE_DAY);
    m_original_duration = m_target_date - current_date;
}

// Steps from the old target, so a late firing doesn't shift the time of day. The duration starts
// at now: fired at 09:00:02 for 09:00, it is 23:59:58.
void TimerDaily::reset_target_date(DateTime current_date) {
    m_target_date = m_target_date.add_clamped(ONE_DAY);
    m_original_duration = m_target_date - current_date;
}

// Each query halves the way that is left.
void TimerDaily::refresh_and_begin_poll(DateTime network_date) {
    // With 24 hours left the next query comes after 12. Under 10 seconds the minimum rules and the
    // firing can be late: with 6 left, the queries at 5 and 10 seconds find 1 second left, then 4
    // too many.
    m_requery_countdown = std::max((m_target_date - network_date).TotalSeconds() / 2, MINIMUM_REQUERY_INTERVAL);
}

// The active tests are for a timer that was cancelled earlier in the same raise.
void TimerDaily::on_engine_update_non_network_listener(float) {
    const DateTime now = QVDateTime::UtcNow();
    if (m_active && m_target_date <= now) fire(now);
}

void TimerDaily::on_engine_update_network_listener(float delta_time) {
    // Zero means that a reply is awaited. The clamp below lands on exactly zero, so one frame
    // sends the query and the following ones stop here.
    if (m_requery_countdown <= 0) return;
    m_requery_countdown = std::max(m_requery_countdown - delta_time, 0.0);
    if (m_requery_countdown == 0) NetworkTime::update_network_date();
}

// The target waits for the first word of the network's clock.
void TimerDaily::on_first_date_query_success_listener(DateTime network_date) {
    // Serves one reply only. The target is set before the regular listener takes over, because
    // that one would read the zero date as long overdue.
    NetworkTime::on_date_query_success_event.unsubscribe(this, &TimerDaily::on_first_date_query_success_listener);
    if (!m_active) return;
    initialize_target_date(network_date);
    refresh_and_begin_poll(network_date);
    NetworkTime::on_date_query_success_event.subscribe(this, &TimerDaily::on_date_query_success_listener);
}

void TimerDaily::on_date_query_success_listener(DateTime network_date) {
    if (!m_active) return;
    if (m_target_date <= network_date) return fire(network_date);
    refresh_and_begin_poll(network_date);
}

}  // namespace Ostrik

#include "framework/foundation/timers/timer_stopwatch.h"

#include "engine/core/data/json.h"
#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {

using Engine::Preferences;

TimerStopwatch::TimerStopwatch(std::string timer_id, TimeSpan duration, TimeSpan alert_time, bool persists,
                               bool pausable, bool recurring)
    : TimerDuration(std::move(timer_id), Ostrik::TimerType::Stopwatch, persists),
      m_alert_time(alert_time < duration ? static_cast<float>(alert_time.TotalSeconds()) : 0) {
    m_timer_pausable = pausable;
    m_timer_recurring = recurring;
    m_remaining_duration = m_original_duration = static_cast<float>(duration.TotalSeconds());
    init();
    save();
}

TimerStopwatch::TimerStopwatch(std::string timer_id, DateTime target, TimeSpan alert_time, bool persists, bool pausable,
                               bool recurring)
    : TimerStopwatch(std::move(timer_id), target - QVDateTime::UtcNow(), alert_time, persists, pausable, recurring) {}

void TimerStopwatch::init() {
    EngineEventRelay::Instance().on_engine_update_event.subscribe(this, &TimerStopwatch::on_engine_update_listener);
}

std::shared_ptr<TimerStopwatch> TimerStopwatch::load(std::string timer_id) {
    const auto timer = std::make_shared<TimerStopwatch>(std::move(timer_id));
    if (!timer->load_timer()) return nullptr;
    timer->init();
    return timer;
}

bool TimerStopwatch::load_timer() {
    const auto table = Engine::Json::parse(Preferences::get_string(build_save_key())).value;
    if (!table.IsMap() || !validate_data(table)) return false;
    m_original_duration = static_cast<float>(*table[TIMER_ORIGINAL_DURATION_KEY].as_number());
    m_remaining_duration = *table[TIMER_REMAINING_DURATION_KEY].as_number();
    m_alert_time = static_cast<float>(*table[TIMER_ALERT_TIME_KEY].as_number());
    m_alert_has_fired = *table[TIMER_ALERT_FIRED_KEY].as_bool();
    m_timer_recurring = *table[TIMER_RECURRING_KEY].as_bool();
    m_timer_pausable = *table[TIMER_PAUSABLE_KEY].as_bool();
    return true;
}

// A member of the wrong kind counts as missing.
bool TimerStopwatch::validate_data(const Engine::Value& table) const {
    bool is_valid = true;
    const auto require = [&](std::string_view member, bool is_present) {
        if (!is_present) DebugManager::log_error(fmt::format("{} missing from Stopwatch {}", member, TimerID()));
        is_valid &= is_present;
    };
    for (const auto member : {TIMER_ORIGINAL_DURATION_KEY, TIMER_REMAINING_DURATION_KEY, TIMER_ALERT_TIME_KEY}) {
        require(member, table[member].IsNumber());
    }
    for (const auto member : {TIMER_ALERT_FIRED_KEY, TIMER_RECURRING_KEY, TIMER_PAUSABLE_KEY}) {
        require(member, table[member].as_bool().has_value());
    }
    return is_valid;
}

void TimerStopwatch::save() {
    if (IsPersistent()) save_data();
}

void TimerStopwatch::save_data() {
    Engine::ValueMap table;
    table[TIMER_ORIGINAL_DURATION_KEY] = m_original_duration;
    table[TIMER_REMAINING_DURATION_KEY] = static_cast<float>(m_remaining_duration);
    table[TIMER_ALERT_TIME_KEY] = m_alert_time;
    table[TIMER_ALERT_FIRED_KEY] = m_alert_has_fired;
    table[TIMER_RECURRING_KEY] = m_timer_recurring;
    table[TIMER_PAUSABLE_KEY] = m_timer_pausable;
    Preferences::set_string(build_save_key(), Engine::Json::write(table));
}

void TimerStopwatch::clear() {
    Preferences::delete_key(build_save_key());
    EngineEventRelay::Instance().on_engine_update_event.unsubscribe(this, &TimerStopwatch::on_engine_update_listener);
}

void TimerStopwatch::reset() {
    const auto self = keep_alive();
    m_remaining_duration = m_original_duration;
    m_alert_has_fired = false;
    on_timer_reset_event.raise(TimerID());
}

std::string TimerStopwatch::ToString() const {
    return TimerDuration::ToString() + Engine::format(", Alerts At {0}s remaining", m_alert_time);
}

void TimerStopwatch::set_desired_remaining_time(float remaining_duration) {
    if (Engine::Device::IsDebugBuild()) m_remaining_duration = remaining_duration;
}

void TimerStopwatch::fake_time_passage(float delta_time) {
    if (Engine::Device::IsDebugBuild()) on_engine_update_listener(delta_time);
}

void TimerStopwatch::on_engine_update_listener(float delta_time) {
    if (Paused() || m_remaining_duration <= 0) return;
    const auto self = keep_alive();
    m_remaining_duration -= delta_time;
    on_time_updated_event.raise(TimerID(), static_cast<float>(m_remaining_duration));

    if (m_remaining_duration <= 0) {
        // Before the event, so that a listener's reset stands.
        m_remaining_duration = 0;
        on_timer_finished_event.raise(TimerID());
        if (m_timer_recurring) reset();
    } else if (!m_alert_has_fired && m_remaining_duration <= m_alert_time) {
        m_alert_has_fired = true;
        on_timer_alert_reached_event.raise(TimerID());
    }
}

}  // namespace Ostrik

/*
 * Counts a duration against the network's date. A target of DateTime::MAX stands for a timer that
 * waits for a date to count from; the first successful reply then sets the real target. Frames
 * only decide when to ask for a fresh date, and the finish is decided when a reply comes in. The
 * finished flag is stored with the dates, so a completed timer stays completed after a restart.
 */
#include "framework/foundation/timers/timer_network.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/foundation/time/time_saver.h"
#include "framework/services/network/network_time.h"

namespace Ostrik {

using Engine::Preferences;

TimerNetwork::TimerNetwork(std::string timer_id, TimeSpan duration) : TimerNetwork(std::move(timer_id)) {
    m_original_duration = duration;
    // Raises the target event from inside the constructor, before TimerManager has the timer in
    // its map, so a handler can't find it there by id yet.
    if (NetworkTime::IsLoginDateSet()) count_from(NetworkTime::ProjectedDate());
    init();
    save();
}

void TimerNetwork::init() {
    EngineEventRelay::Instance().on_engine_update_event.subscribe(this, &TimerNetwork::on_engine_update_listener);
    NetworkTime::on_date_query_success_event.subscribe(this, &TimerNetwork::on_network_date_update_listener);
    // Both listeners are in place by now, so the reply to this query can't be missed.
    if (!NetworkTime::IsLoginDateSet()) return NetworkTime::update_network_date();
    if (m_target_date == DateTime::MAX) count_from(NetworkTime::LastConfirmedDate());
}

std::shared_ptr<TimerNetwork> TimerNetwork::load(std::string timer_id) {
    const auto timer = std::make_shared<TimerNetwork>(std::move(timer_id));
    if (!timer->load_timer()) return nullptr;
    // Runs only after a successful load, so an object that is about to be thrown away never
    // subscribes.
    timer->init();
    return timer;
}

bool TimerNetwork::load_timer() {
    m_target_date = TimeSaver::load_date(build_save_key_for_member(TIMER_TARGET_NETWORK_DATE_KEY));
    m_original_duration = TimeSaver::load_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY));
    m_timer_finished = Preferences::get_int(build_save_key_for_member(TIMER_COMPLETE_KEY)) == 1;
    // A target of DateTime::MAX passes, so a timer saved while it waited for a date loads and goes
    // on waiting.
    return m_original_duration != TimeSpan::ZERO && m_target_date != DateTime::MIN;
}

Engine::TimeSpan TimerNetwork::TimeRemaining() const {
    return m_target_date - NetworkTime::ProjectedDate();
}

void TimerNetwork::save_data() {
    TimeSaver::save_time_span(build_save_key_for_member(TIMER_ORIGINAL_DURATION_KEY), m_original_duration);
    TimeSaver::save_date(build_save_key_for_member(TIMER_TARGET_NETWORK_DATE_KEY), m_target_date);
    Preferences::set_int(build_save_key_for_member(TIMER_COMPLETE_KEY), m_timer_finished);
}

void TimerNetwork::clear() {
    for (const auto member : {TIMER_ORIGINAL_DURATION_KEY, TIMER_TARGET_NETWORK_DATE_KEY, TIMER_COMPLETE_KEY}) {
        Preferences::delete_key(build_save_key_for_member(member));
    }
    EngineEventRelay::Instance().on_engine_update_event.unsubscribe(this, &TimerNetwork::on_engine_update_listener);
    NetworkTime::on_date_query_success_event.unsubscribe(this, &TimerNetwork::on_network_date_update_listener);
}

void TimerNetwork::reset() {
    const auto self = keep_alive();
    // Back to waiting. If no login date is set, the target stays here until the next successful
    // reply.
    m_target_date = DateTime::MAX;
    if (NetworkTime::IsLoginDateSet()) count_from(NetworkTime::LastConfirmedDate());
    m_timer_finished = false;
    on_timer_reset_event.raise(TimerID());
}

void TimerNetwork::advance_timer(DateTime advance_to_here) {
    if (Engine::Device::IsDebugBuild()) m_target_date = advance_to_here;
}

void TimerNetwork::fake_time_passage(float delta_time) {
    if (Engine::Device::IsDebugBuild()) on_engine_update_listener(delta_time);
}

void TimerNetwork::count_from(DateTime network_date) {
    m_target_date = network_date.add_clamped(m_original_duration);
    on_timer_target_set_event.raise(TimerID(), m_target_date);
}

// Asks for a fresh date once: when the time counted here catches up with the time that is left.
void TimerNetwork::on_engine_update_listener(float delta_time) {
    if (!NetworkTime::IsLoginDateSet()) return;
    const double remaining = TimeRemaining().TotalSeconds();
    // The same comparison stands on both sides of the addition, so the query goes out on the frame
    // where the two values cross, and later frames stop here.
    if (remaining <= m_internal_update_timer) return;
    m_internal_update_timer += delta_time;
    if (remaining <= m_internal_update_timer) NetworkTime::update_network_date();
}

void TimerNetwork::on_network_date_update_listener(DateTime new_date) {
    // Covers both raises below, as a handler of either may drop the last reference.
    const auto self = keep_alive();
    if (m_target_date == DateTime::MAX) count_from(new_date);
    if (m_timer_finished || TimeRemaining() > TimeSpan::ZERO) return;
    // Set before the raise, so that a handler which resets the timer isn't overruled afterwards.
    // Until a reset, further replies return above and the event isn't raised again.
    m_timer_finished = true;
    on_timer_finished_event.raise(TimerID());
}

}  // namespace Ostrik

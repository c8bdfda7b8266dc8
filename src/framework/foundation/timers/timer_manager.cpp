/*
 * Keeps the live timers in one static map by id and carries them across restarts. Each timer
 * stores its own values, while the manager stores a single string that lists the ids and types,
 * which tells a later load what to rebuild. The typed add methods all pass through add_timer,
 * which checks the arguments and looks for an existing timer before it makes one. Lookups return
 * shared pointers, so a timer can outlive its place in the map.
 */
#include "framework/foundation/timers/timer_manager.h"

#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

// The stored list reads "id~type,id~type". Changing either separator makes lists that are already
// saved unreadable.
constexpr std::string_view ENTRY_SEPARATOR = ",";
constexpr char TYPE_SEPARATOR = '~';

std::string ids_list_key() {
    return fmt::format("TimerManager::{}", TimerManager::TIMER_IDS_LIST_KEY);
}

void report(std::string_view message) {
    DebugManager::log_error(fmt::format("TimerManager: {}", message));
}

std::optional<TimerType> parse_type(std::string_view text) {
    // save_data writes the type as a number, but a name is taken as well. The number isn't checked
    // against the enum here; load_by_type reports one that it has no case for.
    if (const auto number = Engine::parse_int(text)) return TimerType(*number);
    return Engine::enum_from_name<TimerType>(text);
}

std::shared_ptr<Timer> load_by_type(TimerType type, const std::string& id) {
    switch (type) {
        case TimerType::Stopwatch: return TimerStopwatch::load(id);
        case TimerType::Date: return TimerDate::load(id);
        case TimerType::Network: return TimerNetwork::load(id);
        case TimerType::Daily: return TimerDaily::load(id);
    }
    report(fmt::format("Timer {}, type {} not found!", id, type));
    return nullptr;
}

}  // namespace

void TimerManager::init() {
    // The flag is set by the test itself, so a second call can't subscribe the listeners twice.
    if (std::exchange(s_inited, true)) return report("init called multiple times.");
    // Loading precedes the subscriptions, since a save made with the map still empty would
    // overwrite the stored list with an empty one.
    load_data();
    SessionManager::OnApplicationPauseEvent().subscribe(&on_application_paused_listener);
    SessionManager::OnApplicationQuitEvent().subscribe(&on_application_quit_listener);
}

std::shared_ptr<Timer> TimerManager::add_timer(TimerType type, ID timer_id, TimeSpan duration, TimeSpan alert_time,
                                               bool persistent, bool pausable, bool recurring, int hour_utc,
                                               int minute_utc, bool is_network_reliant) {
    // A daily timer is exempt from the duration test because it works from the hour and minute
    // instead.
    if (timer_id.empty() || (type != TimerType::Daily && duration <= TimeSpan::ZERO)) {
        report(timer_id.empty() ? "add_timer timer id missing." : "add_timer timer duration invalid.");
        return nullptr;
    }
    auto timer = get_timer(timer_id);
    // The other arguments are dropped here: the existing timer keeps its own duration and
    // settings, and may be of another type.
    if (timer) return timer;

    switch (type) {
        case TimerType::Stopwatch:
            timer = std::make_shared<TimerStopwatch>(timer_id, duration, alert_time, persistent, pausable, recurring);
            break;
        case TimerType::Date: timer = std::make_shared<TimerDate>(timer_id, duration, persistent); break;
        case TimerType::Network: timer = std::make_shared<TimerNetwork>(timer_id, duration); break;
        case TimerType::Daily:
            timer = std::make_shared<TimerDaily>(timer_id, hour_utc, minute_utc, is_network_reliant, recurring);
            break;
    }
    // Only the map is updated. The id enters the stored list at the next save_data, and until then
    // a restart would not bring the timer back.
    if (timer) s_timers[timer_id] = timer;
    return timer;
}

std::shared_ptr<TimerDate> TimerManager::add_date_timer(ID timer_id, DateTime target_date, bool persistent) {
    // A target that is not after now gives a duration of zero or less, which add_timer refuses.
    return std::dynamic_pointer_cast<TimerDate>(
        add_timer(TimerType::Date, timer_id, target_date - QVDateTime::UtcNow(), {}, persistent));
}

std::shared_ptr<TimerStopwatch> TimerManager::add_stopwatch_timer(ID timer_id, DateTime target, TimeSpan alert_time,
                                                                  bool persistent, bool pausable, bool recurring) {
    return add_stopwatch_timer(timer_id, target - QVDateTime::UtcNow(), alert_time, persistent, pausable, recurring);
}

std::shared_ptr<TimerStopwatch> TimerManager::add_stopwatch_timer(ID timer_id, TimeSpan duration, TimeSpan alert_time,
                                                                  bool persistent, bool pausable, bool recurring) {
    return std::dynamic_pointer_cast<TimerStopwatch>(
        add_timer(TimerType::Stopwatch, timer_id, duration, alert_time, persistent, pausable, recurring));
}

std::shared_ptr<TimerNetwork> TimerManager::add_network_timer(ID timer_id, TimeSpan duration) {
    return std::dynamic_pointer_cast<TimerNetwork>(add_timer(TimerType::Network, timer_id, duration));
}

std::shared_ptr<TimerDaily> TimerManager::add_daily_timer(ID timer_id, int hour_utc, int minute_utc,
                                                          bool is_network_reliant, bool recurring) {
    return std::dynamic_pointer_cast<TimerDaily>(
        add_timer(TimerType::Daily, timer_id, {}, {}, true, true, recurring, hour_utc, minute_utc, is_network_reliant));
}

TimeSpan TimerManager::get_time_remaining(ID timer_id) {
    const auto timer = get_timer(timer_id);
    return timer ? timer->TimeRemaining() : TimeSpan::ZERO;
}

TimeSpan TimerManager::get_original_duration(ID timer_id) {
    const auto timer = get_timer(timer_id);
    return timer ? timer->OriginalDuration() : TimeSpan::ZERO;
}

DateTime TimerManager::get_target_date(ID timer_id) {
    const auto timer = get_timer(timer_id);
    // Now agrees with the zero time remaining that an unknown id gets, so neither call tells it
    // from a timer that is just due.
    return timer ? timer->TargetDate() : QVDateTime::UtcNow();
}

void TimerManager::cancel_timer(ID timer_id) {
    const auto timer = get_timer(timer_id);
    if (!timer) return;
    timer->cancel();
    // Takes the key from the timer because timer_id is a reference, and a handler run by cancel
    // may have changed or freed the string behind it. The local pointer keeps the timer alive
    // until then.
    s_timers.erase(timer->TimerID());
}

void TimerManager::clear_timer(ID timer_id) {
    const auto timer = get_timer(timer_id);
    if (!timer) return;
    timer->clear();
    s_timers.erase(timer->TimerID());
}

void TimerManager::reset_timer(ID timer_id) {
    if (const auto timer = find_or_report(timer_id)) timer->reset();
}

void TimerManager::pause_timers(bool paused) {
    for (const auto& [id, timer] : s_timers) {
        // Only countdowns can stand still; date, network and daily timers are passed over because
        // they follow a clock.
        if (auto* countdown = dynamic_cast<TimerDuration*>(timer.get())) countdown->pause_timer(paused);
    }
}

void TimerManager::save_data() {
    std::vector<std::string> entries;
    for (const auto& [id, timer] : s_timers) {
        if (!timer->IsPersistent()) continue;
        timer->save();
        entries.push_back(fmt::format("{}{}{}", id, TYPE_SEPARATOR, static_cast<int>(timer->TimerType())));
    }
    // Rewrites the whole list, so timers that were cancelled, cleared or made non-persistent drop
    // out of it. With none left it stores an empty string, which load_data reads as nothing to
    // load.
    Engine::Preferences::set_string(ids_list_key(), Engine::join(entries, ENTRY_SEPARATOR));
}

void TimerManager::load_data() {
    const auto list = Engine::Preferences::get_string(ids_list_key());
    if (list.empty()) return;
    for (const auto& entry : Engine::split(list, ENTRY_SEPARATOR)) load_entry(entry);
}

void TimerManager::load_entry(std::string_view entry) {
    const auto parts = Engine::split(entry, TYPE_SEPARATOR);
    // A bad entry is reported and skipped, and the rest still load. An id with a tilde in it ends
    // here, since it splits into three parts.
    if (parts.size() != 2) return report("malformed data loaded");

    const std::string& id = parts[0];
    const auto type = parse_type(parts[1]);
    if (!type) return report("A timer has invalid data, timer_type invalid");
    if (id.empty()) return report("A timer has invalid data, timer_id missing");
    // Must come before the load: loading builds a second object on the same keys, and a daily or
    // network timer would also start listening.
    if (s_timers.contains(id)) return report(fmt::format("Timer {} being loaded twice", id));
    if (const auto timer = load_by_type(*type, id)) s_timers[id] = timer;
}

void TimerManager::force_load_timers() {
    if (Engine::Device::IsDebugBuild()) load_data();
}

void TimerManager::non_destructive_clear_timer_tracker() {
    // Leaves storage alone, so that force_load_timers can rebuild the timers from it. Without this
    // step, ids still in the map are reported as loaded twice and keep their present timer.
    if (Engine::Device::IsDebugBuild()) s_timers.clear();
}

std::shared_ptr<Timer> TimerManager::find_or_report(ID timer_id) {
    const auto timer = get_timer(timer_id);
    if (!timer) report(fmt::format("Timer {} not found", timer_id));
    return timer;
}

}  // namespace Ostrik

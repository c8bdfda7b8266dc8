/*
 * Keeps a count for each alert type and raises an event when one changes. The registered rules
 * supply the counts through set_active(), which holds a suppressed type at 0. All rules run
 * together on refresh() and whenever a screen shows; between those, a polling routine runs them
 * one at a time.
 */
#include "ui/hud/alerts/alert_manager.h"

#include "engine/core/text/format.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {
namespace {

constexpr double SUPPRESS_COOLDOWN_SECONDS = TimeHelper::SECONDS_IN_YEAR;

void on_screen_show_listener(const ScreenBase::Screen&) {
    AlertManager::update_alerts();
}

}  // namespace

// Each unsubscribe comes first so that a repeated setup leaves a single subscription. Counts and
// session suppressions start afresh, while the registered rules and the saved suppressions stay.
void AlertManager::setup() {
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    TimeManager::on_unpause_event.unsubscribe(&refresh);
    TimeManager::on_unpause_event.subscribe(&refresh);
    s_alerts.clear();
    s_is_suppressed_session.clear();
}

void AlertManager::refresh() {
    update_alerts();
    start_coroutine(poll_routine(), s_poll);
}

void AlertManager::update_alerts() {
    // Loops over a copy, so that a rule that registers a new list does not invalidate the loop.
    for (const auto& method : std::vector(s_update_methods)) {
        if (method) method();
    }
}

Engine::Routine AlertManager::poll_routine() {
    for (std::size_t turn = 0;; ++turn) {
        co_await Engine::Wait::seconds(POLL_RATE);
        // A pause ends the routine for good; the unpause event calls refresh(), which starts a new
        // one.
        if (TimeManager::IsPaused()) co_return;
        if (s_update_methods.empty()) continue;
        // Takes the rules in turn: with 8 of them and a wait of 0.25 seconds, each runs about
        // every 2 seconds.
        if (const auto method = s_update_methods[turn % s_update_methods.size()]) method();
    }
}

void AlertManager::set_active(AlertType alert_type, int num_active) {
    if (alert_type == AlertType::Invalid) return;
    if (num_active != 0 && is_suppressed(alert_type)) num_active = 0;
    // Going from 0 to 3 raises the event, and setting 3 again does not. A type not seen before
    // counts as 0.
    if (std::exchange(s_alerts[alert_type], num_active) != num_active)
        on_alert_active_event.raise(alert_type, num_active);
}

int AlertManager::get_num_active(AlertType alert_type) {
    return s_alerts[alert_type];
}

int AlertManager::get_num_active(Types alert_types) {
    int sum = 0;
    for (const AlertType type : alert_types) sum += get_num_active(type);
    return sum;
}

AlertType AlertManager::get_active(Types alert_types) {
    const auto found = std::ranges::find_if(alert_types, [](AlertType type) { return is_active(type); });
    return found == alert_types.end() ? AlertType::Invalid : *found;
}

void AlertManager::suppress(AlertType alert_type, SuppressionType suppression_type) {
    if (alert_type == AlertType::Invalid || suppression_type == SuppressionType::Invalid) return;
    set_is_suppressed(alert_type, suppression_type, true);
    set_active(alert_type, 0);
}

void AlertManager::suppress(Types alert_types, SuppressionType suppression_type) {
    for (const AlertType type : alert_types) suppress(type, suppression_type);
}

// Does not bring the count back; it stays at 0 until the type's rule sets it again. Suppressions
// of the other kinds remain in force.
void AlertManager::release(AlertType alert_type, SuppressionType suppression_type) {
    set_is_suppressed(alert_type, suppression_type, false);
}

void AlertManager::set_is_suppressed(AlertType alert_type, SuppressionType suppression_type, bool is_suppressed) {
    // A cooldown is stored as its end time, so releasing it writes 0, which has long passed. `All`
    // matches no branch and stores nothing.
    if (suppression_type == SuppressionType::Cooldown) {
        SaveSystem::set_double(Engine::format(SAVE_KEY_TIME_END_SUPPRESS, alert_type),
                               is_suppressed ? TimeManager::CurrentTime() + SUPPRESS_COOLDOWN_SECONDS : 0);
    } else if (suppression_type == SuppressionType::Forever) {
        SaveSystem::set_bool(Engine::format(SAVE_KEY_IS_ALERT_SUPPRESSED, alert_type), is_suppressed);
    } else if (suppression_type == SuppressionType::Session) {
        s_is_suppressed_session.erase(alert_type);
        if (is_suppressed) s_is_suppressed_session.insert(alert_type);
    }
}

bool AlertManager::is_suppressed(AlertType alert_type) {
    return s_is_suppressed_session.contains(alert_type) || is_on_cooldown(alert_type) ||
           SaveSystem::get_bool(Engine::format(SAVE_KEY_IS_ALERT_SUPPRESSED, alert_type));
}

double AlertManager::get_suppress_seconds_remaining(AlertType alert_type) {
    const double end = SaveSystem::get_double(Engine::format(SAVE_KEY_TIME_END_SUPPRESS, alert_type));
    // An end at 1000 leaves 60 seconds at time 940, and 0 rather than -200 at time 1200.
    return std::max(end - TimeManager::CurrentTime(), 0.0);
}

void AlertManager::toggle_banners(bool enable) {
    if (std::exchange(s_are_banners_enabled, enable) != enable) on_alert_banners_toggled_event.raise(enable);
}

}  // namespace Trel

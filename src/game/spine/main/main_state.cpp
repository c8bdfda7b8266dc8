/*
 * Keeps the session number, the player's settings and the save's version stamps in the save store,
 * reading them through SaveSystem at each call, so there is no second copy to go stale. A setter
 * for a setting writes the store before it raises its event, so a listener that asks the getter
 * sees the new value. The notifications setting also has to pass through the device between those
 * two steps. The default for show-profits follows from the first-run version, which therefore has
 * to be stored before setup_settings runs.
 */
#include "game/spine/main/main_state.h"

#include "engine/core/data/version.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/services/notifications/local_notification_base.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

constexpr std::string_view SAVE_KEY_SESSION = "Main::Session";
constexpr std::string_view SAVE_KEY_NOTIFICATIONS = "Main::Notifications";
constexpr std::string_view SAVE_KEY_SHOW_PROFITS = "Main::ShowProfits";
constexpr std::string_view SAVE_KEY_VIBRATION = "Main::Vibration";
constexpr std::string_view SAVE_KEY_FIRST_RUN_VERSION = "Main::FirstRunVersion";
constexpr std::string_view SAVE_KEY_VERSION = "Main::Version";
constexpr std::string_view SAVE_KEY_REVISION = "Main::Revision";

constexpr std::string_view SIMPLE_ECONOMY_VERSION = "1.28";

/// Every setting is on until the player says otherwise.
bool is_setting_on(std::string_view key) {
    // A missing key reads as true, so this answer cannot tell an untouched setting from one
    // switched on; setup_settings asks has_key for that.
    return SaveSystem::get_bool(key, true);
}

void change_setting(std::string_view key, bool is_on, const Engine::Event<bool>& on_changed) {
    // Listeners hear of real changes only. On a fresh save, switching a setting on returns here
    // and writes no key, since a missing key already counts as on; switching it off writes false
    // and raises the event.
    if (is_setting_on(key) == is_on) return;
    SaveSystem::set_bool(key, is_on);
    on_changed.raise(is_on);
}

}  // namespace

int MainState::Session() {
    return SaveSystem::get_int(SAVE_KEY_SESSION);
}

void MainState::set_session(int session) {
    SaveSystem::set_int(SAVE_KEY_SESSION, session);
    // The time is taken anew with each change of session, so it marks the start of the current
    // session and not of the first.
    s_time_session_set = Engine::Clock::RealSeconds();
}

bool MainState::NotificationsOn() {
    return is_setting_on(SAVE_KEY_NOTIFICATIONS);
}

bool MainState::ShowProfitsOn() {
    return is_setting_on(SAVE_KEY_SHOW_PROFITS);
}

bool MainState::VibrationOn() {
    return is_setting_on(SAVE_KEY_VIBRATION);
}

void MainState::set_notifications_on(bool is_on) {
    // This setter does not use change_setting, because the device call has to stand between the
    // write and the event.
    if (is_setting_on(SAVE_KEY_NOTIFICATIONS) == is_on) return;
    SaveSystem::set_bool(SAVE_KEY_NOTIFICATIONS, is_on);
    try {
        Ostrik::LocalNotificationsSettings::set_notifications_enabled(is_on);
    } catch (...) {
        // The choice is kept; listeners hear of it once the device takes it.
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
        return;
    }
    on_main_notifications_changed_event.raise(is_on);
}

void MainState::set_show_profits_on(bool is_on) {
    change_setting(SAVE_KEY_SHOW_PROFITS, is_on, on_main_show_profits_changed_event);
}

void MainState::set_vibration_on(bool is_on) {
    change_setting(SAVE_KEY_VIBRATION, is_on, on_main_vibration_changed_event);
}

void MainState::vibrate() {
    if (VibrationOn()) Engine::Device::vibrate();
}

std::string MainState::SaveSystemDataAppFirstRunVersion() {
    return SaveSystem::get_string(SAVE_KEY_FIRST_RUN_VERSION);
}

float MainState::SaveSystemDataAppVersion() {
    return SaveSystem::get_float(SAVE_KEY_VERSION);
}

int MainState::SaveSystemDataAppRevision() {
    return SaveSystem::get_int(SAVE_KEY_REVISION);
}

void MainState::set_save_system_data_app_first_run_version(std::string_view version) {
    SaveSystem::set_string(SAVE_KEY_FIRST_RUN_VERSION, version);
}

void MainState::set_save_system_data_app_version(float version) {
    SaveSystem::set_float(SAVE_KEY_VERSION, version);
}

void MainState::set_save_system_data_app_revision(int revision) {
    SaveSystem::set_int(SAVE_KEY_REVISION, revision);
}

bool MainState::HasSimpleEconomy() {
    const auto first_run = Engine::Version::parse(SaveSystemDataAppFirstRunVersion());
    // A first-run version that cannot be parsed counts as an old economy. The bound is inclusive:
    // a player who began with 1.28 has the simple economy.
    return first_run && first_run >= Engine::Version::parse(SIMPLE_ECONOMY_VERSION);
}

void MainState::setup_settings() {
    const bool is_chosen = SaveSystem::has_key(SAVE_KEY_SHOW_PROFITS, SaveKeyType::Bool);
    // A stored choice is kept only if the save also knows its first-run version; without one, the
    // default replaces it. When the default is on and no key exists, nothing is written, and a
    // later call works out the same default again.
    if (!is_chosen || SaveSystemDataAppFirstRunVersion().empty()) set_show_profits_on(HasSimpleEconomy());
}

}  // namespace Trel

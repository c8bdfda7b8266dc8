/*
 * Keeps the game's clock, its daily reset, play time and pause state. set_time fixes a starting
 * point from the device's clock and the saved logout, and update_times adds the ticks passed since
 * then to get the current times. setup must run before the first update, and it needs the saved
 * values to be readable. Going to the background pauses the game, and coming back fixes a new
 * starting point before the pause ends.
 */
#include "game/spine/time/time_manager.h"

#include "engine/async/frame_time.h"
#include "engine/core/time/clock.h"
#include "framework/services/session/session_manager.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_helper.h"

namespace Trel {

using Engine::DateTime;
using Engine::TimeSpan;
using Ostrik::SessionManager;

// Applied to the game's date, which runs in UTC.
constexpr int DAILY_RESET_HOUR = 4;

// Zero point of the times kept in seconds. The saved install time counts from it, so a change
// would shift the install date of existing players.
const DateTime TimeManager::BASE_DATE(2019, 1, 1);

void TimeManager::setup() {
    add_listeners();
    // Older saves kept it as a float.
    s_seconds_in_game =
        SaveSystem::get_double(SAVE_KEY_PLAY_TIME_SECONDS, SaveSystem::get_float(SAVE_KEY_PLAY_TIME_SECONDS));
    // Play time is loaded before this, as update_times inside it already adds to the counters. For
    // the same reason the session is reset afterwards.
    set_time();
    reset_session_time();
}

void TimeManager::update() {
    update_times();
    // A requested unpause is carried out here, after the times are up to date for its listeners.
    if (s_is_unpause_requested) unpause_game(true);
}

void TimeManager::save() {
    SaveSystem::set_double(SAVE_KEY_PLAY_TIME_SECONDS, s_seconds_in_game);
    // The game's own date, even when the device's clock lies behind it: a logout taken back to the device's time would
    // let the next login live through, and pay for, the time between the two once more.
    SaveSystem::set_date(SAVE_KEY_LOG_OUT, s_date);
}

void TimeManager::set_time() {
    s_login_date_device = UtcNow();
    // The later of the two wins: with a logout saved at 12:00 and a device at 11:00, the game goes
    // on from 12:00.
    s_login_date = std::max(SaveSystem::get_date(SAVE_KEY_LOG_OUT, s_login_date_device), s_login_date_device);
    // This mark only rises. If the device's clock is put back by an hour, the elapsed time stays
    // at 0 until it has caught up.
    s_ticks = std::max(s_ticks, s_login_date_device.Ticks());
    s_login_ticks_device = (s_login_date_device - BASE_DATE).Ticks();
    s_login_ticks = std::max(s_login_ticks, (s_login_date - BASE_DATE).Ticks());
    // Written once, on the first start; later logins keep it.
    if (!SaveSystem::has_key(SAVE_KEY_INSTALL_TIME, SaveKeyType::Double)) {
        SaveSystem::set_double(SAVE_KEY_INSTALL_TIME, s_login_ticks * SECONDS_PER_TICK);
    }
    update_times();
}

void TimeManager::update_times() {
    const auto elapsed = TimeSpan::from_ticks(std::max<std::int64_t>(0, UtcNow().Ticks() - s_ticks));
    s_date = s_login_date.add_clamped(elapsed);
    s_date_device = s_login_date_device.add_clamped(elapsed);
    // The sum is made in whole ticks and turned into seconds last, which avoids adding up rounding
    // errors.
    s_current_time = (elapsed.Ticks() + s_login_ticks) * SECONDS_PER_TICK;
    s_current_time_device = (elapsed.Ticks() + s_login_ticks_device) * SECONDS_PER_TICK;
    update_midnight();
    // Real frame time, unaffected by the game's time scale.
    s_seconds_current_session += Engine::FrameTime::UnscaledDelta();
    s_seconds_in_game += Engine::FrameTime::UnscaledDelta();
}

void TimeManager::update_midnight() {
    constexpr double DAY = TimeHelper::SECONDS_IN_DAY;
    // A new target is needed at the start, once the old one has passed, or when a clock change
    // leaves it a day or more away.
    if (s_midnight != 0 && SecondsUntilMidnight() >= 0 && SecondsUntilMidnight() < DAY) return;

    const double time_of_day = s_date.TimeOfDay().TotalSeconds();
    const double until_reset = DAILY_RESET_HOUR * TimeHelper::SECONDS_IN_HOUR - time_of_day;
    // At 01:00 the reset is 3 hours away. At 05:00 the difference is -1 hour, and the added day
    // makes it 23.
    s_midnight = s_current_time + (until_reset < 0 ? until_reset + DAY : until_reset);

    const double local_time_of_day = time_of_day + Engine::Clock::Now().UtcOffset().TotalSeconds();
    // The extra day keeps the remainder positive west of UTC: 02:00 at an offset of -5 hours is
    // -3, which becomes 21, so local midnight is 3 hours away.
    s_midnight_local = s_current_time + DAY - std::fmod(local_time_of_day + DAY, DAY);
    on_midnight_updated_event.raise();
}

DateTime TimeManager::UtcNow() {
    return Engine::Clock::UtcNow();
}

double TimeManager::InstallTime() {
    return SaveSystem::get_double(SAVE_KEY_INSTALL_TIME);
}

DateTime TimeManager::InstallDate() {
    return BASE_DATE.add_clamped(TimeSpan::from_seconds(InstallTime()));
}

DateTime TimeManager::get_date(double time) {
    // `time` counts seconds from BASE_DATE. Later times are added to the game's date, those before
    // the install give the install date, and the ones between are counted back in whole seconds.
    if (time > s_current_time) return s_date.add_clamped(TimeSpan::from_seconds(time - s_current_time));
    if (time < InstallTime()) return InstallDate();
    return s_date.add_clamped(-TimeSpan::from_seconds(MathHelperTrel::to_int(s_current_time - time)));
}

void TimeManager::pause_game() {
    // A pause made by the game takes over one made by the background, so coming back does not end
    // it.
    s_is_paused_by_background = false;
    if (!std::exchange(s_is_paused, true)) on_pause_event.raise();
}

void TimeManager::unpause_game(bool unpause_immediately) {
    // An unpause that is not immediate just leaves a request for the next update, and none if the
    // game is not paused. An immediate one also clears a waiting request.
    s_is_unpause_requested = s_is_paused && !unpause_immediately;
    if (unpause_immediately && std::exchange(s_is_paused, false)) on_unpause_event.raise();
}

void TimeManager::add_listeners() {
    // Removing first keeps a repeated setup from subscribing the listeners twice.
    remove_listeners();
    SessionManager::OnApplicationPauseEvent().subscribe(&on_application_pause_listener);
    SessionManager::OnApplicationResumeEvent().subscribe(&on_application_resume_listener);
}

void TimeManager::remove_listeners() {
    SessionManager::OnApplicationPauseEvent().unsubscribe(&on_application_pause_listener);
    SessionManager::OnApplicationResumeEvent().unsubscribe(&on_application_resume_listener);
}

void TimeManager::on_application_pause_listener(bool) {
    if (s_is_paused) return;
    pause_game();
    // Set after the call, because pause_game clears the flag.
    s_is_paused_by_background = true;
}

void TimeManager::on_application_resume_listener(bool) {
    // The clock is brought up to date before the unpause, so what follows does not work with times
    // from before the break.
    set_time();
    // A pause that the game made itself, during its set-up say, is the game's to end.
    if (std::exchange(s_is_paused_by_background, false)) unpause_game();
}

}  // namespace Trel

/*
 * Tracks what the cloud holds and moves saves both ways between it and the device. A fetch asks
 * for the header first, then the latest save, whose text parse_data() decodes and
 * try_parse_game_data() measures; the results decide whether automatic posting is allowed. post()
 * sends the device's bytes and takes the device's own progress as the cloud's, while load() writes
 * the fetched save, or else the last posted bytes, into the save store. setup() must run before
 * either, because replies arrive through the events it subscribes to.
 */
#include "game/spine/cloud/cloud_save_handler.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/timers/timer_manager.h"
#include "framework/foundation/timers/timer_stopwatch.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/app/app_info.h"
#include "framework/services/social/social_adapter_base.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::DebugManager;
using Ostrik::QVCloudSaveManager;

// The Unix epoch, to which a save's timestamp is added in seconds: 86400 gives 2 January 1970. It
// also stands for an unknown date.
const Engine::DateTime CloudSaveHandler::DEFAULT_DATE =
    Engine::DateTime(1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);

namespace {

CloudSaveHandler::Outcome refused(std::string_view key) {
    return {false, Engine::Localization::Get(key)};
}

// Returns a copy of the value, or nothing if the key is missing, so a missing entry can be told
// from a stored zero.
template <class T>
std::optional<T> value_in(const SaveMap<T>& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    return found == map.end() ? std::nullopt : std::optional<T>(found->second);
}

}  // namespace

void CloudSaveHandler::setup() {
    QVCloudSaveManager::initialize();
    QVCloudSaveManager::OnSaveStatePostSuccessEvent.subscribe(this, &CloudSaveHandler::on_post_finished_listener);
    QVCloudSaveManager::OnSaveStatePostFailedEvent.subscribe(this, &CloudSaveHandler::on_post_failed_listener);
    QVCloudSaveManager::OnHeaderInfoLoadSuccessEvent.subscribe(this, &CloudSaveHandler::on_header_success_listener);
    QVCloudSaveManager::OnHeaderInfoLoadFailedEvent.subscribe(this, &CloudSaveHandler::on_header_failed_listener);
    QVCloudSaveManager::OnSaveStateLoadSuccessEvent.subscribe(this,
                                                              &CloudSaveHandler::on_save_state_load_success_listener);
    QVCloudSaveManager::OnSaveStateLoadFailedEvent.subscribe(this,
                                                             &CloudSaveHandler::on_save_state_load_failed_listener);
    Ostrik::AccountsManager::on_login_complete_event.subscribe(this, [this](const auto&) {
        if (Ostrik::AccountsManager::Instance().IsLoggedIn()) fetch_new_cloud_data();
    });
    m_forced_post_timer = Ostrik::TimerManager::add_stopwatch_timer(std::string(FORCED_SAVE_TIMER_IDENTIFIER),
                                                                    Engine::TimeSpan::from_seconds(AUTO_POST_HEARTBEAT),
                                                                    {}, false, true, false);
    // Covers a login that was completed before the subscription above and so raises no event here.
    if (Ostrik::AccountsManager::Instance().IsLoggedIn()) fetch_new_cloud_data();
}

std::string CloudSaveHandler::SessionToken() const {
    return Ostrik::AccountsManager::Instance().QVSessionToken();
}

bool CloudSaveHandler::IsAppVersionCurrent() const {
    // Zero or less means that no cloud version is known, which blocks nothing. A cloud version of
    // 2.5 blocks an app of 2.4; equal versions pass.
    return m_cloud_data_version <= 0 || m_cloud_data_version <= Ostrik::AppInfo::Version();
}

bool CloudSaveHandler::IsAutoPostActive() const {
    // All conditions must hold together: no post under way, a cloud state that has been seen, no
    // greater progress there, and a heartbeat that has run out. Without a timer there is no
    // automatic post.
    return !IsPostPending() && m_is_auto_post_safe && !IsCloudDataProgressionGreater() && m_forced_post_timer &&
           m_forced_post_timer->TimeRemaining() <= Engine::TimeSpan::ZERO;
}

int CloudSaveHandler::HeartbeatTimeRemaining() const {
    if (!m_forced_post_timer) return AUTO_POST_HEARTBEAT;
    // Rounded down, so 12.7 seconds left reads as 12.
    return static_cast<int>(std::floor(m_forced_post_timer->TimeRemaining().TotalSeconds()));
}

bool CloudSaveHandler::IsLoggedIn() {
    if (Engine::Device::IsEditor()) return true;
    const auto adapter = PlatformSignIn();
    return adapter && adapter->IsLoggedIn();
}

Engine::Ref<Ostrik::SocialAdapterBase> CloudSaveHandler::PlatformSignIn() {
    return Ostrik::SocialAdapterConfig::get_social_adapter(Engine::Device::IsIOS() ? "GameCenter" : "GooglePlayGames");
}

void CloudSaveHandler::fetch_new_cloud_data() {
    // Needs a session token, and lets only one header request run at a time.
    if (!CanFetchData() || m_is_requesting_header) return;
    m_is_requesting_header = true;
    QVCloudSaveManager::load_header();
}

void CloudSaveHandler::on_header_success_listener() {
    // Ignores a header that this handler did not ask for.
    if (!m_is_requesting_header) return;
    const int count = static_cast<int>(QVCloudSaveManager::get_available_save_states(SAVE_TYPE).size());
    // No saves means there is nothing to overwrite, so posting is allowed at once. Otherwise the
    // decision waits for the latest save to load.
    m_is_header_usable = count > 0;
    if (count == 0)
        m_is_auto_post_safe = true;
    else
        QVCloudSaveManager::load_latest_save_state(std::string(SAVE_TYPE));
    // Cleared before the event is raised, so a listener can start a new fetch.
    m_is_requesting_header = false;
    on_header_load_finished_event.raise(count);
}

void CloudSaveHandler::on_header_failed_listener(QVCloudSaveManager::ErrorCode) {
    if (!m_is_requesting_header) return;
    m_is_requesting_header = false;
    m_is_auto_post_safe = false;
    on_header_load_finished_event.raise(0);
}

void CloudSaveHandler::on_save_state_load_success_listener(std::shared_ptr<const Ostrik::CloudSaveInfo> info,
                                                           std::string text) {
    // Missing info is let through; only a known, different save type is refused.
    if (info && info->SaveType != SAVE_TYPE) {
        DebugManager::log_error(
            LOG_SYSTEM, "on_save_state_load_success_listener: cannot load state, invalid save type: " + info->SaveType);
        return fail_load();
    }
    // Must come before parsing, because try_parse_game_data() withdraws the permission when the
    // save is from a newer app.
    m_is_auto_post_safe = true;
    if (parse_data(text)) {
        m_cloud_data_save_date = DEFAULT_DATE.add_seconds(static_cast<double>(info ? info->Timestamp : 0));
        on_cloud_data_available_event.raise();
        return;
    }
    // A failed parse may have filled some of the fields, so they are wiped before the failure is
    // announced.
    clear_cloud_data();
    DebugManager::log_error(
        LOG_SYSTEM, "on_save_state_load_success_listener: cannot load state, data parse failed for data: " + text);
    fail_load();
}

void CloudSaveHandler::on_save_state_load_failed_listener(QVCloudSaveManager::ErrorCode) {
    fail_load();
}

void CloudSaveHandler::fail_load() {
    m_is_auto_post_safe = false;
    on_cloud_data_load_failed_event.raise();
}

bool CloudSaveHandler::parse_data(std::string_view text) {
    clear_cloud_data();
    auto bytes = Engine::from_base64(text);
    if (!bytes) {
        DebugManager::log_error(LOG_SYSTEM, "parse_data: exception converting data: the text is not Base64");
        return false;
    }
    if (bytes->empty()) return false;
    auto data = SaveStateExporter::load_from_data(*bytes);
    if (!data) {
        DebugManager::log_error(LOG_SYSTEM, "parse_data: Loading from buffer failed.");
        return false;
    }
    m_cloud_data = std::move(*data);
    // try_parse_game_data() reads m_cloud_data, so the save has to be stored before it is judged.
    // m_has_cloud_data is set only after it passes.
    if (!try_parse_game_data()) return false;
    m_has_cloud_data = true;
    return true;
}

bool CloudSaveHandler::try_parse_game_data() {
    const auto seconds =
        m_cloud_data ? value_in(m_cloud_data->double_map, TimeManager::SAVE_KEY_PLAY_TIME_SECONDS) : std::nullopt;
    if (!seconds) {
        DebugManager::log_error(LOG_SYSTEM, "Could not get Play Time, missing data!");
        return false;
    }
    m_cloud_data_seconds_in_game = *seconds;
    const auto version = value_in(m_cloud_data->float_map, "Main::Version");
    if (!version) {
        DebugManager::log_error(LOG_SYSTEM, "Could not get App Version, missing data!");
        return false;
    }
    m_cloud_data_version = *version;
    if (*version > Ostrik::AppInfo::Version()) {
        m_is_auto_post_safe = false;
        // Clearing the data must not forget it: a post of this app would replace a newer one.
        m_newer_cloud_version = *version;
        return false;
    }
    m_newer_cloud_version = 0;
    return true;
}

bool CloudSaveHandler::IsCloudDataProgressionGreater() const {
    // The cloud must lead by more than 60 seconds: 5000 against 4950 does not count, 5000 against
    // 4900 does. An exact lead of 60 does not count either.
    return m_cloud_data_seconds_in_game - TimeManager::SecondsInGame() > SECONDS_IN_GAME_MIN_DELTA;
}

void CloudSaveHandler::clear_cloud_data() {
    m_cloud_data_version = m_newer_cloud_version;
    m_cloud_data.reset();
    m_has_cloud_data = false;
    m_cloud_data_save_date = DEFAULT_DATE;
    m_cloud_data_seconds_in_game = 0;
}

// Describes the device's present state as the cloud's. It does not fill m_cloud_data, so
// HasCloudData() can be true while HasLoadedCloudData() is false.
void CloudSaveHandler::set_cloud_data() {
    m_cloud_data_version = Ostrik::AppInfo::Version();
    m_cloud_data_save_date = TimeManager::DateDevice();
    m_has_cloud_data = true;
    m_cloud_data_seconds_in_game = TimeManager::SecondsInGame();
}

CloudSaveHandler::Outcome CloudSaveHandler::post(const std::optional<Engine::Bytes>& save_bytes, bool force) {
    // No message comes with this refusal, which tells an idle automatic post from a real error.
    if (!force && !IsAutoPostActive()) return {false, std::nullopt};
    // A forced post replaces one still pending, and any refusal below leaves nothing pending.
    m_pending_token.clear();
    if (!save_bytes || save_bytes->empty()) return refused("DESCRIPTION_CLOUD_SAVE_ERROR_NO_DEVICE_DATA");
    if (!IsAppVersionCurrent()) return refused("DESCRIPTION_CLOUD_SAVE_ERROR_OLDER_VERSION");
    const std::string token = SessionToken();
    if (token.empty()) return refused("DESCRIPTION_CLOUD_SAVE_ERROR_SESSION_EXPIRED");
    const std::string payload = Engine::to_base64(*save_bytes);
    if (payload.empty()) return refused("DESCRIPTION_CLOUD_SAVE_ERROR_INVALID_PAYLOAD");

    // Reached only after all refusals, so a refused post leaves the known cloud state alone.
    // Dropping the parsed save also makes load() fall back to the bytes kept next.
    clear_cloud_data();
    set_cloud_data();
    m_last_post_data = save_bytes;
    // Marks the post as pending until the finished or failed event clears it, so it is set before
    // the post is sent.
    m_pending_token = token;
    // Forced posts restart the heartbeat too, so an automatic one does not follow right behind.
    if (m_forced_post_timer) m_forced_post_timer->reset();
    QVCloudSaveManager::post_state(std::string(SAVE_TYPE), payload);
    return {true, std::nullopt};
}

void CloudSaveHandler::on_post_finished_listener() {
    m_pending_token.clear();
}

void CloudSaveHandler::on_post_failed_listener(QVCloudSaveManager::ErrorCode) {
    m_pending_token.clear();
}

CloudSaveHandler::Outcome CloudSaveHandler::load() {
    if (IsPostPending()) return refused("DESCRIPTION_CLOUD_LOAD_ERROR_POST_PENDING");
    if (!m_cloud_data && !m_last_post_data) return refused("DESCRIPTION_CLOUD_LOAD_ERROR_NO_CLOUD_DATA");

    on_load_begin_event.raise();
    // A fetched save takes precedence over posted bytes; it is copied, so m_cloud_data remains
    // after the load.
    std::optional<SaveData> data = m_cloud_data;
    if (!data) {
        Engine::Bytes bytes = *m_last_post_data;
        data = SaveStateExporter::load_from_data(bytes);
        if (!data) DebugManager::log_error(LOG_SYSTEM, "load: Loading from buffer failed.");
    }
    // The device's save stays until the cloud's has been written in its place.
    if (!data || !SaveSystem::restore(*data)) {
        DebugManager::log_error(LOG_SYSTEM, "load: save_game_state returned null");
        return refused("DESCRIPTION_CLOUD_LOAD_ERROR_SAVE_FAILED");
    }
    // Posted bytes serve one successful load and are then dropped; after a failure they are kept
    // for another try.
    if (!m_cloud_data) m_last_post_data.reset();
    TimeManager::set_time();
    on_load_complete_event.raise();
    return {true, std::nullopt};
}

}  // namespace Trel

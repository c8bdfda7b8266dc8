#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/data/bytes.h"
#include "engine/core/event.h"
#include "engine/core/lifeline.h"
#include "engine/core/ref.h"
#include "engine/core/time/date_time.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "game/spine/saving/save_data.h"

namespace Ostrik {
class SocialAdapterBase;
class TimerStopwatch;
}  // namespace Ostrik

namespace Trel {

/// The game's rules for its one cloud save: what the cloud holds, when the device's save may replace it by itself,
/// whose progress is further, and loading it into the save store. Main thread only.
class CloudSaveHandler : public Engine::Tracked {
public:
    using Outcome = std::pair<bool, std::optional<std::string>>;

    static const Engine::DateTime DEFAULT_DATE;
    static constexpr std::string_view SAVE_TYPE = "CloudSaveVorskZuvo";
    static constexpr int AUTO_POST_HEARTBEAT = 300;
    static constexpr std::string_view FORCED_SAVE_TIMER_IDENTIFIER = "CloudSaveHander.ForcePostTime";
    static constexpr int SECONDS_IN_GAME_MIN_DELTA = 60;

    static inline Engine::Event<> on_cloud_data_available_event;
    static inline Engine::Event<> on_cloud_data_load_failed_event;
    static inline Engine::Event<int> on_header_load_finished_event;
    static inline Engine::Event<> on_load_begin_event;
    static inline Engine::Event<> on_load_complete_event;

    virtual ~CloudSaveHandler() = default;

    virtual bool IsCloudDataProgressionGreater() const;
    virtual void clear_cloud_data();
    virtual void set_cloud_data();
    virtual void setup();
    virtual bool try_parse_game_data();

    /// Whether the post started, or the localized reason it did not. Unforced, it only acts while auto-posting is on.
    Outcome post(const std::optional<Engine::Bytes>& save_bytes, bool force);
    /// Replaces the device's save with the cloud's, or with the bytes last posted in this run.
    Outcome load();
    void fetch_new_cloud_data();
    bool parse_data(std::string_view text);

    bool IsAppVersionCurrent() const;
    bool HasLoadedCloudData() const { return m_cloud_data.has_value(); }
    std::string SessionToken() const;
    bool CanFetchData() const { return !SessionToken().empty(); }
    bool IsPostPending() const { return !m_pending_token.empty(); }
    bool IsAutoPostActive() const;
    int HeartbeatTimeRemaining() const;
    /// Whether the player is signed in to the phone's game service, which the cloud popups need.
    static bool IsLoggedIn();
    /// The platform's sign-in that the cloud popups ask for, or null.
    static Engine::Ref<Ostrik::SocialAdapterBase> PlatformSignIn();

    Engine::DateTime CloudDataSaveDate() const { return m_cloud_data_save_date; }
    double CloudDataSecondsInGame() const { return m_cloud_data_seconds_in_game; }
    float CloudDataVersion() const { return m_cloud_data_version; }
    bool HasCloudData() const { return m_has_cloud_data; }
    bool IsAutoPostSafe() const { return m_is_auto_post_safe; }
    bool IsHeaderUsable() const { return m_is_header_usable; }
    bool IsRequestingHeader() const { return m_is_requesting_header; }
    const std::optional<SaveData>& CloudData() const { return m_cloud_data; }

    void set_cloud_data_save_date(Engine::DateTime date) { m_cloud_data_save_date = date; }
    void set_cloud_data_seconds_in_game(double seconds) { m_cloud_data_seconds_in_game = seconds; }
    void set_cloud_data_version(float version) { m_cloud_data_version = version; }
    void set_is_auto_post_safe(bool safe) { m_is_auto_post_safe = safe; }

protected:
    static constexpr std::string_view LOG_SYSTEM = "CloudSaveHandler";

private:
    void on_post_finished_listener();
    void on_post_failed_listener(Ostrik::QVCloudSaveManager::ErrorCode);
    void on_header_success_listener();
    void on_header_failed_listener(Ostrik::QVCloudSaveManager::ErrorCode);
    void on_save_state_load_success_listener(std::shared_ptr<const Ostrik::CloudSaveInfo> info, std::string text);
    void on_save_state_load_failed_listener(Ostrik::QVCloudSaveManager::ErrorCode);
    void fail_load();

    /// The four maps of the parsed cloud save; absent until one is parsed and after any clear.
    std::optional<SaveData> m_cloud_data;
    std::shared_ptr<Ostrik::TimerStopwatch> m_forced_post_timer;
    std::optional<Engine::Bytes> m_last_post_data;
    std::string m_pending_token;
    Engine::DateTime m_cloud_data_save_date = DEFAULT_DATE;
    double m_cloud_data_seconds_in_game = 0;
    float m_cloud_data_version = 0;
    /// A cloud save of a newer app: kept through clears so that no post of this app replaces it.
    float m_newer_cloud_version = 0;
    bool m_has_cloud_data = false;
    bool m_is_auto_post_safe = false;
    bool m_is_header_usable = false;
    bool m_is_requesting_header = false;
};

/// Adds the player's rank to the comparison, and posts after the moments that matter.
class CloudSaveHandlerTrel : public CloudSaveHandler {
public:
    static CloudSaveHandlerTrel& Instance();

    bool IsCloudDataProgressionGreater() const override;
    void clear_cloud_data() override;
    void set_cloud_data() override;
    void setup() override;
    bool try_parse_game_data() override;

    int CloudDataPlayerRank() const { return m_cloud_data_player_rank; }
    int CloudDataPlayerRankProgression() const { return m_cloud_data_player_rank_progression; }

private:
    void on_significant_game_event();

    int m_cloud_data_player_rank = 0;
    int m_cloud_data_player_rank_progression = 0;
};

}  // namespace Trel

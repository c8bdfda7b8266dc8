#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Ostrik {

/// Tells the program of pause, resume and quit, and counts the sessions and seconds played.
class SessionManager : public Engine::Component {
public:
    static constexpr std::string_view SESSION_OBJECT_NAME = "SessionManager";
    static constexpr std::string_view SESSION_NUMBER_SAVE_KEY = "Sessions:num_played";
    static constexpr std::string_view TOTAL_ELAPSED_GAME_TIME_SAVE_KEY = "SessionManager.GameTime.Elapsed";
    static constexpr std::string_view TIME_OF_FIRST_RUN_SAVE_KEY = "SessionManager.GameTime.TimeOfFirstRun";

    static void initialize();
    static SessionManager& Instance();

    /// Carries whether the coming resume will start a new session.
    static Engine::Event<bool>& OnApplicationPauseEvent() { return Instance().on_application_pause_event; }
    /// Carries whether it has started one.
    static Engine::Event<bool>& OnApplicationResumeEvent() { return Instance().on_application_resume_event; }
    static Engine::Event<>& OnApplicationQuitEvent() { return Instance().on_application_quit_event; }

    /// These two log an error and give -1 before `initialize`.
    static float TotalSecondsInGame();
    static int get_num_sessions_played();

    static bool IsApplicationQuittingNow() { return s_is_application_quitting_now; }
    /// Seconds since the Unix epoch; known from the first frame on.
    static std::optional<double> TimeOfFirstRun() { return s_time_of_first_run; }

    /// Holds for the next resume only.
    static void set_start_new_session_on_resume(bool new_session_on_resume) {
        s_start_new_session_on_next_resume = new_session_on_resume;
    }

    // These act only in debug builds.
    static void simulate_application_quit();
    static void simulate_application_pause();
    static void simulate_application_resume();

protected:
    void on_start() override;
    void on_update() override;
    void on_application_pause(bool is_paused) override;
    void on_application_quit() override;

private:
    static void increment_session_played();
    static void load();
    static void save();
    static bool application_wants_to_quit_listener();

    static inline Engine::Ref<SessionManager> s_instance;
    static inline bool s_initialized = false;
    static inline bool s_is_elasped_time_loaded = false;
    static inline bool s_start_new_session_on_next_resume = true;
    static inline bool s_is_application_quitting_now = false;
    /// Stored as a float, but a frame would be lost in a float's rounding after a few days.
    static inline double s_total_seconds_in_game = 0;
    static inline std::optional<double> s_time_of_first_run;

    Engine::Event<bool> on_application_pause_event;
    Engine::Event<bool> on_application_resume_event;
    Engine::Event<> on_application_quit_event;
    int m_num_sessions = 0;
};

}  // namespace Ostrik

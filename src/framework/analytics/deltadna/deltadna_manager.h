#pragma once

#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/analytics/analytics_plugins.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

enum class UserIDType;

/// Starts the DeltaDNA SDK, restarts it for a new player id, and relays the game parameters that it answers.
class DeltaDNAManager : public Singleton<DeltaDNAManager> {
public:
    static constexpr std::string_view RESET_USER_COROUTINE_NAME = "DeltaDNAManager_reset_user_coroutine";

    const Engine::Wait WAIT_FOR_UPLOADING_TIME = Engine::Wait::seconds(0.1f);

    Engine::Event<Engine::ValueMap> on_game_parameters_received_event;

    DeltaDNAManager();

    void initialize();
    void set_user_id(const std::string& new_id);
    bool UserResetPending() const { return m_pending_user_id_change.has_value(); }
    bool IsInitialized() const { return m_is_initialized; }
    /// The id that the SDK runs with, or is being restarted with.
    const std::string& CurrentUserID() const { return m_current_user_id; }
    const DeltaDNASdkConfiguration& SdkConfiguration() const { return m_sdk_configuration; }

    /// The SDK's start-up outcomes, which the configuration's set-up waits for.
    static Engine::Event<bool>& OnSessionConfiguredEvent() {
        return DeltaDNASdk::instance().on_session_configured_event;
    }
    static Engine::Event<>& OnSessionConfigurationFailedEvent() {
        return DeltaDNASdk::instance().on_session_configuration_failed_event;
    }

    static Engine::DateTime get_event_timestamp();
    void on_game_parameters_received(Engine::ValueMap parameters);

private:
    Engine::Routine reset_user_coroutine();
    void on_user_id_changed_listener(UserIDType type);

    std::optional<std::string> m_pending_user_id_change;
    DeltaDNASdkConfiguration m_sdk_configuration;
    Engine::Action<Engine::ValueMap> m_deltadna_game_parameters_handler;
    bool m_is_initialized = false;
    std::string m_current_user_id;
};

}  // namespace Ostrik

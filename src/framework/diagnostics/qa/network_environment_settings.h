#pragma once

#include <string_view>

#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {

/// Keeps the server environment that a tester has chosen in the QA companion's folder.
class NetworkEnvironmentSettings {
public:
    static constexpr std::string_view ENVIRONMENT_SETTINGS_ENABLED_KEY = "NetworkEnvironmentSettingsEnabled";
    static constexpr const char* ENVIRONMENT_OVERRIDE_KEY = "NetworkEnvironmentOverride";
    static constexpr const char* ENVIRONMENT_SETTINGS_FILE_NAME = "NetworkEnvironmentSettings.txt";

    static void initialize();
    static bool IsEnabled() { return s_is_enabled; }

    static void load_environment_settings();
    static void save_network_environment_settings();
    /// Quits, so that the next start talks to that environment from its first call. Only a development build does.
    static void set_new_server_environment(EnvironmentType environment);

private:
    static inline bool s_is_enabled = false;
};

}  // namespace Ostrik

#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(EnvironmentType, Invalid = -1, Development, Unstable, Staging, Production);

/// Which URL each server has in the current environment. Its tables load on first use; an unknown key is logged and
/// has the empty URL. In a table, "{http}" stands for the setting "server.url" and "{qv}" for the same address in
/// the studio schemes (qv for http, qvs for https).
class NetworkEnvironmentManager {
public:
    using URLsBySystem = std::map<std::string, std::string, std::less<>>;
    using URLsByEnvironment = std::map<EnvironmentType, std::string>;

    static constexpr std::string_view CONFIGURATIONS_FILE_DIRECTORY = "NetworkURLConfigurations";

    /// Raised before the URLs change.
    static inline Engine::Event<EnvironmentType> on_network_environment_change_pending_event;
    /// Every key answers with the setting "server.unit_test_url".
    static inline bool UnitTestURLActive = false;

    static void initialize();

    static EnvironmentType CurrentEnvironment();
    /// Before the tables have loaded, this only presets the environment.
    static void set_network_environment(EnvironmentType desired_network_environment);

    static std::string get_current_url(std::string_view system_identifier);
    static const URLsBySystem& get_current_urls();
    static URLsByEnvironment get_available_system_urls(std::string_view system_identifier);

private:
    static void load_urls();
    static void load_configuration(const std::string& file_name, std::string_view text);
    static void update_current_urls();
    static std::string expand(std::string_view url);

    static inline EnvironmentType s_current_environment_type = EnvironmentType::Invalid;
    static inline std::map<std::string, URLsByEnvironment, std::less<>> s_available_urls;
    static inline URLsBySystem s_current_urls;
    static inline bool s_has_initialized = false;
};

}  // namespace Ostrik

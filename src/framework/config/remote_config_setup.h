#pragma once

#include "engine/async/routine.h"
#include "framework/config/depot/content_depot.h"
#include "framework/config/remote_config_services.h"

namespace Ostrik {

/// Feeds the built-in, saved and published layers into the configuration at start-up, and keeps the split tests.
class RemoteConfigSetup : public Engine::Tracked {
public:
    static constexpr float NETWORK_TIMEOUT_SEC = 15;
    static constexpr int SPLIT_TEST_LAYER_ORDER = 40;
    static constexpr std::string_view METRICS_KEY_GAME_ABTESTS = "gameABTests";
    static constexpr std::string_view PARAM_KEY_TEST_NAME = "abTest";
    static constexpr std::string_view PARAM_KEY_SEG_NAME = "abSegment";

    /// The assets, the network services and analytics have all answered. Raised again after each reload, and may be
    /// raised from inside `init` or `reload_assets`.
    Engine::Event<> OnConfigLoaded;

    static RemoteConfigSetup& Instance();

    /// Before `init`.
    void set_services(std::shared_ptr<RemoteConfigServices> services) { m_services = std::move(services); }

    /// Once; `reload_assets` then starts the loading. Split tests resolve into the registry, by default the shared one.
    void init(ValueRegistry* registry = nullptr);
    void reload_assets() { m_content_depot.refresh(true); }
    void request_new_values_from_server() { reload_assets(); }

    /// A test's name and segment are kept across runs; any other parameters are values for this run.
    void set_split_test(const Engine::ValueMap& parameters);

private:
    void register_assets();
    std::string published_url() const;
    Engine::Routine wait_for_network_timeout();

    void on_config_loaded(const std::string& name, const std::string& type, const Engine::Bytes& buffer);
    void on_all_remote_config_loaded_listener();
    void on_network_services_loaded_listener();
    void on_ddna_configured_listener(bool cached_response);
    void on_ddna_configured_failed_listener();
    void on_network_timeout();

    void check_all_configs_loaded();
    void load_split_tests();
    void send_debug_metrics_event();

    bool m_is_initialized = false;
    ValueRegistry* m_registry = nullptr;
    bool m_network_services_loaded = false;
    bool m_remote_config_loaded = false;
    bool m_ddna_config_loaded = false;
    bool m_initial_configs_loaded = false;
    ContentDepot m_content_depot;
    std::shared_ptr<RemoteConfigServices> m_services = std::make_shared<RemoteConfigServices>();
};

}  // namespace Ostrik

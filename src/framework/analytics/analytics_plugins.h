#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/time/date_time.h"
#include "framework/services/device/phone_plugins.h"

// What the analytics, app-health and attribution SDKs offer the framework. Each class itself answers as an SDK that
// is missing would.
namespace Ostrik {

/// Where and as whom the analytics SDK sends.
struct DeltaDNASdkConfiguration {
    enum class Environment { Development, Live };

    Environment environment = Environment::Development;
    std::string dev_key;
    std::string live_key;
    std::string collect_url;
    std::string engage_url;
};

class DeltaDNASdk : public PhonePlugin<DeltaDNASdk> {
public:
    /// After a start: the session's configuration came, with whether it was a cached answer.
    Engine::Event<bool> on_session_configured_event;
    /// After a start: it could not be had.
    Engine::Event<> on_session_configuration_failed_event;

    virtual void set_client_version(const std::string&) {}
    virtual void set_event_timestamp_provider(Engine::Delegate<Engine::DateTime()>) {}
    virtual void set_default_game_parameter_handler(Engine::Action<Engine::ValueMap>) {}
    virtual void set_multiple_actions_for_event_trigger(bool) {}
    virtual void set_session_configuration_retries(int) {}
    virtual void start_sdk(const DeltaDNASdkConfiguration&, const std::string& /*user_id*/) {}
    virtual void stop_sdk() {}
    virtual bool HasStarted() const { return false; }
    virtual bool IsUploading() const { return false; }
    virtual void clear_persistent_data() {}
    virtual std::string UserID() const { return {}; }
    /// Records the event and runs it.
    virtual void record_event(const std::string& /*name*/, const Engine::ValueMap& /*parameters*/) {}
};

ENGINE_ENUM(EmbraceNetworkMethod, GET, POST, PUT, DELETE, PATCH, OTHER);
ENGINE_ENUM(EmbraceSeverity, Info, Warning, Error);

class EmbraceSdk : public PhonePlugin<EmbraceSdk> {
public:
    using Properties = std::optional<std::map<std::string, std::string>>;

    virtual void start_sdk() {}
    virtual void set_user_identifier(const std::string&) {}
    virtual void start_view(const std::string&) {}
    virtual void end_view(const std::string&) {}
    virtual void log_breadcrumb(const std::string&) {}
    virtual void end_app_startup() {}
    virtual void start_moment(const std::string& /*name*/, const std::string& /*identifier*/, bool /*screenshot*/,
                              const Properties&) {}
    virtual void end_moment(const std::string& /*name*/, const std::string& /*identifier*/, const Properties&) {}
    virtual void log_message(const std::string&, EmbraceSeverity, const Properties&, bool /*screenshot*/) {}
    virtual void log_network_request(const std::string& /*url*/, EmbraceNetworkMethod, std::int64_t /*start_ms*/,
                                     std::int64_t /*end_ms*/, int /*bytes_in*/, int /*bytes_out*/, int /*code*/,
                                     const std::optional<std::string>& /*error*/) {}
};

/// The studio's Java bridge of the attribution SDK: its three static calls.
class AppsFlyerBridgePlugin : public PhonePlugin<AppsFlyerBridgePlugin> {
public:
    virtual void initialize(const std::string& /*developer_key*/, const std::string& /*customer_id*/) {}
    virtual void set_customer_id(const std::string&) {}
    virtual void track_event(const std::string& /*event_name*/, const std::string& /*parameters_json*/) {}
};

}  // namespace Ostrik

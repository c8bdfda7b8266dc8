#pragma once

#include <string>

#include "framework/analytics/analytics_plugins.h"

namespace Standins {

/// The analytics SDK on a desktop: it starts at once, reports its session configured (or failed, when offline) on the
/// next frame, and writes each event as a line of JSON to "standins/analytics.jsonl" in the data folder.
class DesktopDeltaDNA : public Ostrik::DeltaDNASdk {
public:
    void start_sdk(const Ostrik::DeltaDNASdkConfiguration& configuration, const std::string& user_id) override;
    void stop_sdk() override;
    bool HasStarted() const override { return m_has_started; }
    std::string UserID() const override { return m_user_id; }
    void clear_persistent_data() override;
    void record_event(const std::string& name, const Engine::ValueMap& parameters) override;

private:
    bool m_has_started = false;
    std::string m_user_id;
};

/// The app-health SDK on a desktop: each call becomes a line of "standins/app_health.jsonl".
class DesktopEmbrace : public Ostrik::EmbraceSdk {
public:
    void start_sdk() override;
    void set_user_identifier(const std::string& id) override;
    void start_view(const std::string& name) override;
    void end_view(const std::string& name) override;
    void log_breadcrumb(const std::string& message) override;
    void end_app_startup() override;
    void start_moment(const std::string& name, const std::string& identifier, bool screenshot,
                      const Properties& properties) override;
    void end_moment(const std::string& name, const std::string& identifier, const Properties& properties) override;
    void log_message(const std::string& message, Ostrik::EmbraceSeverity severity, const Properties& properties,
                     bool screenshot) override;
    void log_network_request(const std::string& url, Ostrik::EmbraceNetworkMethod method, std::int64_t start_ms,
                             std::int64_t end_ms, int bytes_in, int bytes_out, int code,
                             const std::optional<std::string>& error) override;
};

/// The attribution bridge on a desktop: each call becomes a line of "standins/attribution.jsonl".
class DesktopAppsFlyer : public Ostrik::AppsFlyerBridgePlugin {
public:
    void initialize(const std::string& developer_key, const std::string& customer_id) override;
    void set_customer_id(const std::string& id) override;
    void track_event(const std::string& event_name, const std::string& parameters_json) override;
};

}  // namespace Standins

/*
 * Offers one facade, AppHealth, over any number of app-monitoring services, each wrapped in an
 * AppHealthAdapter. The facade's reporting methods mirror the adapter interface, so a new kind of
 * report needs a method in both, plus an override in each adapter. The singleton shares ownership
 * of its adapters and keeps no other state; whether a service has been started is known only to
 * its adapter. The usual order is to add the adapters, call init with the user id, and then
 * report.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrik {

/// An app-monitoring service under the facade.
class AppHealthAdapter {
public:
    using Properties = std::optional<std::map<std::string, std::string>>;

    virtual ~AppHealthAdapter() = default;

    virtual std::string AdapterName() const { return {}; }
    virtual bool IsInitialized() const = 0;
    // Overrides the flag without touching the service. In EmbraceAdapter, clearing it makes the
    // next init start the SDK again, and setting it makes init do nothing.
    virtual void set_is_initialized(bool value) = 0;
    virtual void init(const std::string& user_id) = 0;
    virtual void set_user_id(const std::string& user_id) = 0;
    virtual void enter_screen(const std::string& screen_name) = 0;
    virtual void exit_screen(const std::string& screen_name) = 0;
    virtual void breadcrumb(const std::string& message) = 0;
    virtual void signal_app_loaded() = 0;
    virtual void start_action(const std::string& action_name, bool take_screenshot, const Properties& properties) = 0;
    virtual void end_action(const std::string& action_name, const Properties& properties) = 0;
    virtual void log_error(const std::string& message, bool take_screenshot, const Properties& properties) = 0;
    virtual void log_network_request(const std::string& url, const std::optional<std::string>& method,
                                     std::int64_t start_ms, std::int64_t end_ms, int bytes_in, int bytes_out,
                                     int response_code, const std::optional<std::string>& error) = 0;
};

/// Drives the Embrace SDK.
class EmbraceAdapter : public AppHealthAdapter {
public:
    std::string AdapterName() const override { return "Embrace"; }
    bool IsInitialized() const override { return m_is_initialized; }
    void set_is_initialized(bool value) override { m_is_initialized = value; }
    void init(const std::string& user_id) override;
    void set_user_id(const std::string& user_id) override;
    void enter_screen(const std::string& screen_name) override;
    void exit_screen(const std::string& screen_name) override;
    void breadcrumb(const std::string& message) override;
    void signal_app_loaded() override;
    void start_action(const std::string& action_name, bool take_screenshot, const Properties& properties) override;
    void end_action(const std::string& action_name, const Properties& properties) override;
    void log_error(const std::string& message, bool take_screenshot, const Properties& properties) override;
    void log_network_request(const std::string& url, const std::optional<std::string>& method, std::int64_t start_ms,
                             std::int64_t end_ms, int bytes_in, int bytes_out, int response_code,
                             const std::optional<std::string>& error) override;

private:
    // Only init tests this; the adapter's other calls go to the SDK whatever its value.
    bool m_is_initialized = false;
};

/// Reports the game's health to every app-monitoring adapter: who plays, which screen is open, breadcrumbs, timed
/// actions, errors and network requests.
class AppHealth {
public:
    using Properties = AppHealthAdapter::Properties;

    static AppHealth& Instance();
    static void create_singleton() { Instance(); }
    // Invalidates references obtained earlier from Instance(), and releases the facade's share of
    // each adapter.
    static void destroy_singleton() { s_instance.reset(); }

    void add_adapter(std::shared_ptr<AppHealthAdapter> adapter);

    // Reaches the adapters present at the time of the call. Calling it again after adding another
    // is harmless to an EmbraceAdapter already started, since that one returns early.
    void init(const std::string& user_id);
    void set_user_id(const std::string& user_id);
    void enter_screen(const std::string& screen_name);
    void exit_screen(const std::string& screen_name);
    void breadcrumb(const std::string& message);
    void signal_app_loaded();
    // The default for properties is an empty optional, meaning no properties at all, which
    // adapters can tell apart from an empty map.
    void start_action(const std::string& action_name, bool take_screenshot = false, const Properties& properties = {});
    void end_action(const std::string& action_name, const Properties& properties = {});
    void log_error(const std::string& message, bool take_screenshot = false, const Properties& properties = {});
    void log_network_request(const std::string& url, const std::optional<std::string>& method, std::int64_t start_ms,
                             std::int64_t end_ms, int bytes_in, int bytes_out, int response_code,
                             const std::optional<std::string>& error = std::nullopt);
    /// Only in a debug build.
    void force_crash();

    const std::vector<std::shared_ptr<AppHealthAdapter>>& Adapters() const { return m_adapters; }

private:
    // Calls run one after another on the caller's thread. The callback must not add an adapter,
    // because growing the vector would invalidate the running loop, and an exception from one
    // adapter keeps the report from those after it.
    template <class Call>
    void each(const Call& call) const {
        for (const auto& adapter : m_adapters) call(*adapter);
    }

    static inline std::unique_ptr<AppHealth> s_instance;
    // Holds no null pointers, which is why each() dereferences without a check; add_adapter is the
    // only place that inserts.
    std::vector<std::shared_ptr<AppHealthAdapter>> m_adapters;
};

}  // namespace Ostrik

/*
 * Passes each health report to the registered adapters and translates it for the Embrace SDK. A
 * call on AppHealth goes through each(), which hands it to the adapters in the order they were
 * added; EmbraceAdapter then maps it onto the plug-in that sdk() returns. Adapters belong in the
 * list before init runs, because adding one does not start it. With an empty list the reports go
 * nowhere and raise no error.
 */
#include "framework/analytics/app_health.h"

#include <algorithm>
#include <csignal>

#include "engine/device/device.h"
#include "framework/analytics/analytics_plugins.h"

namespace Ostrik {
namespace {

// The match is exact and case-sensitive: "GET" gives GET, while "get", "HEAD" or an absent method
// all end as OTHER.
EmbraceNetworkMethod method_of(const std::optional<std::string>& method) {
    if (!method) return EmbraceNetworkMethod::OTHER;
    if (*method == "GET") return EmbraceNetworkMethod::GET;
    if (*method == "POST") return EmbraceNetworkMethod::POST;
    if (*method == "PUT") return EmbraceNetworkMethod::PUT;
    if (*method == "DELETE") return EmbraceNetworkMethod::DELETE;
    if (*method == "PATCH") return EmbraceNetworkMethod::PATCH;
    return EmbraceNetworkMethod::OTHER;
}

// The instance is asked for on each call and not kept, so the adapter holds no pointer to the
// plug-in.
EmbraceSdk& sdk() {
    return EmbraceSdk::instance();
}

}  // namespace

void EmbraceAdapter::init(const std::string& user_id) {
    // A repeated call returns here and ignores its user_id; a later change of player has to come
    // through set_user_id.
    if (m_is_initialized) return;
    sdk().start_sdk();
    set_user_id(user_id);
    // Set last, so that an exception from the SDK leaves the adapter uninitialized and init can be
    // tried again.
    m_is_initialized = true;
}

void EmbraceAdapter::set_user_id(const std::string& user_id) {
    sdk().set_user_identifier(user_id);
}

void EmbraceAdapter::enter_screen(const std::string& screen_name) {
    sdk().start_view(screen_name);
}

void EmbraceAdapter::exit_screen(const std::string& screen_name) {
    sdk().end_view(screen_name);
}

void EmbraceAdapter::breadcrumb(const std::string& message) {
    sdk().log_breadcrumb(message);
}

void EmbraceAdapter::signal_app_loaded() {
    sdk().end_app_startup();
}

void EmbraceAdapter::start_action(const std::string& action_name, bool take_screenshot, const Properties& properties) {
    // The identifier is left empty here and in end_action, so the action name alone ties a start
    // to its end and must be spelled the same in both.
    sdk().start_moment(action_name, {}, take_screenshot, properties);
}

void EmbraceAdapter::end_action(const std::string& action_name, const Properties& properties) {
    sdk().end_moment(action_name, {}, properties);
}

void EmbraceAdapter::log_error(const std::string& message, bool take_screenshot, const Properties& properties) {
    // The SDK takes the properties before the screenshot flag, the reverse of start_moment.
    sdk().log_message(message, EmbraceSeverity::Error, properties, take_screenshot);
}

void EmbraceAdapter::log_network_request(const std::string& url, const std::optional<std::string>& method,
                                         std::int64_t start_ms, std::int64_t end_ms, int bytes_in, int bytes_out,
                                         int response_code, const std::optional<std::string>& error) {
    sdk().log_network_request(url, method_of(method), start_ms, end_ms, bytes_in, bytes_out, response_code, error);
}

AppHealth& AppHealth::Instance() {
    // Created on first use, and again on the first use after destroy_singleton, then with an empty
    // adapter list.
    if (!s_instance) s_instance.reset(new AppHealth());
    return *s_instance;
}

void AppHealth::add_adapter(std::shared_ptr<AppHealthAdapter> adapter) {
    // Null is ignored, and so is an object already listed. The comparison is by pointer and not by
    // AdapterName, so two separate EmbraceAdapter objects would both be kept and each report would
    // be sent twice.
    if (adapter && std::find(m_adapters.begin(), m_adapters.end(), adapter) == m_adapters.end())
        m_adapters.push_back(std::move(adapter));
}

void AppHealth::init(const std::string& user_id) {
    each([&](AppHealthAdapter& adapter) { adapter.init(user_id); });
}

void AppHealth::set_user_id(const std::string& user_id) {
    each([&](AppHealthAdapter& adapter) { adapter.set_user_id(user_id); });
}

void AppHealth::enter_screen(const std::string& screen_name) {
    each([&](AppHealthAdapter& adapter) { adapter.enter_screen(screen_name); });
}

void AppHealth::exit_screen(const std::string& screen_name) {
    each([&](AppHealthAdapter& adapter) { adapter.exit_screen(screen_name); });
}

void AppHealth::breadcrumb(const std::string& message) {
    each([&](AppHealthAdapter& adapter) { adapter.breadcrumb(message); });
}

void AppHealth::signal_app_loaded() {
    each([](AppHealthAdapter& adapter) { adapter.signal_app_loaded(); });
}

void AppHealth::start_action(const std::string& action_name, bool take_screenshot, const Properties& properties) {
    each([&](AppHealthAdapter& adapter) { adapter.start_action(action_name, take_screenshot, properties); });
}

void AppHealth::end_action(const std::string& action_name, const Properties& properties) {
    each([&](AppHealthAdapter& adapter) { adapter.end_action(action_name, properties); });
}

void AppHealth::log_error(const std::string& message, bool take_screenshot, const Properties& properties) {
    each([&](AppHealthAdapter& adapter) { adapter.log_error(message, take_screenshot, properties); });
}

void AppHealth::log_network_request(const std::string& url, const std::optional<std::string>& method,
                                    std::int64_t start_ms, std::int64_t end_ms, int bytes_in, int bytes_out,
                                    int response_code, const std::optional<std::string>& error) {
    each([&](AppHealthAdapter& adapter) {
        adapter.log_network_request(url, method, start_ms, end_ms, bytes_in, bytes_out, response_code, error);
    });
}

void AppHealth::force_crash() {
    // abort ends the process at once through SIGABRT, without running destructors or exit
    // handlers; in other builds the call does nothing.
    if (Engine::Device::IsDebugBuild()) std::abort();
}

}  // namespace Ostrik

#include "framework/foundation/diagnostics/status_report.h"

#include <algorithm>

#include "engine/core/console.h"
#include "framework/foundation/runtime/unit_test_mode.h"

namespace Ostrik {
namespace {

using Listeners = std::vector<StatusReport::request_status_delegate>;

struct Registry {
    StatusReport::Statuses m_system_statuses;
    std::vector<std::filesystem::path> m_additional_file_infos;
    Listeners m_request_listeners;
    Listeners m_unit_test_request_listeners;
};

Registry& registry() {
    static Registry s_registry;
    return s_registry;
}

/// Without the dead, whose address a new listener may have taken.
Listeners& active_listeners() {
    auto& listeners =
        UnitTestMode::IsUnitTestingActive() ? registry().m_unit_test_request_listeners : registry().m_request_listeners;
    std::erase_if(listeners, [](const auto& listener) { return !listener; });
    return listeners;
}

}  // namespace

void StatusReport::subscribe(const request_status_delegate& method_delegate) {
    auto& listeners = active_listeners();
    if (method_delegate && std::ranges::count(listeners, method_delegate) == 0) listeners.push_back(method_delegate);
}

bool StatusReport::unsubscribe(const request_status_delegate& method_delegate) {
    return std::erase(active_listeners(), method_delegate) > 0;
}

void StatusReport::send_system_status_request() {
    clear_stored_data();
    for (const auto& listener : Listeners(active_listeners())) {
        if (listener) add_report(listener());
    }
}

void StatusReport::add_report(const StatusAnswer& answer) {
    const auto& [system, subsystem, text, files] = answer;
    if (system.empty() || subsystem.empty()) {
        return Engine::Console::error("StatusReport: add_report: Invalid report provided.");
    }
    if (!text.empty()) registry().m_system_statuses[system][subsystem] = text;

    auto& known_files = registry().m_additional_file_infos;
    for (const auto& file : files) {
        if (file.empty()) continue;
        const auto full_path = std::filesystem::absolute(file).lexically_normal();
        if (std::ranges::count(known_files, full_path) == 0) known_files.push_back(full_path);
    }
}

const StatusReport::Statuses& StatusReport::SystemStatus() {
    return registry().m_system_statuses;
}

const std::vector<std::filesystem::path>& StatusReport::SystemLogFiles() {
    return registry().m_additional_file_infos;
}

void StatusReport::clear_report() {
    clear_stored_data();
    on_clear_report_event.raise();
}

void StatusReport::clear_stored_data() {
    registry().m_system_statuses.clear();
    registry().m_additional_file_infos.clear();
}

void StatusReport::clear_unit_test_status_report_listeners() {
    if (UnitTestMode::IsUnitTestingActive()) registry().m_unit_test_request_listeners.clear();
}

}  // namespace Ostrik

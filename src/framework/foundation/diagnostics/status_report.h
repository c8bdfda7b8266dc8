#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/data/ordered_map.h"
#include "engine/core/event.h"

namespace Ostrik {

/// What a system has to say in a support request.
struct StatusAnswer {
    std::string reporting_system_name;
    std::string reporting_subsystem_name;
    std::string status_report;
    std::vector<std::filesystem::path> additional_files;
};

/// Gathers a diagnostic snapshot from every system that has subscribed:
///
///     StatusReport::subscribe({this, &AccountsManager::on_request_status_listener});
class StatusReport {
public:
    using request_status_delegate = Engine::Delegate<StatusAnswer()>;
    /// Texts by system and subsystem.
    using Statuses = Engine::OrderedMap<std::string, Engine::OrderedMap<std::string, std::string>>;

    /// The time to delete the files that were made for the report.
    static inline Engine::Event<> on_clear_report_event;

    /// A listener joins at most once.
    static void subscribe(const request_status_delegate& method_delegate);
    static bool unsubscribe(const request_status_delegate& method_delegate);

    /// Replaces the stored report with the listeners' answers.
    static void send_system_status_request();
    static void add_report(const StatusAnswer& answer);

    static const Statuses& SystemStatus();
    /// Full paths, each once.
    static const std::vector<std::filesystem::path>& SystemLogFiles();

    static void clear_report();
    static void clear_stored_data();
    static void clear_unit_test_status_report_listeners();
};

}  // namespace Ostrik

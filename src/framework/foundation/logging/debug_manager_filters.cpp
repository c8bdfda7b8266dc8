#include <algorithm>

#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/logger_utilities.h"

namespace Ostrik {
namespace {

bool is_reserved(std::string_view system_id) {
    return std::ranges::count(DebugManager::INVALID_SYSTEM_IDS, system_id) > 0;
}

}  // namespace

DebugManager::SystemLevels& DebugManager::SystemFilters() {
    static SystemLevels s_filters;
    return s_filters;
}

DebugManager::SystemLevels& DebugManager::CurrentSystemStatuses() {
    static SystemLevels s_statuses;
    return s_statuses;
}

void DebugManager::set_per_system_logging_level(Text system_id, Level min_log_level) {
    if (!is_reserved(system_id)) set_per_system_logging_level({{std::string(system_id), min_log_level}});
}

void DebugManager::set_per_system_logging_level(const FilterList& systems) {
    if (systems.empty()) SystemFilters().clear();

    std::vector<std::string> ids;
    for (const auto& [id, level] : systems) {
        if (!is_reserved(id)) SystemFilters()[id] = level;
        ids.push_back(id);
    }
    update_system_enabled_statuses(ids);
}

void DebugManager::add_logging_system_identifiers(const std::vector<std::string>& ids) {
    for (const auto& id : ids) check_or_set_system_status(id);
}

bool DebugManager::try_add_logging_system_identifier(Text system_id, Level& level) {
    auto& statuses = CurrentSystemStatuses();
    if (const auto known = statuses.find(system_id); known != statuses.end()) {
        level = known->second;
        return false;
    }
    if (is_reserved(system_id)) {
        level = LogLevel();
        return false;
    }

    level = get_system_min_log_level(system_id);
    if (system_id.starts_with('*') || system_id.ends_with('*')) return false;
    statuses.emplace(system_id, level);
    LoggerUtilities::update_system_statuses(SystemFilters());
    return true;
}

LogLevel DebugManager::check_or_set_system_status(Text system_id) {
    Level level{};
    try_add_logging_system_identifier(system_id, level);
    return level;
}

LogLevel DebugManager::get_system_min_log_level(Text system_id) {
    const auto& filters = SystemFilters();
    if (const auto exact = filters.find(system_id); exact != filters.end()) return exact->second;
    for (const auto& [pattern, level] : filters) {
        if (system_string_comparison(pattern, system_id)) return level;
    }
    return LogLevel();
}

bool DebugManager::system_string_comparison(Text filtered_system, Text system_id) {
    const bool any_start = filtered_system.starts_with('*');
    const bool any_end = filtered_system.ends_with('*');
    while (filtered_system.starts_with('*')) filtered_system.remove_prefix(1);
    while (filtered_system.ends_with('*')) filtered_system.remove_suffix(1);

    if (any_start && any_end) return system_id.find(filtered_system) != Text::npos;
    if (any_start) return system_id.ends_with(filtered_system);
    if (any_end) return system_id.starts_with(filtered_system);
    return system_id == filtered_system;
}

void DebugManager::update_system_enabled_statuses(const std::vector<std::string>& new_system_ids) {
    for (auto& [id, status] : CurrentSystemStatuses()) status = get_system_min_log_level(id);
    add_logging_system_identifiers(new_system_ids);
    LoggerUtilities::update_system_statuses(SystemFilters());
}

void DebugManager::clear_logging_systems() {
    CurrentSystemStatuses().clear();
}

}  // namespace Ostrik

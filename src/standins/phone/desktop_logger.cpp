/*
 * Filters native log calls by level and system and echoes those that pass to the engine's console.
 * Messages from the game and raw ones meet in log_raw, which checks them against the general level
 * and the system's own minimum. The filter list is replaced as a whole by update_system_statuses.
 */
#include "standins/phone/desktop_logger.h"

#include "engine/core/console.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Standins {

using Ostrik::LogLevel;

namespace {

void show(LogLevel level, std::string_view text) {
    const auto kind = level == LogLevel::LogError     ? Engine::LogKind::Error
                      : level == LogLevel::LogWarning ? Engine::LogKind::Warning
                                                      : Engine::LogKind::Log;
    Engine::Console::echo({kind, std::string(text)});
}

}  // namespace

void DesktopLogger::set_log_level(int level) {
    m_level = LogLevel(level);
}

void DesktopLogger::log_msg_from_game(int level, std::string_view system, std::string_view message) {
    // Game messages below warning stop here, whatever the filters say. Note that log_raw takes the
    // text before the tag.
    if (LogLevel(level) >= LogLevel::LogWarning) log_raw(level, message, system);
}

void DesktopLogger::log_raw(int level, std::string_view text, std::string_view tag) {
    // Both checks must pass, so a system's filter can silence more than the general level does but
    // cannot let more through.
    if (passes(LogLevel(level), m_level) && passes(LogLevel(level), minimum_of(tag))) show(LogLevel(level), text);
}

void DesktopLogger::update_system_statuses(const std::vector<std::string>& identifiers,
                                           const std::vector<std::string>& levels) {
    m_filters.clear();
    for (std::size_t index = 0; index < identifiers.size(); ++index) {
        // The lists are paired by index. A shorter levels list or a level that is not a number
        // throws.
        m_filters.emplace_back(identifiers[index], LogLevel(std::stoi(levels.at(index))));
    }
}

// The message has been logged as an error already. Ending the process would only cost the player's progress.
void DesktopLogger::fatal_assert(std::string_view message) {
    show(LogLevel::LogDebug,
         fmt::format("Fatal assertion: {}\n{}", message, Engine::StackTrace::capture().to_string()));
}

LogLevel DesktopLogger::minimum_of(std::string_view system) const {
    std::optional<LogLevel> first_match;
    for (const auto& [pattern, level] : m_filters) {
        // An exact name wins wherever it stands in the list; otherwise the first matching pattern
        // counts, and without one the general level.
        if (pattern == system) return level;
        if (!first_match && Ostrik::DebugManager::system_string_comparison(pattern, system)) first_match = level;
    }
    return first_match.value_or(m_level);
}

}  // namespace Standins

/*
 * Converts log levels and turns text into enum numbers for the typed parser in the header.
 */
#include "game/spine/helpers/enum_helper.h"

#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/core/type_name.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {

Engine::LogKind EnumHelper::get_log_type(Ostrik::LogLevel level) {
    if (level == Ostrik::LogLevel::LogWarning) return Engine::LogKind::Warning;
    return level == Ostrik::LogLevel::LogError ? Engine::LogKind::Error : Engine::LogKind::Log;
}

int EnumHelper::parse(const Engine::EnumTable& table, const std::type_info& type, std::string_view value,
                      bool is_logged) {
    // Names are tried before numbers, and a number is returned without checking that a member has
    // it.
    if (const auto named = table.value_of(Engine::trim(value))) return *named;
    if (const auto number = Engine::parse_int(value)) return *number;
    // Empty text gives -1 without a log entry, even when logging is on.
    if (is_logged && !value.empty()) {
        Ostrik::DebugManager::log_error(fmt::format("EnumHelper: [{}] does not exist in [{}], defaulting to 'Invalid'",
                                                    value, Engine::type_name(type)));
    }
    return -1;
}

}  // namespace Trel

#pragma once

#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/logging/native_logger_plugin.h"

namespace Standins {

/// The native logger on a desktop: standard error, past the console's listeners, which may themselves log here.
class DesktopLogger : public Ostrik::NativeLoggerPlugin {
public:
    // There is no native code on a desktop that could report back.
    void initialize(Ostrik::QVNativeLoggerAndroidCallback) override {}
    void set_log_level(int level) override;
    void log_msg_from_game(int level, std::string_view system, std::string_view message) override;
    void log_raw(int level, std::string_view text, std::string_view tag) override;
    void update_system_statuses(const std::vector<std::string>& identifiers,
                                const std::vector<std::string>& levels) override;
    void fatal_assert(std::string_view message) override;

private:
    Ostrik::LogLevel minimum_of(std::string_view system) const;

    Ostrik::LogLevel m_level = Ostrik::LogLevel::LogError;
    std::vector<std::pair<std::string, Ostrik::LogLevel>> m_filters;
};

}  // namespace Standins

#pragma once

#include <optional>
#include <string>

#include "framework/analytics/publisher/velmo_keys.h"

namespace Velmo {

/// Starts the library once: device facts, the routine host, and the event and sweepstakes buffers of the stage.
class DataCollection {
public:
    static void Init(const std::string& playerId, const std::string& appName, const std::string& appVersion,
                     Stage stage, std::optional<LogLevel> logLevel = std::nullopt);

    static bool IsInitialized() { return s_initialized; }

    /// The operating system's name and version from the engine's text.
    static void read_operating_system(const std::string& text);

private:
    static void gather_device_information();

    static inline bool s_initialized = false;
};

}  // namespace Velmo

#pragma once

#include <string_view>

namespace Ostrik {

/// Moves the device's and the network's clock to the instants that a tester's file names.
class DateTimeOverrides {
public:
    static constexpr std::string_view OVERRIDES_DATETIME_ENABLED_KEY = "DateTimeOverridesEnabled";
    static constexpr const char* OVERRIDES_DATETIME_FILE_NAME = "DateTimeOverrides.txt";

    static void initialize();
    static void parse_config_file(std::string_view override_contents);
    static bool IsEnabled() { return s_is_enabled; }

private:
    static inline bool s_is_enabled = false;
};

}  // namespace Ostrik

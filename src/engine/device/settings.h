#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What differs between deployments: hosts, ports, addresses and keys. `port = 123` under `[time]` is "time.port".
///
/// Strongest first: `set`, settings.ini in the data folder, `set_default`, the *.ini files of content/settings.
/// Safe from any thread.
class Settings {
public:
    static std::optional<std::string> find(std::string_view name);
    static std::string get(std::string_view name, std::string_view fallback = {});
    /// A value that is no number is logged and gives the fallback.
    static int get_int(std::string_view name, int fallback = 0);
    /// "true" or "false"; any other value is logged and gives the fallback.
    static bool get_bool(std::string_view name, bool fallback = false);
    /// The items of a comma-separated value.
    static std::vector<std::string> get_list(std::string_view name);

    static void set(std::string_view name, std::string_view value);
    /// For what the program works out as it starts, such as the embedded server's address.
    static void set_default(std::string_view name, std::string_view value);

    /// Reads the files again; malformed lines are logged with their place. The first read happens by itself.
    static void reload();
};

}  // namespace Engine

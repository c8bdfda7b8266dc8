#pragma once

#include <string>
#include <string_view>

namespace Standins {

class ServerStore;

/// Where the published configuration lies, as a storage bucket would keep it: "/config/<game>/Published.rcfg".
inline constexpr std::string_view PUBLISHED_CONFIG_PREFIX = "/config/";

/// Publishes a new version of the file at `path` (under the prefix); gives its version id. Any thread.
std::string publish_configuration(ServerStore& store, std::string_view path, std::string_view text);

}  // namespace Standins

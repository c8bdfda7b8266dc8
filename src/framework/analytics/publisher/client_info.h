#pragma once

#include <optional>
#include <string>

namespace Velmo {

/// What the library knows of the app, the player and the device.
class ClientInfo {
public:
    static inline std::string appName;
    static inline std::string appVersion;
    static inline std::string playerId;
    /// Nothing until the device tells it.
    static inline std::optional<std::string> country;
    static inline std::string language;
    static inline std::string deviceOS;
    static inline std::string deviceOSVersion;
    static inline std::string android_adid;
    static inline std::string android_deviceid;
    static inline std::string ios_idfa;
    static inline std::string ios_idfv;
    /// Whole hours.
    static inline int timezoneOffset = 0;
};

}  // namespace Velmo

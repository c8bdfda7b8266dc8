#pragma once

#include <string>
#include <string_view>

#include "engine/core/named_enum.h"

namespace Velmo {

ENGINE_ENUM(Stage, CRYPTO_VERIFY, DEV, PROD);
ENGINE_ENUM(LogLevel, DEBUG, WARNING, ERROR, NONE);
ENGINE_ENUM(ResultType, WIN, LOSE, QUIT, DRAW);

/// The library's constants. The key and the base URL are settings ("publisher.aes_key", "publisher.url"); without a
/// base URL the program's own server stands in.
class Keys {
public:
    static constexpr std::string_view SDK_VERSION = "5.1";
    static constexpr std::string_view PREFSKEY_INSTALL = "VELMODATA_ATTRIBUTION";
    static constexpr std::string_view PREFSKEY_SOCIALCONNECTED = "VELMODATA_SOCIALCONNECTED";
    static constexpr std::string_view PREFSKEY_ISMINOR = "VELMODATA_ISMINOR";
    static constexpr std::string_view PREFSKEY_FTUE = "VELMODATA_FTUE";
    static constexpr std::string_view PREFSKEY_SAVEDEVENTS = "VELMODATA_SAVEDEVENTS";
    static constexpr std::string_view PREFSKEY_SAVEDBATCHES = "VELMODATA_SAVEDBATCHES";
    static constexpr std::string_view PREFSKEY_SAVEDSWEEPS = "VELMODATA_SWEEPS";

    /// 16 characters, used as their UTF-8 bytes.
    static std::string CRYPTO_KEY();
    static std::string BASE_URL();
    static std::string ENDPOINT_CRYPTOVERIFY() { return BASE_URL() + "/prod/cryptoverify"; }
    static std::string ENDPOINT_DEV() { return BASE_URL() + "/prod/userdb-test"; }
    static std::string ENDPOINT_PROD() { return BASE_URL() + "/prod/userdb"; }
    static std::string ENDPOINT_SWEEPS_TEST() { return BASE_URL() + "/prod/sweepstakes-test"; }
    static std::string ENDPOINT_SWEEPS_PROD() { return BASE_URL() + "/prod/sweepstakes"; }
};

}  // namespace Velmo

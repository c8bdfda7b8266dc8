#pragma once

#include <string_view>

#include "framework/analytics/metric_event_data.h"

namespace Ostrik {

/// The names of the accounts' "socialConnect" events.
struct MetricsKeysAccountsManager : MetricsKeysClass {
    static constexpr std::string_view EVENT_SOCIAL_CONNECT = "socialConnect";
    static constexpr std::string_view PARAM_SOCIAL_PLATFORM = "socialPlatform";
    static constexpr std::string_view PARAM_ERROR_CODE = "errorCode";
    static constexpr std::string_view PARAM_ACTION = "action";
    static constexpr std::string_view PARAM_CONNECTED_USER_ID = "connectedUserID";
    static constexpr std::string_view PARAM_ADDITIONAL_DATA = "additionalData";
    static constexpr std::string_view TAG_SYSTEM_NAME = "AccountsManager";
};

/// The names of the Google Play Games sign-in's "socialConnect" event.
struct MetricsKeysGooglePlayGames : MetricsKeysClass {
    static constexpr std::string_view PARAM_SOCIAL_PLATFORM = "socialPlatform";
    static constexpr std::string_view PARAM_SOCIAL_ALIAS = "socialAlias";
    static constexpr std::string_view PARAM_ACTION = "action";
    static constexpr std::string_view VALUE_ACTION_CONNECT = "Connect";
    static constexpr std::string_view TAG_SYSTEM_NAME = "GooglePlayGames";
};

/// The names of the Game Center sign-in's "socialConnect" event.
struct MetricsKeysGameCenter : MetricsKeysClass {
    static constexpr std::string_view PARAM_SOCIAL_PLATFORM = "socialPlatform";
    static constexpr std::string_view PARAM_SOCIAL_ALIAS = "socialAlias";
    static constexpr std::string_view PARAM_ACTION = "action";
    static constexpr std::string_view VALUE_ACTION_CONNECT = "Connect";
    static constexpr std::string_view TAG_SYSTEM_NAME = "GameCenter";
};

}  // namespace Ostrik

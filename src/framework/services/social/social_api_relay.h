#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

class Dispatch;

/// The base of relays to the separate social API endpoint, whose connection all of them share.
class SocialApiRelay : public QVServerRelay {
public:
    static constexpr std::string_view ADVERTISING_ID_KEY = "AdvertiserId";
    static constexpr std::string_view VENDOR_ID_KEY = "VendorId";
    static constexpr std::string_view PLAYER_ID_KEY = "PlayerId";
    static constexpr std::string_view SECONDARY_PLAYER_IDS_KEY = "SecondaryPlayerIds";
    static constexpr std::string_view SERVER_TIME_KEY = "Timestamp";
    static constexpr std::string_view ACTION_KEY = "ActionType";
    static constexpr std::string_view BUILD_KEY = "Build";
    static constexpr std::string_view REQUIRE_QVUSER_KEY = "ru";
    static constexpr std::string_view URL_KEY = "SocialApi";

    /// Connects once to the URL of "SocialApi", while that is known, and keeps the connection for every such relay.
    virtual std::shared_ptr<Dispatch> get_dispatch();

    static Engine::ValueMap get_base_data_dictionary();
    Engine::ValueMap get_base_server_data_dictionary() const;
    static void set_social_api_dispatch_controls(Dispatch& dispatch);

    std::string PlayerId;
    std::map<std::string, std::string> SecondaryPlayerIds;

private:
    static inline std::string s_url;
    static inline std::shared_ptr<Dispatch> s_dispatch;
};

}  // namespace Ostrik

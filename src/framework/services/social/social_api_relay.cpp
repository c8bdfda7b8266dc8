/*
 * Gives the social relays one shared connection and the common request fields: the URL and the
 * connection are static, so the first relay that finds a URL connects for the rest, while the
 * player ids in the server data belong to each relay.
 */
#include "framework/services/social/social_api_relay.h"

#include <fmt/format.h>

#include "framework/services/app/app_info.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/dispatch.h"
#include "framework/services/server/dispatch_qv_server.h"
#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {

std::shared_ptr<Dispatch> SocialApiRelay::get_dispatch() {
    // An empty URL is looked up again on each call, so a relay used before the URL is known gets
    // null and a later call can still connect.
    if (s_url.empty()) s_url = NetworkEnvironmentManager::get_current_url(URL_KEY);
    if (!s_dispatch && !s_url.empty()) s_dispatch = Dispatch::connect(s_url, URL_KEY);
    return s_dispatch;
}

Engine::ValueMap SocialApiRelay::get_base_data_dictionary() {
    return {{std::string(BUILD_KEY), static_cast<double>(AppInfo::Version())}};
}

Engine::ValueMap SocialApiRelay::get_base_server_data_dictionary() const {
    Engine::ValueMap data{{std::string(ADVERTISING_ID_KEY), UserIDs::AdvertiserID().value_or("")},
                          {std::string(VENDOR_ID_KEY), UserIDs::VendorID()},
                          {std::string(SERVER_TIME_KEY),
                           fmt::format("{}", static_cast<std::int64_t>(QVDateTime::UtcNow().to_unix_seconds()))}};
    if (!PlayerId.empty()) data[std::string(PLAYER_ID_KEY)] = PlayerId;
    if (!SecondaryPlayerIds.empty()) {
        Engine::ValueList ids;
        // A pair with an empty half is skipped. The pair "a" and "12" goes out as "a_12", and the
        // list is sent even when it ends up empty.
        for (const auto& [key, value] : SecondaryPlayerIds) {
            if (!key.empty() && !value.empty()) ids.emplace_back(key + "_" + value);
        }
        data[std::string(SECONDARY_PLAYER_IDS_KEY)] = std::move(ids);
    }
    return data;
}

void SocialApiRelay::set_social_api_dispatch_controls(Dispatch& dispatch) {
    dispatch.set_control(DispatchQVServer::QUERY_PARAMS_CONTROL,
                         Engine::ValueMap{{std::string(REQUIRE_QVUSER_KEY), true}});
    dispatch.set_control(DispatchQVServer::SYSTEM_VERSION_CONTROL, 1);
}

}  // namespace Ostrik

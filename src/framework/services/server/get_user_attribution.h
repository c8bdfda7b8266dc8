#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Ostrik {

class QVServerRelay;

/// Which advertising provider and campaign brought the player, or "organic".
struct AttributionInfo {
    /// The failure record: not organic, both texts missing.
    AttributionInfo() = default;
    AttributionInfo(std::optional<std::string> provider, std::optional<std::string> campaign);

    bool IsOrganic = false;
    std::optional<std::string> Provider;
    std::optional<std::string> Campaign;
};

/// Asks the studio server for the install's attribution. Token errors are repaired once and the call sent again.
class GetUserAttribution {
public:
    static constexpr std::string_view URL_ID = "NetworkServices";
    static constexpr std::string_view SYSTEM_IDENTIFIER = "Ostrik.NetworkServices";
    static constexpr std::string_view ACTION_ATTRIBUTION = "session/ad_attribution";
    static constexpr std::string_view ACTION_KEY = "action";
    static constexpr std::string_view INSTALL_ID_KEY = "install_id";
    static constexpr std::string_view USER_ID_KEY = "user_id";
    static constexpr std::string_view SESSION_TOKEN_KEY = "session_token";
    static constexpr std::string_view PROVIDER_KEY = "provider";
    static constexpr std::string_view CAMPAIGN_KEY = "campaign";
    static constexpr std::string_view ORGANIC_PROVIDER_VALUE = "organic";

    static inline Engine::Event<AttributionInfo> on_get_attribution_finished_event;

    static void get_user_ad_attribution();

private:
    static void on_get_attribution_finished_listener(const std::shared_ptr<QVServerRelay>& finisher);
};

}  // namespace Ostrik

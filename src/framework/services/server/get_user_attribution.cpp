/*
 * Asks the server which provider and campaign brought this install and raises the result as a
 * static event. The answer comes to one listener, which either raises a record or hands the relay
 * to `QVFixTokenThenResend` when the session token was refused. In that case nothing is raised
 * yet; the event waits for the answer to the resend.
 */
#include "framework/services/server/get_user_attribution.h"

#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/qv_fix_token_then_resend.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {
namespace {

using namespace Engine;
using ErrorCode = QVServerCall::ErrorCode;

// Null map, absent member and null value all read as missing, so a partial reply still gives a
// record.
std::optional<std::string> text_member(const std::shared_ptr<ValueMap>& data, std::string_view name) {
    const Value* value = data ? data->get(name) : nullptr;
    if (!value || value->IsNull()) return std::nullopt;
    return value->to_string();
}

}  // namespace

// Missing texts become "" here, which sets an answered call apart from the failure record, where
// both stay missing. The comparison ignores case: "Organic" counts as organic, "" does not.
AttributionInfo::AttributionInfo(std::optional<std::string> provider, std::optional<std::string> campaign)
    : Provider(provider.value_or("")), Campaign(campaign.value_or("")) {
    IsOrganic = equals_ignore_case(*Provider, GetUserAttribution::ORGANIC_PROVIDER_VALUE);
}

void GetUserAttribution::get_user_ad_attribution() {
    auto body = std::make_shared<ValueMap>();
    body->insert_or_assign(std::string(ACTION_KEY), ACTION_ATTRIBUTION);
    body->insert_or_assign(std::string(INSTALL_ID_KEY), UserIDs::InstallID());
    body->insert_or_assign(std::string(USER_ID_KEY), UserIDs::get_user_id(UserIDType::PlayerID));
    // The token is read when the body is built, so it is the one current at the time of the
    // request.
    body->insert_or_assign(std::string(SESSION_TOKEN_KEY), QVServerCall::SessionToken());
    auto relay = std::make_shared<EndpointsRelay>();
    relay->on_call_finished_event.subscribe(&on_get_attribution_finished_listener);
    relay->send(URL_ID, body, true);
}

void GetUserAttribution::on_get_attribution_finished_listener(const std::shared_ptr<QVServerRelay>& finisher) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finisher);
    // Even an unexpected relay type gets an answer, the failure record, so that subscribers don't
    // wait in vain.
    if (!relay) return on_get_attribution_finished_event.raise(AttributionInfo());
    switch (relay->ResponseErrorCode()) {
        case ErrorCode::None: {
            const auto& data = relay->ResponseData();
            return on_get_attribution_finished_event.raise(
                AttributionInfo(text_member(data, PROVIDER_KEY), text_member(data, CAMPAIGN_KEY)));
        }
        // The repair resends the same relay once; its answer comes back here.
        case ErrorCode::ServerTokenInvalid:
            // An invalid token needs a new login, an expired one only a renewal; both take the
            // relay itself, with its subscription.
            return QVFixTokenThenResend::relogin(QVFixTokenThenResend::MainAccount(), relay);
        case ErrorCode::ServerTokenExpired:
            return QVFixTokenThenResend::renew(QVFixTokenThenResend::MainAccount(), relay);
        default:
            DebugManager::log_error(SYSTEM_IDENTIFIER,
                                    "GetUserAttribution: on_get_attribution_finished_listener: call failed with "
                                    "error: (" +
                                        enum_name(relay->ResponseErrorCode()) + ")" + relay->ResponseErrorMessage());
            // Other errors are final: they are logged and answered with the failure record.
            on_get_attribution_finished_event.raise(AttributionInfo());
    }
}

}  // namespace Ostrik

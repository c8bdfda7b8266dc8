/*
 * Asks the server for the location of this install and passes the answer to a static event. The
 * request goes out through an `EndpointsRelay`, whose finish event leads to the listener. There, a
 * success replaces the stored location, while a failure raises an empty record and leaves the
 * stored one alone.
 */
#include "framework/services/server/get_geo_location.h"

#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {
namespace {

using namespace Engine;

// Gives nothing for a null map, an absent member or a null value; other values are turned into
// text, so a number is accepted too.
std::optional<std::string> text_member(const std::shared_ptr<ValueMap>& data, std::string_view name) {
    const Value* value = data ? data->get(name) : nullptr;
    if (!value || value->IsNull()) return std::nullopt;
    return value->to_string();
}

}  // namespace

void GetGeoLocation::get_current_geo_location() {
    auto body = std::make_shared<ValueMap>();
    body->insert_or_assign(std::string(ACTION_KEY), ACTION_GEO_LOCATION);
    body->insert_or_assign(std::string(INSTALL_ID_KEY), UserIDs::InstallID());
    auto relay = std::make_shared<EndpointsRelay>();
    // Subscribed before sending, so that an early answer is not lost.
    relay->on_call_finished_event.subscribe(&on_geo_location_finished_listener);
    relay->send(URL_ID, body, true);
}

void GetGeoLocation::on_geo_location_finished_listener(const std::shared_ptr<QVServerRelay>& finisher) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finisher);
    if (!relay) return on_get_geo_location_finished_event.raise(GeoLocationInfo());
    // Unlike the attribution, a refused session is not repaired: the failure is logged and answered like any other.
    if (relay->ResponseErrorCode() != QVServerRelay::ErrorCode::None) {
        DebugManager::log_error(SYSTEM_IDENTIFIER,
                                "GetGeoLocation: on_geo_location_finished_listener: call failed with error: (" +
                                    enum_name(relay->ResponseErrorCode()) + ")" + relay->ResponseErrorMessage());
        return on_get_geo_location_finished_event.raise(GeoLocationInfo());
    }
    const auto& data = relay->ResponseData();
    // Stored before the event, so subscribers that read `CurrentGeoLocation()` see the new values.
    // A member missing from the reply clears the earlier one.
    s_current_geo_location = GeoLocationInfo(text_member(data, COUNTRY_CODE_KEY), text_member(data, REGION_KEY),
                                             text_member(data, CITY_KEY));
    on_get_geo_location_finished_event.raise(s_current_geo_location);
}

}  // namespace Ostrik

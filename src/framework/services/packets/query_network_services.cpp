/*
 * Starts the attribution and location queries and stores each answer in its static field as it
 * arrives, in either order. Each listener sets its own flag and then runs the same check, so
 * OnServicesLoaded is raised by whichever answer comes second. The status report reads the same
 * two fields.
 */
#include "framework/services/packets/query_network_services.h"

#include "framework/foundation/diagnostics/status_report.h"

namespace Ostrik {

void QueryNetworkServices::initialize() {
    const StatusReport::request_status_delegate listener = &QueryNetworkServices::on_request_status_listener;
    // Removing the listener first leaves one entry in the report, even when this runs again.
    StatusReport::unsubscribe(listener);
    StatusReport::subscribe(listener);

    // The listener is in place before the request starts, so an answer given at once is not
    // missed.
    GetUserAttribution::on_get_attribution_finished_event.subscribe(
        &QueryNetworkServices::on_attribution_finished_listener);
    GetUserAttribution::get_user_ad_attribution();
    GetGeoLocation::on_get_geo_location_finished_event.subscribe(
        &QueryNetworkServices::on_geo_location_finished_listener);
    GetGeoLocation::get_current_geo_location();
}

void QueryNetworkServices::on_attribution_finished_listener(AttributionInfo info) {
    // One answer is enough: a later finish of the same query no longer overwrites the record.
    GetUserAttribution::on_get_attribution_finished_event.unsubscribe(
        &QueryNetworkServices::on_attribution_finished_listener);
    Attribution = std::move(info);
    s_attribution_queried = true;
    check_services_loaded();
}

void QueryNetworkServices::on_geo_location_finished_listener(GeoLocationInfo info) {
    GetGeoLocation::on_get_geo_location_finished_event.unsubscribe(
        &QueryNetworkServices::on_geo_location_finished_listener);
    Location = std::move(info);
    s_location_queried = true;
    check_services_loaded();
}

void QueryNetworkServices::check_services_loaded() {
    if (s_attribution_queried && s_location_queried) OnServicesLoaded.raise();
}

StatusAnswer QueryNetworkServices::on_request_status_listener() {
    // Absent fields print as empty text.
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
    const std::string report = fmt::format(
        "\tAttribution:\n\t\tIsOrganic: {}\n\t\tProvider: {}\n\t\tCampaign: {}\n\n\tGeo Location:\n\t\tCountryCode: "
        "{}\n\t\tRegion: {}\n\t\tCity: {}\n",
        Attribution.IsOrganic ? "True" : "False", text(Attribution.Provider), text(Attribution.Campaign),
        text(Location.CountryCode), text(Location.Region), text(Location.City));
    return {"GameData", "Network Services", report, {}};
}

}  // namespace Ostrik

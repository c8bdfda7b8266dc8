/*
 * Declares the location record and a static service that requests it. The event and the stored
 * location are shared by the whole process, so an answer can't be traced to the request that
 * caused it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Ostrik {

class QVServerRelay;

/// Where the server places this install; a missing value stays missing.
struct GeoLocationInfo {
    GeoLocationInfo() = default;
    GeoLocationInfo(std::optional<std::string> country_code, std::optional<std::string> region,
                    std::optional<std::string> city)
        : CountryCode(std::move(country_code)), Region(std::move(region)), City(std::move(city)) {}

    // Each part is missing on its own; a reply with only a country leaves the other two empty.
    std::optional<std::string> CountryCode;
    std::optional<std::string> Region;
    std::optional<std::string> City;
};

/// Asks the studio server where the device is. Every request raises the event once; a failure with an empty record.
class GetGeoLocation {
public:
    static constexpr std::string_view URL_ID = "NetworkServices";
    static constexpr std::string_view SYSTEM_IDENTIFIER = "Ostrik.NetworkServices";
    static constexpr std::string_view ACTION_GEO_LOCATION = "session/geo_location";
    static constexpr std::string_view ACTION_KEY = "action";
    static constexpr std::string_view INSTALL_ID_KEY = "install_id";
    static constexpr std::string_view COUNTRY_CODE_KEY = "country_code";
    static constexpr std::string_view REGION_KEY = "region";
    static constexpr std::string_view CITY_KEY = "city";

    // Raised with the record of this answer, which after a failure differs from
    // `CurrentGeoLocation()`.
    static inline Engine::Event<GeoLocationInfo> on_get_geo_location_finished_event;

    static void get_current_geo_location();

    static const GeoLocationInfo& CurrentGeoLocation() { return s_current_geo_location; }
    // Replaces the stored location without raising the event.
    static void set_current_geo_location(GeoLocationInfo info) { s_current_geo_location = std::move(info); }

private:
    static void on_geo_location_finished_listener(const std::shared_ptr<QVServerRelay>& finisher);

    // Holds the last success or the last value set by hand, and starts with all parts missing.
    static inline GeoLocationInfo s_current_geo_location;
};

}  // namespace Ostrik

#pragma once

#include "engine/core/event.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/server/get_user_attribution.h"

namespace Ostrik {

struct StatusAnswer;

/// Asks the server once a run where the player is and what brought them, and keeps both answers. A failed call
/// counts as answered with an empty record, so that nobody waits for ever.
class QueryNetworkServices {
public:
    static inline AttributionInfo Attribution;
    static inline GeoLocationInfo Location;
    /// Once both have answered.
    static inline Engine::Event<> OnServicesLoaded;

    static void initialize();

private:
    static void on_attribution_finished_listener(AttributionInfo info);
    static void on_geo_location_finished_listener(GeoLocationInfo info);
    static void check_services_loaded();
    static StatusAnswer on_request_status_listener();

    static inline bool s_attribution_queried = false;
    static inline bool s_location_queried = false;
};

}  // namespace Ostrik

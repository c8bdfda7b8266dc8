#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

// What our stand-in knows of places: made-up names, one region and city for every country.
constexpr std::string_view REGION = "Lantern Coast";
constexpr std::string_view CITY = "Port Vellow";

}  // namespace

void install_network_services(ServerContext& context) {
    const std::string country = context.options.country_code;
    context.router.add_action("session/geo_location", [country](const ActionRequest&) {
        return ActionReply::ok({{"country_code", country}, {"region", REGION}, {"city", CITY}});
    });
    context.router.add_action("session/ad_attribution", [](const ActionRequest&) {
        return ActionReply::ok({{"provider", "organic"}, {"campaign", ""}});
    });
}

}  // namespace Standins

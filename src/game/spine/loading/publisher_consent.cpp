#include "game/spine/loading/publisher_consent.h"

#include "engine/device/device.h"
#include "game/spine/text/country_codes.h"

namespace Trel {

void PublisherConsent::initialize(int /*location_timeout_seconds*/, bool /*is_logging_enabled*/) {
    const std::string& locale = Engine::Device::Locale();
    const auto dash = locale.find_last_of("-_");
    const std::string country = dash == std::string::npos ? std::string() : locale.substr(dash + 1);
    on_gdpr_req_determined_event.raise(CountryCodes::requires_targeted_ad_consent(country), country);
}

}  // namespace Trel

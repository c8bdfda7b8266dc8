/*
 * Derives the consent requirement from the region in the device's locale, saves it and the
 * player's answer, and announces the requirement through an event.
 */
#include "game/spine/loading/publisher_consent.h"

#include "engine/device/device.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/country_codes.h"

namespace Trel {

void PublisherConsent::initialize(int /*location_timeout_seconds*/, bool /*is_logging_enabled*/) {
    const std::string& locale = Engine::Device::Locale();
    // Takes what follows the last separator: "en-US" gives "US", "zh_Hans_CN" gives "CN", and "en"
    // gives an empty country.
    const auto dash = locale.find_last_of("-_");
    const std::string country = dash == std::string::npos ? std::string() : locale.substr(dash + 1);
    const bool is_required = CountryCodes::requires_targeted_ad_consent(country);
    SaveSystem::set_string(SAVE_KEY_COUNTRY_CODE, country);
    SaveSystem::set_bool(SAVE_KEY_NEEDED_GDPR_CONSENT, is_required);
    // Raised after saving, so listeners can already call NeedsConsent.
    on_gdpr_req_determined_event.raise(is_required, country);
}

bool PublisherConsent::HasConsented() {
    return SaveSystem::get_bool(SAVE_KEY_CONSENTED, false);
}

bool PublisherConsent::NeedsConsent() {
    // A refusal counts as an answer too.
    if (SaveSystem::has_key(SAVE_KEY_CONSENTED, SaveKeyType::Bool)) return false;
    return SaveSystem::get_bool(SAVE_KEY_NEEDED_GDPR_CONSENT, true);
}

void PublisherConsent::track_consent_result(bool is_consented) {
    SaveSystem::set_bool(SAVE_KEY_CONSENTED, is_consented);
}

}  // namespace Trel

#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Trel {

/// What the loading scene asks of the publisher's library about consent: whether the player's country requires it,
/// and the answer, both kept in the save.
// TODO(feature): QVVelmo::on_gdpr_req_determined_event, initialize, HasConsented, NeedsConsent and
// track_consent_result, once the publisher's library is there; until then the country is the device's region.
class PublisherConsent {
public:
    static constexpr std::string_view SAVE_KEY_COUNTRY_CODE = "Velmo::CountryCode";
    static constexpr std::string_view SAVE_KEY_NEEDED_GDPR_CONSENT = "Velmo::NeededConsent";
    static constexpr std::string_view SAVE_KEY_CONSENTED = "Velmo::Consented";

    /// Carries whether consent is required, and the country's code. Raised inside `initialize`.
    static inline Engine::Event<bool, std::string> on_gdpr_req_determined_event;

    static void initialize(int location_timeout_seconds, bool is_logging_enabled);
    /// False while the player has not answered.
    static bool HasConsented();
    /// False once the player has answered; before that, whether their country requires it.
    static bool NeedsConsent();
    static void track_consent_result(bool is_consented);
};

}  // namespace Trel

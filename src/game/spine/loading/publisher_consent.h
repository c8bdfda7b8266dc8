#pragma once

#include <string>

#include "engine/core/event.h"

namespace Trel {

/// What the loading scene asks of the publisher's library about consent: whether the player's country requires it,
/// and the answer it keeps.
// TODO(feature): QVVelmo::on_gdpr_req_determined_event, QVVelmo::initialize, HasConsented, NeedsConsent and
// track_consent_result, once the publisher's library is there; until then the country is the device's region.
class PublisherConsent {
public:
    /// Carries whether consent is required, and the country's code.
    static inline Engine::Event<bool, std::string> on_gdpr_req_determined_event;

    static void initialize(int location_timeout_seconds, bool is_logging_enabled);
    static bool HasConsented() { return false; }
    static bool NeedsConsent() { return false; }
    static void track_consent_result(bool /*is_consented*/) {}
};

}  // namespace Trel

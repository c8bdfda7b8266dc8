#pragma once

#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/core/event.h"

namespace Ostrik {
struct AttributionInfo;
struct GeoLocationInfo;
}  // namespace Ostrik

namespace Trel {

/// The game's bridge to the publisher's library: starts it, reports the install's attribution once per device, and
/// decides whether the player's country needs the consent prompt, keeping country and answer in the save.
class QVVelmo {
public:
    static constexpr std::string_view GAME_OPTION_FORCE_GDPR = "ForceGDPR";
    static constexpr std::string_view SAVE_KEY_COUNTRY_CODE = "Velmo::CountryCode";
    static constexpr std::string_view SAVE_KEY_NEEDED_GDPR_CONSENT = "Velmo::NeededConsent";
    static constexpr std::string_view SAVE_KEY_CONSENTED = "Velmo::Consented";
    static constexpr std::string_view SAVE_KEY_ATTRIBUTION_REPORTED = "Velmo::Attributed";
    static constexpr float ATTRIBUTION_POLL_WATERFALL[] = {5, 15, 30, 60, 300};
    static inline const Engine::Wait TIMEOUT_YIELD_INSTRUCTION = Engine::Wait::seconds(1);

    /// With whether consent is needed and the country; may be raised inside `initialize`.
    static inline Engine::Event<bool, std::string> on_gdpr_req_determined_event;

    static std::string CountryCode();
    static bool HasConsented();
    static bool NeedsConsent();

    static void initialize(float location_timeout, bool enable_logging);
    static void update_ad_attribution();
    static void determine_gdpr_requirements(float timeout);
    static void track_ftue(int ftue_stage);
    static void track_consent_result(bool consented);

private:
    static void on_geo_location_listener(const Ostrik::GeoLocationInfo& location);
    static void on_attribution_listener(const Ostrik::AttributionInfo& attribution);
    static void handle_country(std::string country);
    static void handle_failed_location();
    static Engine::Routine location_timeout_coroutine(float timeout);
    static Engine::Routine attribution_poll_coroutine();

    static inline char s_coroutine_object = 0;
    static inline bool s_location_fetch_completed = false;
    static inline int s_current_attribution_poll_delay_index = 0;
};

}  // namespace Trel

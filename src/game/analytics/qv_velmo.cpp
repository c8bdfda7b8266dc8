/*
 * Starts the publisher's library, then runs two independent flows from `initialize`: one reports
 * where the install came from, the other settles whether the player must be asked for consent. The
 * consent flow ends in `on_gdpr_req_determined_event`, either straight from saved values or after
 * a location request that races a timeout, so listeners have to subscribe before `initialize` is
 * called. The attribution flow asks again after set delays while no provider is known. Both run
 * their coroutines under `s_coroutine_object`, told apart by name.
 */
#include "game/analytics/qv_velmo.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/analytics/publisher/client_info.h"
#include "framework/analytics/publisher/data_collection.h"
#include "framework/analytics/publisher/events.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/server/get_user_attribution.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/country_codes.h"

namespace Trel {
namespace {

using Ostrik::CoroutineManager;

constexpr std::string_view LOCATION_TIMEOUT_COROUTINE = "location_timeout_coroutine";
constexpr std::string_view ATTRIBUTION_POLL_COROUTINE = "attribution_poll_coroutine";

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold outside ASCII.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Tells a saved false from no answer at all, which `get_bool` with a default cannot do. The lookup
// by Int relies on bools being saved under that type.
bool has_saved_bool(std::string_view key) {
    return SaveSystem::has_key(key, SaveKeyType::Int);
}

}  // namespace

// A saved country wins even when it is empty; the library's own value counts only while the key is
// missing.
std::string QVVelmo::CountryCode() {
    if (SaveSystem::has_key(SAVE_KEY_COUNTRY_CODE, SaveKeyType::String))
        return SaveSystem::get_string(SAVE_KEY_COUNTRY_CODE);
    return Velmo::ClientInfo::country.value_or("");
}

bool QVVelmo::HasConsented() {
    return SaveSystem::get_bool(SAVE_KEY_CONSENTED, false);
}

// Any saved answer, yes or no, ends the need to ask. Until the country has been judged, consent is
// taken to be needed.
bool QVVelmo::NeedsConsent() {
    if (has_saved_bool(SAVE_KEY_CONSENTED)) return false;
    return SaveSystem::get_bool(SAVE_KEY_NEEDED_GDPR_CONSENT, true);
}

void QVVelmo::initialize(float location_timeout, bool enable_logging) {
    const bool development = Engine::Device::IsDebugBuild() || Ostrik::QAToolkit::Instance().IsAvailable();
    Velmo::DataCollection::Init(Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::PlayerID),
                                lower(Ostrik::AppIDs::InternalGameID().value_or("")), Ostrik::AppInfo::VersionString(),
                                development ? Velmo::Stage::DEV : Velmo::Stage::PROD,
                                enable_logging ? Velmo::LogLevel::DEBUG : Velmo::LogLevel::NONE);
    update_ad_attribution();
    const std::string saved_country = SaveSystem::get_string(SAVE_KEY_COUNTRY_CODE);
    // Once the player has answered, the event carries false whatever the country needs.
    if (has_saved_bool(SAVE_KEY_CONSENTED)) return on_gdpr_req_determined_event.raise(false, saved_country);
    // Both values must be there to skip the request. A run that ended with an empty country
    // therefore asks for the location again at the next start.
    if (saved_country.empty() || !has_saved_bool(SAVE_KEY_NEEDED_GDPR_CONSENT))
        return determine_gdpr_requirements(location_timeout);
    on_gdpr_req_determined_event.raise(SaveSystem::get_bool(SAVE_KEY_NEEDED_GDPR_CONSENT), saved_country);
}

void QVVelmo::determine_gdpr_requirements(float timeout) {
    Engine::Value forced;
    if (Ostrik::QAToolkitGameOptions::Instance().try_get_option_value(GAME_OPTION_FORCE_GDPR, forced)) {
        const std::string country = forced.as_text() ? *forced.as_text() : Velmo::ClientInfo::country.value_or("");
        // The forced path saves the country but not the flag, so `NeedsConsent` goes on reading an
        // earlier flag, or true if there is none.
        SaveSystem::set_string(SAVE_KEY_COUNTRY_CODE, country);
        return on_gdpr_req_determined_event.raise(true, country);
    }
    // Reset before the request, since the answer may arrive inside the call below; the check
    // before the timer then sees true and starts none.
    s_location_fetch_completed = false;
    Ostrik::GetGeoLocation::on_get_geo_location_finished_event.subscribe(&on_geo_location_listener);
    Ostrik::GetGeoLocation::get_current_geo_location();
    auto& routines = CoroutineManager::Instance();
    routines.stop_coroutine(&s_coroutine_object, LOCATION_TIMEOUT_COROUTINE);
    if (!s_location_fetch_completed)
        routines.start_coroutine(&s_coroutine_object, LOCATION_TIMEOUT_COROUTINE, location_timeout_coroutine(timeout));
}

void QVVelmo::on_geo_location_listener(const Ostrik::GeoLocationInfo& location) {
    // Setting the flag and unsubscribing makes the timeout coroutine end without raising the event
    // a second time.
    s_location_fetch_completed = true;
    Ostrik::GetGeoLocation::on_get_geo_location_finished_event.unsubscribe(&on_geo_location_listener);
    const std::string country = location.CountryCode.value_or("");
    if (country.empty()) return handle_failed_location();
    handle_country(upper(country));
}

void QVVelmo::handle_failed_location() {
    handle_country(Velmo::ClientInfo::country.value_or(""));
}

void QVVelmo::handle_country(std::string country) {
    SaveSystem::set_string(SAVE_KEY_COUNTRY_CODE, country);
    const bool needed = CountryCodes::requires_targeted_ad_consent(country);
    SaveSystem::set_bool(SAVE_KEY_NEEDED_GDPR_CONSENT, needed);
    on_gdpr_req_determined_event.raise(needed, country);
}

// Counts down in steps of one second, so a timeout of 2.5 waits three times (2.5, 1.5, 0.5) and
// one of 0 does not wait. If no location has come by then, it closes the request as the listener
// would and falls back to the library's country.
Engine::Routine QVVelmo::location_timeout_coroutine(float timeout) {
    float remaining = timeout;
    while (remaining > 0 && !s_location_fetch_completed) {
        co_await TIMEOUT_YIELD_INSTRUCTION;
        remaining -= 1;
    }
    if (s_location_fetch_completed) co_return;
    s_location_fetch_completed = true;
    Ostrik::GetGeoLocation::on_get_geo_location_finished_event.unsubscribe(&on_geo_location_listener);
    handle_failed_location();
}

void QVVelmo::update_ad_attribution() {
    if (Engine::Preferences::get_int(SAVE_KEY_ATTRIBUTION_REPORTED, 0) == 1) return;
    Ostrik::GetUserAttribution::on_get_attribution_finished_event.subscribe(&on_attribution_listener);
    Ostrik::GetUserAttribution::get_user_ad_attribution();
}

// Handles one answer per request: it unsubscribes first, because a later poll subscribes again
// through `update_ad_attribution`.
void QVVelmo::on_attribution_listener(const Ostrik::AttributionInfo& attribution) {
    Ostrik::GetUserAttribution::on_get_attribution_finished_event.unsubscribe(&on_attribution_listener);
    const std::string provider = attribution.Provider.value_or("");
    if (provider.empty()) {
        auto& routines = CoroutineManager::Instance();
        routines.stop_coroutine(&s_coroutine_object, ATTRIBUTION_POLL_COROUTINE);
        routines.start_coroutine(&s_coroutine_object, ATTRIBUTION_POLL_COROUTINE, attribution_poll_coroutine());
        return;
    }
    // An organic install is sent as the provider alone, any other as provider and campaign: "acme"
    // and "spring" give "acme.spring".
    const bool organic = lower(provider) == "organic";
    Velmo::Events::TrackAppInstall(organic ? provider : provider + "." + attribution.Campaign.value_or(""));
    // Set only after an install was tracked, so a run that never learns the provider asks again at
    // the next start.
    Engine::Preferences::set_int(SAVE_KEY_ATTRIBUTION_REPORTED, 1);
}

// Waits for the next delay in the table and asks again, which leads back here if the provider is
// still empty. The waits of 5, 15, 30, 60 and 300 seconds add up to 410; at index 5 the polling
// ends. The index lives in memory, so a new run starts again at 5 seconds.
Engine::Routine QVVelmo::attribution_poll_coroutine() {
    constexpr int COUNT = static_cast<int>(std::size(ATTRIBUTION_POLL_WATERFALL));
    if (s_current_attribution_poll_delay_index < 0 || s_current_attribution_poll_delay_index >= COUNT) co_return;
    co_await Engine::Wait::seconds(ATTRIBUTION_POLL_WATERFALL[s_current_attribution_poll_delay_index]);
    ++s_current_attribution_poll_delay_index;
    update_ad_attribution();
}

void QVVelmo::track_ftue(int ftue_stage) {
    Velmo::Events::TrackFtueProgress(ftue_stage);
}

// Saves a refusal as well as an agreement; either one makes `NeedsConsent` false from then on.
void QVVelmo::track_consent_result(bool consented) {
    SaveSystem::set_bool(SAVE_KEY_CONSENTED, consented);
}

}  // namespace Trel

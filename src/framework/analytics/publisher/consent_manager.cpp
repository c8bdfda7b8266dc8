/*
 * Sends three kinds of request to the consent service, each as a routine on the shared VelmoObj,
 * so the public calls return without waiting for a reply. Each routine first checks the
 * identifier, then sends, waits and logs the outcome; no result goes back to the caller. Creating
 * a data subject leads on to setting its default purposes, but only when the first request
 * succeeded. Addresses, key and purpose ids are read from the settings at each use.
 */
#include "framework/analytics/publisher/consent_manager.h"

#include "engine/async/wait.h"
#include "engine/device/settings.h"
#include "engine/net/web_request.h"
#include "framework/analytics/publisher/velmo_obj.h"
#include "framework/analytics/publisher/velmo_support.h"

namespace Velmo {
namespace {

std::string base_url() {
    std::string url = Engine::Settings::get("consent.url", "https://consent.example");
    while (url.ends_with('/')) url.pop_back();
    return url;
}

// Starts the request and returns it at once; the routine that called must hold the pointer while
// it waits and reads the response. A GET leaves body at its empty default.
std::shared_ptr<Engine::WebRequest> send(Engine::WebMethod method, const std::string& url, Engine::WebHeaders headers,
                                         const std::string& body = {}) {
    Engine::WebRequestOptions options;
    options.method = method;
    options.url = url;
    options.headers = std::move(headers);
    options.body = Engine::to_bytes(body);
    options.timeout_seconds = 60;
    // 1 << 20 is 1048576 bytes.
    options.max_reply_bytes = 1 << 20;
    return Engine::WebRequest::send(std::move(options));
}

/// The id is a mail address, which must not be able to add a header of its own.
bool refuse_unsafe(std::string_view id) {
    // True means that the routine must stop. The log line leaves the identifier out, since it is
    // personal data.
    if (ConsentManager::is_header_safe(id)) return false;
    Log::Error("[OneTrust] The data subject's identifier holds control characters; nothing was sent.");
    return true;
}

}  // namespace

std::string ConsentManager::ONETRUST_APIKEY() {
    return Engine::Settings::get("consent.api_key");
}

std::string ConsentManager::ONETRUST_URL_CREATEUSER() {
    return base_url() + "/api/consentmanager/v1/datasubjects/dataelements";
}

std::string ConsentManager::ONETRUST_URL_GETUSER() {
    return base_url() + "/api/consentmanager/v1/datasubjects/profiles";
}

std::string ConsentManager::ONETRUST_URL_SETPREFS() {
    return base_url() + "/api/consentmanager/v1/preferencecenters/" +
           Engine::Settings::get("consent.preference_center_id") + "/datasubjects/preferences";
}

std::string ConsentManager::PURPOSEID_PRIVACYPOLICY() {
    return Engine::Settings::get("consent.purpose_privacy_policy");
}

std::string ConsentManager::PURPOSEID_CCPACONSENT() {
    return Engine::Settings::get("consent.purpose_ccpa_consent");
}

bool ConsentManager::is_header_safe(std::string_view value) {
    for (const char character : value) {
        // Without the cast, where char is signed, a byte such as 0xC3 from a UTF-8 letter would be
        // negative and be refused as a control character. Line feed (0x0A) and carriage return
        // (0x0D) are below 0x20 and refused, while a space, 0x20, passes.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

// The names go through quote, which also supplies the quotation marks around them, as the literals
// here have none. Ann and Lee give {"dataElements":
// [{"name":"FirstName","value":"Ann"},{"name":"LastName","value":"Lee"}]}.
std::string ConsentManager::create_data_subject_body(const std::string& firstname, const std::string& lastname) {
    return "{\"dataElements\": [{\"name\":\"FirstName\",\"value\":" + VelmoJson::quote(firstname) +
           "},{\"name\":\"LastName\",\"value\":" + VelmoJson::quote(lastname) + "}]}";
}

void ConsentManager::CreateDataSubject(const std::string& id, const std::string& firstname,
                                       const std::string& lastname) {
    VelmoObj::create().start_routine(create_routine(id, firstname, lastname));
}

void ConsentManager::SetPrefCenterDefaults(const std::string& id) {
    VelmoObj::create().start_routine(set_prefs_routine(id));
}

void ConsentManager::GetDataSubject(const std::string& id) {
    VelmoObj::create().start_routine(get_routine(id));
}

// The parameters are taken by value, here and in the other routines, because the routine goes on
// after the caller's strings may be gone.
Engine::Routine ConsentManager::create_routine(std::string id, std::string firstname, std::string lastname) {
    if (refuse_unsafe(id)) co_return;
    const std::string body = create_data_subject_body(firstname, lastname);
    // Logs the same body with stars for the names, so that the player's name stays out of this
    // line.
    Log::Debug("[OneTrust] Sending POST request: " + create_data_subject_body("***", "***"));
    const auto request = send(
        Engine::WebMethod::POST, ONETRUST_URL_CREATEUSER(),
        {{"Content-Type", "application/json"}, {"dataSubjectIdentifier", id}, {"APIKey", ONETRUST_APIKEY()}}, body);
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    if (request->Response().HasError()) {
        Log::Error("[OneTrust] POST request error: " + request->Response().error);
        co_return;
    }
    Log::Debug("[OneTrust] Received POST response.\n" + request->Response().Text());
    // Runs after the error check above, so the purposes are set only for a subject whose creation
    // was answered without an error. It starts a routine of its own and does not wait for it.
    SetPrefCenterDefaults(id);
}

Engine::Routine ConsentManager::set_prefs_routine(std::string id) {
    // Checked again because SetPrefCenterDefaults can also be called directly, without
    // create_routine before it.
    if (refuse_unsafe(id)) co_return;
    // Both purposes go out in one request; their ids are quoted like the names, so the settings
    // hold them without quotation marks.
    const std::string body = "{\"Purposes\": [{\"Id\": " + VelmoJson::quote(PURPOSEID_PRIVACYPOLICY()) +
                             "},{\"Id\": " + VelmoJson::quote(PURPOSEID_CCPACONSENT()) + "}]}";
    const auto request =
        send(Engine::WebMethod::PUT, ONETRUST_URL_SETPREFS(),
             {{"Content-Type", "application/json"}, {"identifier", id}, {"APIKey", ONETRUST_APIKEY()}}, body);
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    const auto& response = request->Response();
    if (response.HasError()) {
        Log::Error("[OneTrust] Consent Pref Center PUT request error: " + response.error);
        co_return;
    }
    Log::Debug("[OneTrust] Consent Pref Center PUT request received.\n" + std::to_string(response.status) + " | " +
               response.Text());
}

// The reply is only written to the debug log; nothing is stored or passed on.
Engine::Routine ConsentManager::get_routine(std::string id) {
    if (refuse_unsafe(id)) co_return;
    const auto request =
        send(Engine::WebMethod::GET, ONETRUST_URL_GETUSER() + "?properties=linkTokens",
             {{"Content-Type", "application/json"}, {"identifier", id}, {"APIKey", ONETRUST_APIKEY()}});
    Log::Debug("[OneTrust] Consent GET request sent.");
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    const auto& response = request->Response();
    if (response.HasError()) {
        Log::Error("[OneTrust] Consent GET request error: " + response.error);
        co_return;
    }
    Log::Debug("[OneTrust] Consent GET request received.\n" + std::to_string(response.status) + " | " +
               response.Text());
}

}  // namespace Velmo

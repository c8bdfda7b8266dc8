/*
 * Decides whether the player has approved the current privacy message, asks when needed, and
 * passes the answer to those waiting for it. The approval is a version number in the preferences,
 * which counts only while it equals the configured message version. A subscriber is either
 * answered at once or queued, and queuing may open the system dialog. Each answer, from the dialog
 * or from the game's own screen, is stored first and then relayed to the queue and to the metrics.
 * Call initialize() before subscribing, as it settles old approvals and says who does the asking.
 */
#include "game/messaging/consent/terms_of_service_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/device/preferences.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/device_utilities.h"
#include "framework/services/device/native_utilities_callback_manager.h"
#include "framework/services/device/user_ids.h"

namespace Trel {
namespace {

using Engine::Preferences;
using Ostrik::ABVariables;

// Stored in place of a version. It must differ from every message version, or a refusal would read
// as an approval.
constexpr int NOT_APPROVED = -1;
constexpr std::string_view AGREED = "Agreed", DECLINED = "Declined";
constexpr std::string_view METRICS_EVENT_OPTIONS = "options";
constexpr std::string_view METRICS_FILTER_TAG = "TermsOfService";

int message_version() {
    return ABVariables::GDPR_MESSAGE_VERSION->Value();
}

std::string_view boolean_text(bool value) {
    return value ? "True" : "False";
}

/// Nothing for no flavour, a blank before one that begins with a letter.
std::string flavour_part() {
    const std::string& flavour = Ostrik::AppInfo::ProductFlavorName();
    if (flavour.empty()) return {};
    // "Lite" becomes " Lite", while "2" stays "2". The cast is needed because isalpha() is
    // undefined for negative char values.
    return std::isalpha(static_cast<unsigned char>(flavour.front())) ? " " + flavour : flavour;
}

Engine::ValueMap answer_parameters(std::string_view answer) {
    Engine::ValueMap parameters;
    parameters["action"] = Engine::Value(std::string(answer));
    parameters["optionValue"] = Engine::Value(std::string(answer));
    return parameters;
}

}  // namespace

// Calls back at once when the answer is already known or no more asking is allowed; otherwise the
// callback waits for the next answer and is then dropped, so each subscription is answered at most
// once.
void TermsOfServiceManager::PermissionEvent::subscribe(Callback callback) const {
    if (IsGDPRPermissionGranted()) return callback(true);
    // A negative limit means no limit. With a limit of 3, the third request brings the count to 3,
    // and 3 < 3 ends the asking.
    const bool may_ask = TOTAL_GDPR_PERMISSION_ATTEMPTS < 0 || TotalGDPRRequests() < TOTAL_GDPR_PERMISSION_ATTEMPTS;
    if (!s_is_gdpr_prompt_pending && !may_ask) return callback(IsGDPRPermissionGranted());
    if (s_is_local_permission_aproved) return callback(true);
    // Queued before the dialog is requested, so that its answer finds the callback in the list.
    s_on_gdpr_permission_response.push_back(std::move(callback));
    // With local control no dialog opens here: the callback waits for on_local_gdpr_permission().
    // While a prompt is open, its answer serves this callback too.
    if (!s_is_gdpr_prompt_pending && !s_local_control_enabled) request_gdpr_permission();
}

void TermsOfServiceManager::PermissionEvent::unsubscribe(const Callback& callback) const {
    // Removes every equal callback still waiting. During a relay the list has already been taken
    // out, so this does not stop a call in that round.
    std::erase(s_on_gdpr_permission_response, callback);
}

void TermsOfServiceManager::initialize(bool local_control_enabled) {
    // Carries an approval in the older format over to the versioned one, then deletes the old key
    // so that this happens once. The advertising id is stored too, or the check below would
    // withdraw the approval straight away.
    if (Preferences::get_int(PREFS_KEY_OLD_PERMISSION) == 1) {
        set_gdpr_approval_version(true);
        set_ad_id_at_time_of_approval(current_advertiser_id());
        Preferences::delete_key(PREFS_KEY_OLD_PERMISSION);
    }
    // An approval belongs to the advertising id it was given under; when the id has changed, the
    // player counts as not having approved.
    if (AdIDAtTimeOfApproval() != current_advertiser_id())
        Preferences::set_int(PREFS_KEY_APPROVAL_VERSION, NOT_APPROVED);
    s_local_control_enabled = local_control_enabled;
    Ostrik::StatusReport::unsubscribe(&on_request_status_listener);
    Ostrik::StatusReport::subscribe(&on_request_status_listener);
}

void TermsOfServiceManager::on_local_gdpr_permission(bool is_permission_approved) {
    if (!s_local_control_enabled) {
        Ostrik::DebugManager::log_error(
            "TermsOfServiceManager on_local_gdpr_permission() could not accept non-local permission entries.");
        return;
    }
    // Set before the answer is relayed, so that a callback that looks at the flag or subscribes
    // again meets the new value.
    s_is_local_permission_aproved = is_permission_approved;
    is_permission_approved ? on_gdpr_permission_positive() : on_gdpr_permission_negative();
}

bool TermsOfServiceManager::IsGDPRPermissionGranted() {
    // The fallback counts only while no version is stored. With the prompt disabled it equals the
    // current version, so a player who was never asked counts as having approved.
    const int fallback = ABVariables::GDPR_PROMPT_ENABLED->Value() ? NOT_APPROVED : message_version();
    // Raising the message version withdraws earlier approvals: a stored 2 no longer matches a
    // version of 3.
    return Preferences::get_int(PREFS_KEY_APPROVAL_VERSION, fallback) == message_version();
}

void TermsOfServiceManager::request_gdpr_permission() {
    if (s_is_gdpr_prompt_pending) return;
    // The receiver of the dialog's answer is made on first use, so it is always there.
    Ostrik::NativeUtilitiesCallbackManager::Instance();
    // Returning here leaves the count and the pending flag untouched, so queued callbacks stay and
    // a later subscription can try again.
    if (!Ostrik::ABTestManager::Instance().IsInitialized()) {
        Ostrik::DebugManager::log_error(
            "TermsOfServiceManager request_gdpr_permission() requires ABTestManager to be initialized!");
        return;
    }
    // Counts prompts opened, not answers received.
    set_total_gdpr_requests(TotalGDPRRequests() + 1);
    s_is_gdpr_prompt_pending = true;

    // An approval of an older version is still stored as that version, so such a player gets the
    // update text; after a refusal or a changed advertising id it is the full message again.
    const bool never_approved = Preferences::get_int(PREFS_KEY_APPROVAL_VERSION, NOT_APPROVED) == NOT_APPROVED;
    const std::string message =
        never_approved ? Ostrik::AppInfo::ProductName() + flavour_part() + ABVariables::GDPR_MESSAGE_TEXT->Value()
                       : ABVariables::GDPR_UPDATE_TEXT->Value();
    const bool has_decline = ABVariables::GDPR_DECLINE_BUTTON_ENABLED->Value();
    Ostrik::DeviceUtilities::show_native_dialog(
        std::string(GDPR_TITLE_TEXT), message, std::string(GDPR_BUTTON_POSITIVE_TEXT),
        has_decline ? std::string(GDPR_BUTTON_NEGATIVE_TEXT) : std::string(), SHOULD_NEGATIVE_BE_BOLD,
        &on_gdpr_permission_positive, &on_gdpr_permission_negative);
}

int TermsOfServiceManager::TotalGDPRRequests() {
    return Preferences::get_int(PREFS_KEY_TOTAL_REQUESTS);
}

void TermsOfServiceManager::set_total_gdpr_requests(int count) {
    Preferences::set_int(PREFS_KEY_TOTAL_REQUESTS, count);
}

std::string TermsOfServiceManager::AdIDAtTimeOfApproval() {
    return Preferences::get_string(PREFS_KEY_APPROVAL_AD_ID);
}

void TermsOfServiceManager::set_ad_id_at_time_of_approval(std::string_view id) {
    Preferences::set_string(PREFS_KEY_APPROVAL_AD_ID, id);
}

void TermsOfServiceManager::set_gdpr_approval_version(bool is_approved) {
    Preferences::set_int(PREFS_KEY_APPROVAL_VERSION, is_approved ? message_version() : NOT_APPROVED);
}

void TermsOfServiceManager::on_gdpr_permission_positive() {
    // Must precede the relay, which reads the stored version back to tell the subscribers whether
    // permission is granted.
    set_gdpr_approval_version(true);
    auto parameters = answer_parameters(AGREED);
    set_ad_id_at_time_of_approval(current_advertiser_id());
    relay_gdpr_permission_response(std::move(parameters));
}

void TermsOfServiceManager::on_gdpr_permission_negative() {
    set_gdpr_approval_version(false);
    relay_gdpr_permission_response(answer_parameters(DECLINED));
}

void TermsOfServiceManager::relay_gdpr_permission_response(Engine::ValueMap event_data) {
    // Cleared before the callbacks run, so that one of them may lead to a new prompt.
    s_is_gdpr_prompt_pending = false;
    const bool is_granted = IsGDPRPermissionGranted();
    // The list is emptied before the first call, so a callback that subscribes joins the next
    // round and cannot disturb this loop.
    for (const Callback& callback : std::exchange(s_on_gdpr_permission_response, {})) callback(is_granted);
    event_data["option"] = Engine::Value(std::string("PrivacyPolicy"));
    event_data["optionType"] = Engine::Value(std::string("ToS | GDPR"));
    // Version 3 is reported as "privacyPolicyV3".
    event_data["optionVersion"] = Engine::Value(fmt::format("privacyPolicyV{}", message_version()));
    static const std::string FILTER_TAGS[] = {std::string(METRICS_FILTER_TAG)};
    Ostrik::MetricEventData metric(std::string(METRICS_EVENT_OPTIONS), event_data, FILTER_TAGS);
    Ostrik::Metrics::track_event(metric);
}

Ostrik::StatusAnswer TermsOfServiceManager::on_request_status_listener() {
    return {"Ostrik",
            std::string(MANAGER_OBJECT_NAME),
            fmt::format("\tGDPR Prompt Enabled: {}\n\tIsGDPRPermissionGranted: {}\n\tIsLocalPermissionAproved: {}\n",
                        boolean_text(ABVariables::GDPR_PROMPT_ENABLED->Value()),
                        boolean_text(IsGDPRPermissionGranted()), boolean_text(s_is_local_permission_aproved)),
            {}};
}

std::string TermsOfServiceManager::current_advertiser_id() {
    return Ostrik::UserIDs::AdvertiserID().value_or("");
}

}  // namespace Trel

/*
 * Runs three kinds of server call for cloud saves, listing headers, posting a save and fetching
 * one, and reports the outcomes through static events. A call builds its body, goes out through
 * send and comes back to a result method, which first tries a token repair, then, for headers and
 * posts, a delayed retry, and only then raises a failure. Posts go out one at a time, and those
 * made offline or during another post wait in a queue. Fetching needs the headers to be loaded
 * first. The state is static, so all callers share one header table and one queue.
 */
#include "framework/services/cloudsave/qv_cloud_save_manager.h"

#include "engine/async/routine.h"
#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/device/settings.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_info.h"
#include "framework/services/cloudsave/metrics_keys_cloud_save_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/packets/server_access.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;
using ServerAccess::data_of;

namespace {

using Keys = MetricsKeysCloudSaveManager;
constexpr auto NOT_LOGGED_IN = "User is not logged in.";

}  // namespace

void QVCloudSaveManager::initialize() {
    // The exchange raises the flag and returns its old value, so only the first call goes on to
    // subscribe.
    if (std::exchange(m_is_initialized, true)) return;
    const StatusReport::request_status_delegate listener = &QVCloudSaveManager::on_request_status_listener;
    StatusReport::unsubscribe(listener);
    StatusReport::subscribe(listener);
    // Regaining the connection is what restarts posts queued offline; without this they would wait
    // until some later post settled.
    NetworkStateManager::OnConnectedEvent().subscribe(&QVCloudSaveManager::on_connected_listener);
}

// Anything but text under the key gives an empty string, so callers such as read_header need a
// single test for empty.
std::string QVCloudSaveManager::string_or_empty(const ValueMap& data, std::string_view key) {
    const Value value = data.value_or(key);
    return value.IsText() ? *value.as_text() : "";
}

// Accepts a number sent either as an integer or as text: 1500 and "1500" both give 1500, while
// text that does not parse, such as "abc", gives 0.
std::int64_t QVCloudSaveManager::long_or_zero(const ValueMap& data, std::string_view key) {
    const Value& value = data.value_or(key);
    if (const auto number = value.as_int64()) return *number;
    const auto* text = value.as_text();
    return text ? Engine::parse_int64(*text).value_or(0) : 0;
}

// An entry that is no map gives an empty one, so nested replies can be read step by step without a
// check at each level.
ValueMap QVCloudSaveManager::dictionary_or_empty(const ValueMap& data, std::string_view key) {
    const auto map = data.value_or(key).as_map();
    return map ? *map : ValueMap();
}

ValueList QVCloudSaveManager::list_or_empty(const ValueMap& data, std::string_view key) {
    const auto list = data.value_or(key).as_list();
    return list ? *list : ValueList();
}

// The part that all three actions share; each caller adds its action and its own fields. The
// session token is read when the body is built, not when it is sent.
ValueMap QVCloudSaveManager::get_base_server_data_dictionary() {
    return {{"app_version", AppInfo::VersionString()},
            {"session_token", ServerAccess::SessionToken()},
            {"install_id", UserIDs::InstallID()}};
}

std::vector<std::shared_ptr<const CloudSaveInfo>> QVCloudSaveManager::get_available_save_states(
    std::string_view save_type) {
    const auto found = s_save_state_header_info.find(save_type);
    // Here decltype only names the vector type and evaluates nothing, so the end iterator is not
    // dereferenced and an unknown type gives an empty list. A known type gives a copy of the list
    // whose entries are shared with the table.
    return found == s_save_state_header_info.end() ? decltype(found->second)() : found->second;
}

// Posting and fetching both use this key. Changing the setting makes earlier saves unreadable
// although their checksums still match, because the checksum is taken over the scrambled text.
std::string QVCloudSaveManager::DATA_OBFUSCATION_KEY() {
    return Engine::Settings::get(DATA_OBFUSCATION_KEY_SETTING);
}

void QVCloudSaveManager::send(std::shared_ptr<EndpointsRelay> relay, const ValueMap& body, RelayListener listener) {
    // Subscribed before sending, so that even a call that finishes at once reaches the listener.
    // Retries send the same relay again without subscribing anew, and so come back to the same
    // result method.
    relay->on_call_finished_event.subscribe(listener);
    relay->send(URL_ID, std::make_shared<ValueMap>(body), true);
}

// The relay itself holds that a resent call is repaired no more, and finishes it with the repair's own error.
bool QVCloudSaveManager::repair_token(const std::shared_ptr<EndpointsRelay>& relay) {
    // Returning true means that a resend is under way: the result method must then leave without
    // raising an event, as the outcome is still open.
    if (relay->should_renew_token()) {
        ServerAccess::renew_then_resend(relay);
        return true;
    }
    if (relay->should_relogin()) {
        ServerAccess::relogin_then_resend(relay);
        return true;
    }
    return false;
}

// Returns false when the coroutine could not be started, and the callers then treat the error as
// final. The UTC time in the name tells one retry from another.
bool QVCloudSaveManager::start_retry(std::string_view name_prefix, std::shared_ptr<EndpointsRelay> relay) {
    const std::string name = fmt::format("{}{}", name_prefix, QVDateTime::UtcNow().to_string("T"));
    // The class is used without an instance, so the address of a static member serves as the
    // object that the coroutine is started for.
    return CoroutineManager::Instance().start_coroutine(&s_coroutine_object, name, retry_coroutine(std::move(relay)));
}

// Takes the relay by value, so that the coroutine itself keeps it alive through the five-second
// wait. A reference could dangle by the time of the resend.
Engine::Routine QVCloudSaveManager::retry_coroutine(std::shared_ptr<EndpointsRelay> relay) {
    co_await Engine::Wait::seconds(RETRY_POST_DELAY);
    relay->send();
}

// Headers

void QVCloudSaveManager::load_header() {
    if (!ServerAccess::IsLoggedIn()) return fail_header(ErrorCode::ClientNotAllowed, NOT_LOGGED_IN);

    auto body = get_base_server_data_dictionary();
    body["action"] = ACTION_GET_HEADER;
    // Reset for a new request only. Resends do not pass through here, so they keep counting
    // towards the limit.
    s_load_header_retry_attempts = 0;
    send(std::make_shared<EndpointsRelay>(), body, &QVCloudSaveManager::load_header_result);
}

void QVCloudSaveManager::load_header_result(std::shared_ptr<QVServerRelay> finished) {
    // The cast gives null both for a null pointer and for a relay of another type, and either one
    // ends the request as missing data.
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) {
        track_debug_metric(ACTION_GET_HEADER, ErrorCode::ClientMissingData, "Server object missing");
        return fail_header(ErrorCode::ClientMissingData, "Server object missing");
    }
    const ErrorCode code = relay->ResponseErrorCode();
    if (code != ErrorCode::None) {
        track_debug_metric(ACTION_GET_HEADER, code, relay->ResponseErrorMessage());
        // Tried before the counter is raised, so a token repair does not use up the retry.
        if (repair_token(relay)) return;
        // With a limit of 1, the first error raises the count to 1 and starts a retry; the second
        // raises it to 2 and falls through to the failure. The count is tested first, so no
        // coroutine is started past the limit.
        if (++s_load_header_retry_attempts <= MAX_HEADER_GET_RETRY_ATTEMPTS &&
            start_retry("qvcloudsavemanager_load_header_retry_", relay)) {
            return;
        }
        return fail_header(code, relay->ResponseErrorMessage());
    }
    read_header(dictionary_or_empty(data_of(*relay), "return_data"));
    // Raised after the table is replaced, so listeners can read the new headers through
    // get_header.
    OnHeaderInfoLoadSuccessEvent.raise();
    track_debug_metric(ACTION_GET_HEADER, ErrorCode::None, "");
}

// Also serves the refusal in load_header, so a failure event does not imply that a request was
// sent. Listeners get the code alone; the message goes to the log.
void QVCloudSaveManager::fail_header(ErrorCode code, const std::string& message) {
    DebugManager::log_error(
        fmt::format("QVCloudSaveManager: load_header_result: Header load failed with error: {}:{}", code, message));
    OnHeaderInfoLoadFailedEvent.raise(code);
}

void QVCloudSaveManager::read_header(const ValueMap& return_data) {
    // Cleared before reading, so a reply without a header leaves the table empty instead of
    // keeping old entries.
    s_save_state_header_info.clear();
    for (const auto& [save_type, list] : dictionary_or_empty(return_data, "header")) {
        if (list.Items().empty()) {
            Engine::Console::warning(fmt::format("Cloud save data did not have data for key \"{}\"", save_type));
            continue;
        }
        std::vector<std::shared_ptr<const CloudSaveInfo>> entries;
        for (const auto& element : list.Items()) {
            if (!element.IsMap()) continue;
            const auto& fields = element.Members();
            CloudSaveInfo info{save_type, long_or_zero(fields, "timestamp"), string_or_empty(fields, "save_id"),
                               string_or_empty(fields, "app_version")};
            // A missing or mistyped field was read as 0 or as empty text, so this one test drops
            // incomplete entries and keeps the promise that a timestamp is above 0.
            if (info.Timestamp <= 0 || info.SaveId.empty() || info.AppVersion.empty()) continue;
            entries.push_back(std::make_shared<const CloudSaveInfo>(std::move(info)));
        }
        // Sorts by descending timestamp: 100, 300, 200 becomes 300, 200, 100, which puts the
        // newest save at the front.
        std::ranges::sort(entries, std::greater(), [](const auto& entry) { return entry->Timestamp; });
        // A type whose entries were all dropped gets no key. Each list in the table therefore has
        // a first element, which load_save_state and on_request_status_listener read without
        // checking.
        if (!entries.empty()) s_save_state_header_info[save_type] = std::move(entries);
    }
}

// Posts

void QVCloudSaveManager::post_state(const std::string& save_type, const std::string& save_data) {
    // Refusals are logged and raised before anything is scrambled or queued, so they leave a post
    // in flight and the queue untouched.
    const auto refuse = [](ErrorCode code, std::string_view message) {
        DebugManager::log_error(fmt::format("QVCloudSaveManager: post_state: {}", message));
        OnSaveStatePostFailedEvent.raise(code);
    };
    if (!ServerAccess::IsLoggedIn()) return refuse(ErrorCode::ClientNotAllowed, NOT_LOGGED_IN);
    if (save_type.empty()) return refuse(ErrorCode::ClientInvalidData, "Save Type was missing");
    if (save_data.empty()) return refuse(ErrorCode::ClientInvalidData, "Save Data was missing");

    const std::string scrambled = CryptoUtilities::qv_rc4_encrypt(DATA_OBFUSCATION_KEY(), save_data);
    auto body = get_base_server_data_dictionary();
    body["action"] = ACTION_POST_SAVE_DATA;
    body["save_label"] = save_type;
    body["save_data"] = scrambled;
    // Taken over the scrambled text, so that load_state_result can check a reply before it
    // unscrambles it. Both sides must keep this order.
    body["checksum"] = CryptoUtilities::qv_md5(scrambled);

    // A queued post raises no event yet; success or failure is reported once its turn has come and
    // it has settled.
    if (!NetworkStateManager::isConnected() || s_is_posting_data) {
        s_post_data_queue.push_back(std::move(body));
        return;
    }
    start_post(std::move(body));
}

// Must be called only when no post is in flight, since the flag and the retry count belong to that
// single post.
void QVCloudSaveManager::start_post(ValueMap body) {
    s_is_posting_data = true;
    s_post_state_retry_attempts = 0;
    send(std::make_shared<EndpointsRelay>(), body, &QVCloudSaveManager::post_state_result);
}

// The flag stays up through a retry's wait and a token repair, so that no later post overtakes this one and lands
// first: the newest save on the server is always the one posted last.
void QVCloudSaveManager::post_state_result(std::shared_ptr<QVServerRelay> finished) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) {
        track_debug_metric(ACTION_POST_SAVE_DATA, ErrorCode::ClientMissingData, "Server object missing");
        settle_post();
        return OnSaveStatePostFailedEvent.raise(ErrorCode::ClientMissingData);
    }
    const ErrorCode code = relay->ResponseErrorCode();
    if (code != ErrorCode::None) {
        track_debug_metric(ACTION_POST_SAVE_DATA, code, relay->ResponseErrorMessage());
        if (repair_token(relay)) return;
        // With a limit of 3, errors one to three each start a retry, and the fourth raises the
        // count to 4 and gives up. That makes four sends at most, not counting token repairs.
        if (++s_post_state_retry_attempts <= MAX_STATE_POST_RETRY_ATTEMPTS &&
            start_retry("qvcloudsavemanager_post_state_retry_", relay)) {
            return;
        }
        DebugManager::log_error(fmt::format("QVCloudSaveManager: post_state_result: Save post failed with error: {}:{}",
                                            code, relay->ResponseErrorMessage()));
        settle_post();
        return OnSaveStatePostFailedEvent.raise(code);
    }
    // Settling comes before the event and may already start the next queued post. A listener that
    // posts again then joins the queue behind it, and IsPostingData may be true within the
    // listener.
    settle_post();
    OnSaveStatePostSuccessEvent.raise();
    track_debug_metric(ACTION_POST_SAVE_DATA, ErrorCode::None, "");
}

// Ends the current post whether it was delivered or given up, so a save that failed for good does
// not hold back those queued after it.
void QVCloudSaveManager::settle_post() {
    s_is_posting_data = false;
    send_next_post();
}

void QVCloudSaveManager::send_next_post() {
    // Leaving early loses nothing: a post in flight comes back here through settle_post, and a
    // lost connection through on_connected_listener.
    if (s_is_posting_data || s_post_data_queue.empty() || !NetworkStateManager::isConnected()) return;
    // The body is moved out first because pop_front destroys the element.
    auto body = std::move(s_post_data_queue.front());
    s_post_data_queue.pop_front();
    start_post(std::move(body));
}

void QVCloudSaveManager::on_connected_listener(bool connected) {
    if (connected) send_next_post();
}

// Fetching a save

void QVCloudSaveManager::load_save_state(const std::string& save_type, std::shared_ptr<const CloudSaveInfo> info) {
    if (!ServerAccess::IsLoggedIn()) return fail_load(ErrorCode::ClientNotAllowed, NOT_LOGGED_IN);
    if (save_type.empty()) return fail_load(ErrorCode::ClientInvalidData, "Save Type was missing.");
    // Headers are required even when the caller passes an info of its own.
    if (s_save_state_header_info.empty()) {
        return fail_load(ErrorCode::ClientInvalidData, "No header information has been loaded.");
    }
    const auto found = s_save_state_header_info.find(save_type);
    if (found == s_save_state_header_info.end()) {
        return fail_load(ErrorCode::ClientInvalidData, "Save Type not found in header information.");
    }
    // The front entry is the newest, by the sorting in read_header.
    if (!info) info = found->second.front();
    if (info->SaveId.empty()) return fail_load(ErrorCode::ClientInvalidData, "Invalid Save ID.");

    auto body = get_base_server_data_dictionary();
    body["action"] = ACTION_GET_SAVE_DATA;
    body["save_label"] = save_type;
    body["save_id"] = info->SaveId;
    // The lambda holds the info, so the reply is matched with the save that was asked for even if
    // the header table is reloaded in the meantime.
    send(std::make_shared<EndpointsRelay>(), body,
         [info](std::shared_ptr<QVServerRelay> relay) { load_state_result(std::move(relay), info); });
}

void QVCloudSaveManager::load_state_result(std::shared_ptr<QVServerRelay> finished,
                                           std::shared_ptr<const CloudSaveInfo> requested) {
    const auto relay = std::dynamic_pointer_cast<EndpointsRelay>(finished);
    if (!relay) {
        track_external_request_metric(ErrorCode::ClientMissingData, "Server object missing");
        return fail_load(ErrorCode::ClientMissingData, "Server object missing");
    }
    const ErrorCode code = relay->ResponseErrorCode();
    if (code != ErrorCode::None) {
        track_external_request_metric(code, relay->ResponseErrorMessage());
        // Unlike headers and posts, a fetch has no timed retry: an error that a token repair does
        // not cover fails at once.
        if (repair_token(relay)) return;
        return fail_load(code, relay->ResponseErrorMessage());
    }

    // The reply's data also carries the request under "send_data", and the save type is read back
    // from there.
    const auto sent = dictionary_or_empty(data_of(*relay), "send_data");
    const auto returned = dictionary_or_empty(data_of(*relay), "return_data");
    const std::string save_type = string_or_empty(sent, "save_label");
    const std::string scrambled = string_or_empty(returned, "save_data");
    if (string_or_empty(returned, "checksum") != CryptoUtilities::qv_md5(scrambled)) {
        return fail_load(ErrorCode::ClientInvalidData, "Returned save data is corrupted.");
    }
    const std::string save_data = CryptoUtilities::qv_rc4_decrypt(DATA_OBFUSCATION_KEY(), scrambled);

    // The table may have been reloaded since the request, so the type is looked up again. Only its
    // presence matters; the entry found is not used.
    const auto found = s_save_state_header_info.find(save_type);
    if (found == s_save_state_header_info.end()) {
        return fail_load(ErrorCode::ClientMissingData, "Headers do not include save type of loaded data");
    }
    // The header of the save that was asked for, which need not be the newest.
    OnSaveStateLoadSuccessEvent.raise(requested, save_data);
    track_external_request_metric(ErrorCode::None, "");
}

void QVCloudSaveManager::fail_load(ErrorCode code, const std::string& message) {
    DebugManager::log_error(
        fmt::format("QVCloudSaveManager: load_state_result: Save load failed with error: {}:{}", code, message));
    OnSaveStateLoadFailedEvent.raise(code);
}

// Reports

void QVCloudSaveManager::track_debug_metric(std::string_view action, ErrorCode code, const std::string& message) {
    // Serves header and post calls, successes included, which report the code None with an empty
    // message. The code is sent by name, and the message is wrapped as JSON text.
    track_metric(Keys::EVENT_DEBUG, {{"systemName", EMS_IDENTIFIER},
                                     {"debugAction", action},
                                     {"errorCode", Engine::enum_name(code)},
                                     {"additionalData", Engine::Json::write(ValueMap{{"errorMessage", message}})}});
}

void QVCloudSaveManager::track_external_request_metric(ErrorCode code, const std::string& message) {
    // Here the error code travels inside the additionalData JSON, while the debug event has it as
    // a parameter of its own.
    const ValueMap details{{"errorCode", Engine::enum_name(code)}, {"errorMessage", message}};
    track_metric(Keys::EVENT_EXTERNAL_REQUEST, {{"systemName", EMS_IDENTIFIER},
                                                {"systemAction", ACTION_GET_SAVE_DATA},
                                                {"systemStatus", Keys::VALUE_SYSTEM_STATUS_NONE},
                                                {"additionalData", Engine::Json::write(details)}});
}

void QVCloudSaveManager::track_metric(std::string_view name, const ValueMap& parameters) {
    // Static, so the tag is built once, on the first event, and outlives the event data made from
    // it.
    static const std::string tags[] = {std::string(Keys::TAG_SYSTEM_NAME)};
    Metrics::track_event(MetricEventData(std::string(name), parameters, tags));
}

StatusAnswer QVCloudSaveManager::on_request_status_listener() {
    std::string text;
    if (!ServerAccess::IsLoggedIn()) {
        text = "\tNot Logged In\n";
    } else if (s_save_state_header_info.empty()) {
        text = "\tNo Header Info\n";
    }
    // Logging out does not clear the header table, so the login is tested again to keep old
    // entries out of the report.
    if (ServerAccess::IsLoggedIn()) {
        for (const auto& [save_type, entries] : s_save_state_header_info) {
            const auto& newest = *entries.front();
            text += fmt::format("\tCloud Save Type: {}\n", save_type);
            text += fmt::format("\t\tSave Timestamp (Last Posted): {}\n",
                                Engine::DateTime::from_unix_seconds(static_cast<double>(newest.Timestamp)).to_string());
            text += fmt::format("\t\tSave ID (Last Posted): {}\n", newest.SaveId);
            text += fmt::format("\t\tSave AppVersion (Last Posted): {}\n", newest.AppVersion);
        }
    }
    return {"Ostrik", std::string(SYSTEM_IDENTIFIER), text, {}};
}

}  // namespace Ostrik

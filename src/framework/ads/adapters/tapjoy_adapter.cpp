/*
 * Runs the offerwall through its SDK: it connects, requests content for named placements, shows it
 * once ready and reports the results as JSON events and debug metrics. Start-up sets consent and
 * then connects, trying again after each failure until the first success, which also sets the
 * player id, sends queued actions and completes an earlier start call. A show needs a connection
 * and then polls until the content is ready or the time runs out. Pay-per-action events completed
 * while offline wait in the preferences until the next connection.
 */
#include "framework/ads/adapters/tapjoy_adapter.h"

#include <fmt/format.h>

#include "engine/async/frame_time.h"
#include "engine/async/routine.h"
#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/ads/adapters/ad_network_plugins.h"
#include "framework/ads/adapters/ad_privacy_consent.h"
#include "framework/analytics/metrics.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"

namespace Ostrik {
namespace {

using Engine::ValueMap;

// Separate keys, so that restarting one routine does not stop the other.
constexpr std::string_view RECONNECT = "TapjoyAdapter.reconnect";
constexpr std::string_view SHOW_WHEN_READY = "TapjoyAdapter.show_when_ready";

TapjoySdk& sdk() {
    return TapjoySdk::instance();
}

}  // namespace

void TapjoyAdapter::describe(Engine::TypeInfo<TapjoyAdapter>& type) {
    type.base<AdWrapperBase>();
}

bool TapjoyAdapter::IsConnected() {
    return sdk().IsConnected();
}

std::string TapjoyAdapter::SupportURL() {
    return sdk().SupportURL();
}

std::string TapjoyAdapter::TapjoySDKKey() {
    // A key that is not configured becomes an empty string, which connect passes on as it is.
    return AppIDs::get_string_id(ValidAppIDs::TapjoySdkKey).value_or(std::string());
}

void TapjoyAdapter::initialize() {
    auto& tapjoy = sdk();
    // Both privacy settings are given before connect, so they are in place when the connection is
    // made.
    tapjoy.set_subject_to_gdpr(ABVariables::GDPR_PROMPT_ENABLED->Value());
    tapjoy.set_user_consent(AdPrivacyConsent::IsGranted() ? "1" : "0");
    tapjoy.install_android_binding();
    // An SDK that is connected already has no success event left to raise for this adapter, so the
    // handler is called directly.
    if (tapjoy.IsConnected()) {
        on_connect_success();
    } else {
        // Subscribed before connect, so that an answer given during the call is not lost.
        tapjoy.on_connect_success_event.subscribe(this, &TapjoyAdapter::on_connect_success);
        tapjoy.on_connect_failure_event.subscribe(this, &TapjoyAdapter::on_connect_failure);
        connect();
    }
    if (Engine::Device::IsDebugBuild()) tapjoy.set_debug_enabled(true);
    tapjoy.on_content_shown_event.subscribe(this, &TapjoyAdapter::on_content_shown);
    tapjoy.on_content_dismissed_event.subscribe(this, &TapjoyAdapter::on_content_dismissed);
    tapjoy.on_content_ready_event.subscribe(this, &TapjoyAdapter::on_content_ready);
    tapjoy.on_request_failed_event.subscribe(this, &TapjoyAdapter::on_request_failed);
    // In the editor start-up is finished here, without waiting for a connection.
    if (Engine::Device::IsEditor()) finish_initialize();
}

void TapjoyAdapter::connect() {
    sdk().connect(TapjoySDKKey());
}

void TapjoyAdapter::on_connect_success() {
    // From here on on_connect_failure does nothing, so a late failure report cannot start the
    // retries again.
    m_connected_to_tapjoy_once = true;
    auto& tapjoy = sdk();
    // The success work is to run once. On the path that was already connected there is nothing to
    // remove.
    tapjoy.on_connect_success_event.unsubscribe(this, &TapjoyAdapter::on_connect_success);
    tapjoy.on_connect_failure_event.unsubscribe(this, &TapjoyAdapter::on_connect_failure);

    // The player id is set before the queued actions are sent, so the SDK knows whose they are.
    tapjoy.set_user_id(UserIDs::get_user_id(UserIDType::PlayerID));
    UserIDs::on_user_id_changed_event.subscribe(this, &TapjoyAdapter::on_user_id_changed);
    send_completed_actions();
    // A start call that came before the connection was only remembered in m_start_called; it is
    // carried out now.
    if (m_start_called && !s_has_started) start();
    finish_initialize();
}

void TapjoyAdapter::on_connect_failure() {
    if (m_connected_to_tapjoy_once) return;
    auto& routines = CoroutineManager::Instance();
    // Only one retry may be pending, so a second failure report restarts the wait instead of
    // adding another connect.
    routines.stop_coroutine(this, RECONNECT);
    routines.start_coroutine(this, RECONNECT, reconnect_routine(this));
}

// Makes one new attempt after CONNECTION_TIMEOUT seconds. If that fails too, the failure event
// leads back to on_connect_failure, so the attempts repeat. The adapter must still be alive when
// the wait is over.
Engine::Routine TapjoyAdapter::reconnect_routine(TapjoyAdapter* adapter) {
    co_await Engine::Wait::seconds(static_cast<float>(CONNECTION_TIMEOUT));
    adapter->connect();
}

void TapjoyAdapter::on_user_id_changed(UserIDType type) {
    if (type == UserIDType::PlayerID) sdk().set_user_id(UserIDs::get_user_id(UserIDType::PlayerID));
}

void TapjoyAdapter::shutdown() {
    auto& tapjoy = sdk();
    tapjoy.on_content_shown_event.unsubscribe(this, &TapjoyAdapter::on_content_shown);
    tapjoy.on_content_dismissed_event.unsubscribe(this, &TapjoyAdapter::on_content_dismissed);
    tapjoy.on_content_ready_event.unsubscribe(this, &TapjoyAdapter::on_content_ready);
    tapjoy.on_request_failed_event.unsubscribe(this, &TapjoyAdapter::on_request_failed);
    tapjoy.on_reward_request_event.unsubscribe(this, &TapjoyAdapter::on_reward_request);
    // A retry that is still waiting would otherwise call connect after the shutdown.
    CoroutineManager::Instance().stop_coroutine(this, RECONNECT);
}

void TapjoyAdapter::start() {
    // Remembered even when the rest cannot be done yet, because on_connect_success looks at it to
    // call start again.
    m_start_called = true;
    if (!sdk().IsConnected() || s_has_started) return;
    // The flag is static, so only one reward subscription is made even if start is called again.
    s_has_started = true;
    // Offers pay through the studio's server; the SDK's own reward requests are not used.
    sdk().on_reward_request_event.subscribe(this, &TapjoyAdapter::on_reward_request);
}

void TapjoyAdapter::request_content(const std::shared_ptr<TapjoyPlacement>& placement) {
    if (!placement) return;
    const std::string name = placement->Name();
    // An entry in the start times also marks a request as under way, so a placement is not
    // requested twice at once. The ready and failed callbacks remove it, which allows the next
    // request.
    if (m_request_start_times.contains(name)) return;
    // Noted before the request, so that a callback raised during the call finds its entry.
    m_request_start_times[name] = Engine::FrameTime::Time();
    placement->request_content();
}

std::shared_ptr<TapjoyPlacement> TapjoyAdapter::placement_of(const std::string& placement_id) {
    // The lookup adds an empty entry for a new id, which the next line fills. Later calls get the
    // same object, so its content state is kept between cache and show.
    auto& placement = m_offerwall_placements[placement_id];
    if (!placement) placement = sdk().create_placement(placement_id);
    return placement;
}

void TapjoyAdapter::show(const std::string& placement_alias, const std::string& placement_id) {
    // Only logs; the show goes on regardless.
    if (m_start_called && !s_has_started) {
        DebugManager::log_error(
            "TapjoyAdapter: IOfferwall.show: was called before system successfully started, "
            "which can lead to lost rewards.");
    }
    // Kept for base_payload, since the later content events are raised without an alias of their
    // own.
    m_current_placement_alias = placement_alias;
    m_current_placement_id = placement_id;
    // Without a connection the show ends at once with a failure event; it is not kept for later.
    if (!sdk().IsConnected()) {
        track_debug("NotConnected", {{"uiLocation", placement_id}});
        auto payload = base_payload();
        payload.insert_or_assign(std::string(AdPayloadKeys::ERROR_CODE_QV), std::string(AdErrorCodes::NOT_CONNECTED));
        return raise(OfferwallFailedToLoadEvent, payload);
    }
    auto placement = placement_of(placement_id);
    request_content(placement);
    // A show is waiting already, so no second routine is started, and the placement it waits for
    // stays the first one.
    if (m_waiting_on_content_to_show) return;
    // Set before the routine starts, because the routine clears it at its end. Set afterwards, it
    // could overwrite that and block later shows.
    m_waiting_on_content_to_show = true;
    auto& routines = CoroutineManager::Instance();
    routines.stop_coroutine(this, SHOW_WHEN_READY);
    // The routine holds its own share of the placement, which keeps the object alive during the
    // waits.
    routines.start_coroutine(this, SHOW_WHEN_READY, show_when_ready_routine(this, std::move(placement)));
}

Engine::Routine TapjoyAdapter::show_when_ready_routine(TapjoyAdapter* adapter,
                                                       std::shared_ptr<TapjoyPlacement> placement) {
    // The number of checks is rounded down: a timeout of 10 with a cooldown of 4 would give 2
    // checks.
    const int checks = static_cast<int>(CONTENT_READY_TIMEOUT / CONTENT_READY_COOLDOWN);
    for (int waits = 0; waits < checks; ++waits) {
        // The connection is tested at each check, as it may drop during the wait.
        if (sdk().IsConnected() && placement->IsContentReady()) {
            placement->show_content();
            // Both ways out of the routine clear the flag, or later shows would return early.
            adapter->m_waiting_on_content_to_show = false;
            co_return;
        }
        co_await Engine::Wait::seconds(static_cast<float>(CONTENT_READY_COOLDOWN));
    }
    track_debug("ContentNotReady", {{"uiLocation", placement->Name()}});
    auto payload = adapter->base_payload();
    payload.insert_or_assign(std::string(AdPayloadKeys::ERROR_CODE_QV), std::string(AdErrorCodes::TIMEOUT));
    raise(adapter->OfferwallFailedToLoadEvent, payload);
    adapter->m_waiting_on_content_to_show = false;
}

void TapjoyAdapter::cache(const std::string& placement_alias, const std::string& placement_id) {
    // Uses the caller's names and leaves the current ones alone, so caching one placement does not
    // change what events about a shown one report.
    auto payload = base_payload(placement_alias, placement_id);
    if (!sdk().IsConnected()) {
        payload.insert_or_assign(std::string(AdPayloadKeys::ERROR_CODE_QV), std::string(AdErrorCodes::NOT_CONNECTED));
        return raise(OfferwallFailedToLoadEvent, payload);
    }
    auto placement = placement_of(placement_id);
    if (placement->IsContentReady()) raise(OfferwallLoadedEvent, payload);
    // Asked for even when content is ready; request_content drops it if a request for this
    // placement is still open.
    request_content(placement);
}

bool TapjoyAdapter::has_cached(const std::string& placement_id) {
    if (!sdk().IsConnected()) return false;
    // Looks the placement up without adding it, so a mere question does not create one in the SDK.
    // An unknown id gives false.
    const auto found = m_offerwall_placements.find(placement_id);
    return found != m_offerwall_placements.end() && found->second && found->second->IsContentReady();
}

// Empty arguments fall back to the alias and id of the latest show, each on its own.
ValueMap TapjoyAdapter::base_payload(const std::string& alias, const std::string& id) const {
    return {{std::string(AdPayloadKeys::PROVIDER_NAME), std::string(ADAPTER_IDENTIFIER)},
            {std::string(AdPayloadKeys::PLACEMENT_ALIAS), alias.empty() ? m_current_placement_alias : alias},
            {std::string(AdPayloadKeys::PLACEMENT_ID), id.empty() ? m_current_placement_id : id}};
}

void TapjoyAdapter::raise(const AdPayloadEvent& event, const ValueMap& payload) {
    if (event.HasListeners()) event.raise(Engine::Json::write(payload));
}

void TapjoyAdapter::on_content_shown(const std::shared_ptr<TapjoyPlacement>&) {
    s_is_view_showing = true;
    raise(OfferwallDisplayedEvent, base_payload());
}

void TapjoyAdapter::on_content_dismissed(const std::shared_ptr<TapjoyPlacement>& placement) {
    s_is_view_showing = false;
    raise(OfferwallDismissedEvent, base_payload());
    // Fetches fresh content for the next visit. A null placement is ignored by request_content.
    request_content(placement);
}

void TapjoyAdapter::on_content_ready(const std::shared_ptr<TapjoyPlacement>& placement) {
    const std::string name = placement ? placement->Name() : std::string("unknown");
    // Stays at -1 when no start time is known, so such a report can be told from a real duration.
    // A request made at 12.0 and ready at 14.5 gives 2.5.
    double seconds = -1;
    if (const auto found = m_request_start_times.find(name); found != m_request_start_times.end()) {
        seconds = Engine::FrameTime::Time() - found->second;
        m_request_start_times.erase(found);
    }
    track_debug("ContentReady", {{"uiLocation", name}, {"adRequestTime", fmt::format("{}", seconds)}});
}

void TapjoyAdapter::on_request_failed(const std::shared_ptr<TapjoyPlacement>& placement, const std::string& error) {
    const std::string name = placement ? placement->Name() : std::string("unknown");
    track_debug("FailedToLoadPlacement", {{"uiLocation", name}, {"errorMessage", error}});
    // Removes the mark of the open request; left in place, it would keep this placement from being
    // requested again.
    m_request_start_times.erase(name);
    auto payload = base_payload();
    payload.insert_or_assign(std::string(AdPayloadKeys::ERROR_CODE_QV), std::string(AdErrorCodes::SDK_REPORTED_ERROR));
    payload.insert_or_assign(std::string(AdPayloadKeys::SDK_ERROR_MESSAGE), error);
    raise(OfferwallFailedToLoadEvent, payload);
}

// The details are nested as JSON text in one field, so the event keeps the same three fields
// whatever the action.
void TapjoyAdapter::track_debug(std::string_view action, const ValueMap& details) {
    Metrics::track_event(MetricEventData("debug", ValueMap{{"systemName", std::string(ADAPTER_IDENTIFIER)},
                                                           {"debugAction", std::string(action)},
                                                           {"additionalData", Engine::Json::write(details)}}));
}

// Pay-per-action events.

std::map<std::string, std::string>& TapjoyAdapter::action_ids() {
    // The table of action keys and SDK ids, built at the first call and then reused by all
    // instances.
    static std::map<std::string, std::string> s_action_ids;
    if (s_is_action_table_built) return s_action_ids;
    // Set before the list is looked at, so that a missing list is not searched for again at each
    // call.
    s_is_action_table_built = true;
    if (!AppIDs::has_string_id_list(ValidAppIDs::TapjoyPayPerActionIDs)) return s_action_ids;
    const auto entries = AppIDs::get_string_id_list(ValidAppIDs::TapjoyPayPerActionIDs);
    for (const std::string& entry : entries.value_or(std::vector<std::string>())) {
        const auto parts = Engine::split(entry, ':');
        // An entry has the form key:id, so "win:abc" maps win to abc. Any other number of parts is
        // logged and skipped, and the rest of the list is still read.
        if (parts.size() != 2) {
            DebugManager::log_error("TapjoyAdapter: Invalid action id data: " + entry);
            continue;
        }
        const std::string key(parts[0]);
        // A repeated key is only logged; the assignment below lets the later entry win.
        if (s_action_ids.contains(key)) {
            DebugManager::log_error("TapjoyAdapter: Multiple uses of same action id key: " + key);
        }
        s_action_ids[key] = std::string(parts[1]);
    }
    return s_action_ids;
}

bool TapjoyAdapter::is_action_valid(const std::string& action_id_key) {
    const auto& ids = action_ids();
    const auto found = ids.find(action_id_key);
    // An unknown key and an empty id both give false, and nothing is logged, unlike in
    // action_complete.
    return found != ids.end() && !found->second.empty();
}

void TapjoyAdapter::action_complete(const std::string& action_id_key) {
    const auto& ids = action_ids();
    const auto found = ids.find(action_id_key);
    // Neither an unknown key nor an empty id gets into the queue, so only ids from the table are
    // stored there.
    if (found == ids.end()) {
        return DebugManager::log_error("TapjoyAdapter: Invalid Tapjoy action key used in action_complete: " +
                                       action_id_key);
    }
    if (found->second.empty()) {
        return DebugManager::log_error("TapjoyAdapter: Tapjoy action ID is empty for key: " + action_id_key);
    }
    if (sdk().IsConnected()) return sdk().action_complete(found->second);
    const std::string queue = Engine::Preferences::get_string(TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY);
    // Each id is added with a bar in front: an empty queue becomes "|a", then "|a|b". The empty
    // piece before the first bar is dropped when the queue is read.
    Engine::Preferences::set_string(TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY, queue + "|" + found->second);
}

void TapjoyAdapter::on_level_change(int level) {
    // A level reported without a connection is not queued as actions are.
    if (sdk().IsConnected()) sdk().set_user_level(level);
}

void TapjoyAdapter::send_completed_actions() {
    if (!sdk().IsConnected()) return;
    std::vector<std::string> ids;
    for (const auto& piece : Engine::split(Engine::Preferences::get_string(TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY), '|')) {
        if (!piece.empty()) ids.emplace_back(piece);
    }
    // With nothing queued the preferences are not written.
    if (ids.empty()) return;
    for (const std::string& id : ids) sdk().action_complete(id);
    // Emptied only after all ids have been handed over, so an exit in between would send them
    // again rather than lose them.
    Engine::Preferences::set_string(TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY, "");
}

}  // namespace Ostrik

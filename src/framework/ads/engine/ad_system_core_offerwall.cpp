/*
 * Runs the offerwall from request to paid reward. A load picks the first provider of a placement's
 * mediation and asks its adapter to show or cache; a failure reported by that provider moves on to
 * the next one, until none can be used. Rewards take a separate path: they arrive as user packets,
 * wait in the pending list, and leave it when the packet manager reports them consumed or bad. The
 * load path and the adapter callbacks share the current mediation, provider and request time, so a
 * new load replaces what later callbacks are compared with. Consumed rewards are also written to a
 * saved history that the status report prints.
 */
#include "framework/ads/engine/ad_system_core_offerwall.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/numbers.h"
#include "engine/device/preferences.h"
#include "framework/ads/engine/ad_system_metrics.h"
#include "framework/analytics/app_health.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/server/network_environment_manager.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {

namespace {

constexpr auto OFFERWALL = AdMediation::ServiceType::Offerwall;

void breadcrumb(const std::string& message) {
    AppHealth::Instance().breadcrumb(message);
}

// A missing key and a value that is not text both give an empty string, so event listeners can
// receive empty names.
std::string text_at(const Engine::ValueMap& details, std::string_view key) {
    const auto found = details.find(key);
    const auto* text = found == details.end() ? nullptr : found->second.as_text();
    return text ? *text : std::string();
}

/// A decimal 32-bit integer with an optional sign and white space around it.
std::optional<std::int32_t> parse_amount(std::string_view text) {
    const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed first: " +25 "
    // is trimmed to "+25" and read as 25.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must be used up. "12abc" stops at the "a" and "3000000000" does not fit 32
    // bits, so both give no value rather than a partial or clipped one.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return amount;
}

// An absent list matches nothing, the same as an empty one.
bool contains(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
    return ids && std::ranges::find(*ids, id) != ids->end();
}

}  // namespace

void AdSystemCoreOfferwall::set_up_offerwall() {
    auto* owner = &listener_owner();
    SessionManager::OnApplicationPauseEvent().subscribe(
        owner, [this](bool new_session) { on_application_pause_offerwall(new_session); });
    SessionManager::OnApplicationResumeEvent().subscribe(
        owner, [this](bool new_session) { on_application_resume_offerwall(new_session); });
    // The listener is created once and kept, because the same object is needed to unsubscribe it.
    if (!m_status_listener) m_status_listener.emplace(owner, [this] { return on_request_status_listener(); });
    // Unsubscribing first keeps a repeated call from adding the status section to the report
    // twice.
    StatusReport::unsubscribe(*m_status_listener);
    StatusReport::subscribe(*m_status_listener);
}

void AdSystemCoreOfferwall::start_offerwall() {
    // Before any adapter is registered the call does nothing and leaves the flag unset, so it can
    // be made again later. After the first effective call it has no further effect, which keeps
    // adapters from being started twice and packets from being handled twice.
    if (m_has_started || !has_registered_adapters()) return;
    m_has_started = true;
    for (IOfferwall* adapter : registered_offerwall_adapters()) adapter->start();
    UserPacketManager::Instance().subscribe_packet_received_delegate(UserPacketManager::packet_received_delegate(
        &listener_owner(), [this](std::vector<Packet> packets) { return on_packet_received_listener(packets); }));
}

// Returns true when an adapter was asked to show or cache, not when an ad is ready; the outcome
// comes later through the listeners. On false, the failed event has already been raised, so the
// caller need not raise it again.
bool AdSystemCoreOfferwall::load_offerwall(const std::string& placement_alias, bool show_immediate,
                                           const AdEventData& event_data) {
    breadcrumb("load_offerwall " + placement_alias);
    // Tested before the profile, so a forced failure works without one. It returns true because
    // the failure is reported as an event, as a provider's would be.
    if (debug_fail_offerwall()) {
        raise_offerwall_auto_fail(placement_alias);
        return true;
    }
    // One exit for the failures found here: it records the metric, raises the event and returns
    // false. The event's first argument is the reason, such as "NoProfile", whereas
    // offerwall_failed_to_load_listener passes the provider's name in that place.
    const auto fail = [&](std::string_view reason, std::string_view error) {
        AdSystemMetrics::track_early_failure(OFFERWALL, reason, placement_alias, error, nullptr);
        on_offerwall_failed_event.raise(std::string(reason), placement_alias);
        return false;
    };
    if (!has_current_profile()) return fail("NoProfile", "ERROR_QV_NO_PROFILE");
    m_offerwall_mediation = get_current_mediation(OFFERWALL, placement_alias);
    if (!m_offerwall_mediation) return fail("NoMediation", "ERROR_QV_NO_MEDIATION");
    // Remembers the caller's choice for later attempts: try_next_offerwall reads it back, so a
    // request to cache never turns into a show when the first provider fails.
    m_offerwall_mediation->m_cache_placement = !show_immediate;
    m_offerwall_provider = m_offerwall_mediation->get_first_provider();
    if (!m_offerwall_provider) return fail("NoProvider", "ERROR_QV_NO_PROVIDER");
    // Start of the time reported by the displayed and failed listeners. Moving on to the next
    // provider does not reset it, so the figure covers the whole chain of attempts.
    m_offerwall_request_time = QVDateTime::Now();
    AdSystemMetrics::store_additional_metric_data(OFFERWALL, event_data.get());
    if (show_or_cache_offerwall(show_immediate)) return true;
    breadcrumb("load_offerwall failed " + placement_alias);
    return fail("NoAdWrapper", "ERROR_QV_COULD_NOT_FIND_AD_WRAPPER");
}

// False means that no provider is selected or its adapter was not found, and in that case neither
// the active flag nor the banner has been touched.
bool AdSystemCoreOfferwall::show_or_cache_offerwall(bool show_immediate) {
    if (!m_offerwall_provider || !m_offerwall_mediation) return false;
    IOfferwall* adapter = get_offerwall_adapter(m_offerwall_provider->m_provider);
    if (!adapter) return false;
    const std::string& alias = m_offerwall_mediation->placement_alias();
    if (show_immediate) {
        // The flag is set and the banner held before show(), so a callback that comes during the
        // call already finds both in place.
        m_offerwall_is_active = true;
        hold_banner_for_offerwall();
        adapter->show(alias, m_offerwall_provider->m_provider_placement_id);
    } else {
        adapter->cache(alias, m_offerwall_provider->m_provider_placement_id);
    }
    return true;
}

// Called after a failure. False means either that the providers are used up or that the next one
// has no adapter; the caller treats both as the end of the request.
bool AdSystemCoreOfferwall::try_next_offerwall() {
    breadcrumb("try_next_offerwall");
    if (!m_offerwall_mediation) return false;
    m_offerwall_provider = m_offerwall_mediation->get_next_provider();
    if (!m_offerwall_provider) return false;
    return show_or_cache_offerwall(!m_offerwall_mediation->m_cache_placement);
}

bool AdSystemCoreOfferwall::has_cached_offerwall(const std::string& placement_alias) {
    if (!has_current_profile()) return false;
    const auto mediation = get_current_mediation(OFFERWALL, placement_alias);
    if (!mediation) return false;
    // Asks the providers in mediation order and stops at the first with a cached ad. One without
    // an adapter is skipped here, unlike in a load, where it ends the attempt.
    for (auto provider = mediation->get_first_provider(); provider; provider = mediation->get_next_provider()) {
        IOfferwall* adapter = get_offerwall_adapter(provider->m_provider);
        if (adapter && adapter->has_cached(provider->m_provider_placement_id)) return true;
    }
    return false;
}

void AdSystemCoreOfferwall::offerwall_failed_to_load_listener(std::string event_details_json) {
    breadcrumb("offerwall_failed_to_load");
    const auto details = read_event_details(event_details_json);
    // Measured and tracked before the checks below, so each reported failure is counted, even one
    // that no longer belongs to the current request. Parts of a millisecond are cut off: 1234.9
    // becomes 1234.
    const auto elapsed = QVDateTime::Now() - m_offerwall_request_time;
    AdSystemMetrics::track_ad_request(OFFERWALL, "Failed", details,
                                      Engine::saturate(std::trunc(elapsed.TotalMilliseconds())));
    if (!m_offerwall_mediation || !m_offerwall_provider) return;
    const std::string provider = text_at(details, "QV_PROVIDER_NAME");
    const std::string alias = text_at(details, "QV_PLACEMENT_ALIAS");
    // A failure that does not match the current provider is ignored from here on. Without this
    // test a late report from an earlier provider would skip the one now being tried.
    if (!AdMediation::failure_matches_provider(provider, alias, *m_offerwall_provider)) return;
    if (try_next_offerwall()) return;
    // Reached when no further attempt could be made. The state is cleared and the banner released
    // before the event, so a listener that starts a new load begins from a settled state.
    m_offerwall_is_active = false;
    release_banner_after_offerwall();
    on_offerwall_failed_event.raise(provider, alias);
}

void AdSystemCoreOfferwall::offerwall_loaded_listener(std::string event_details_json) {
    breadcrumb("offerwall_loaded");
    // With nobody listening there is no need to parse the details, as this callback records no
    // metric.
    if (!on_offerwall_loaded_event.HasListeners()) return;
    const auto details = read_event_details(event_details_json);
    on_offerwall_loaded_event.raise(text_at(details, "QV_PROVIDER_NAME"), text_at(details, "QV_PLACEMENT_ALIAS"));
}

void AdSystemCoreOfferwall::offerwall_displayed_listener(std::string event_details_json) {
    breadcrumb("offerwall_displayed");
    // Parsed even without listeners, because the metric needs the details.
    const auto details = read_event_details(event_details_json);
    const auto elapsed = QVDateTime::Now() - m_offerwall_request_time;
    AdSystemMetrics::track_ad_request(AdMediation::ServiceType::Offerwall, "Succeeded", details,
                                      Engine::saturate(std::trunc(elapsed.TotalMilliseconds())));
    if (on_offerwall_displayed_event.HasListeners()) {
        on_offerwall_displayed_event.raise(text_at(details, "QV_PROVIDER_NAME"),
                                           text_at(details, "QV_PLACEMENT_ALIAS"));
    }
}

void AdSystemCoreOfferwall::offerwall_clicked_listener(std::string) {
    breadcrumb("offerwall_clicked");
}

void AdSystemCoreOfferwall::offerwall_dismissed_listener(std::string event_details_json) {
    breadcrumb("offerwall_dismissed");
    m_offerwall_is_active = false;
    // Dismissal does not carry the reward itself; rewards come as user packets through
    // on_packet_received_listener.
    UserPacketManager::Instance().reset_get_packets_heartbeat_frequency();
    if (NetworkEnvironmentManager::CurrentEnvironment() != EnvironmentType::Production) {
        TextAlertDisplay::Instance().display_debug_alert(std::string(NON_PRODUCTION_DISMISS_ALERT), false);
    }
    // Done before the early return below, so the banner comes back whether or not anyone listens
    // for the dismissal.
    release_banner_after_offerwall();
    if (!on_offerwall_dismissed_event.HasListeners()) return;
    const auto details = read_event_details(event_details_json);
    on_offerwall_dismissed_event.raise(text_at(details, "QV_PROVIDER_NAME"), text_at(details, "QV_PLACEMENT_ALIAS"));
}

void AdSystemCoreOfferwall::on_application_pause_offerwall(bool) {
    if (!m_offerwall_mediation || !m_offerwall_provider) return;
    // The adapter is looked up by the last selected provider, which stays set after dismissal, so
    // that adapter still hears of pauses and resumes when no offerwall is open.
    if (IOfferwall* adapter = get_offerwall_adapter(m_offerwall_provider->m_provider)) adapter->on_pause();
}

void AdSystemCoreOfferwall::on_application_resume_offerwall(bool) {
    if (!m_offerwall_mediation || !m_offerwall_provider) return;
    if (IOfferwall* adapter = get_offerwall_adapter(m_offerwall_provider->m_provider)) adapter->on_unpause();
}

// Turns offerwall packets into pending rewards and returns those packets. The returned list leaves
// out other system types but includes duplicates and packets marked invalid.
std::vector<AdSystemCoreOfferwall::Packet> AdSystemCoreOfferwall::on_packet_received_listener(
    std::vector<Packet> packets) {
    if (packets.empty()) return {};
    breadcrumb("offerwall packet_received");
    std::erase_if(packets, [](const Packet& packet) { return packet.SystemType != USER_PACKET_IDENTIFIER_OFFERWALL; });
    if (packets.empty()) return {};

    std::vector<Packet> invalid;
    for (const Packet& packet : packets) {
        auto info = parse_offerwall_reward_info(packet);
        if (!info.is_valid()) {
            invalid.push_back(packet);
            continue;
        }
        // A reward already waiting is not added again when its packet arrives a second time;
        // otherwise it would stand twice in the list given to listeners and be recorded twice on
        // consumption.
        const bool known = std::ranges::any_of(m_pending_offerwall_rewards, [&](const OfferwallRewardInfo& pending) {
            return pending.m_reward_id == info.m_reward_id;
        });
        if (!known) m_pending_offerwall_rewards.push_back(std::move(info));
    }
    if (!invalid.empty()) UserPacketManager::Instance().mark_packets_invalid({}, invalid);
    // The event carries the entire pending list, not just the new rewards, and is raised even if
    // this batch added none. Listeners must therefore expect to see the same reward again until it
    // is consumed.
    if (!m_pending_offerwall_rewards.empty()) {
        breadcrumb("on_offerwall_rewards_pending_event fired");
        on_offerwall_rewards_pending_event.raise(m_pending_offerwall_rewards);
    }
    return packets;
}

// Reads the reward type before the comma and the amount from the third character after it.
// "coins,x:50" gives the type "coins" and the amount 50.
OfferwallRewardInfo AdSystemCoreOfferwall::parse_offerwall_reward_info(const Packet& reward_packet) {
    const std::string& data = reward_packet.PacketData;
    const auto comma = data.find(',');
    // Exactly one comma is required: both "coins" and "coins,x:50,7" are logged and give an empty
    // info, which the caller puts to is_valid().
    if (comma == std::string::npos || data.find(',', comma + 1) != std::string::npos) {
        DebugManager::log_error(
            "AdSystemCoreOfferwall: parse_offerwall_reward_info: unable to parse reward information from packet: " +
            reward_packet.to_string());
        AppHealth::Instance().log_error("parse_offerwall_reward_info failed", false,
                                        std::map<std::string, std::string>{{"packet", data}});
        return {};
    }
    std::string reward_type = data.substr(0, comma);
    const std::string_view amount_part = std::string_view(data).substr(comma + 1);
    // The two characters after the comma are not part of the amount.
    const auto amount = amount_part.size() < 2 ? std::nullopt : parse_amount(amount_part.substr(2));
    if (!amount) {
        DebugManager::log_error(
            "AdSystemCoreOfferwall: parse_offerwall_reward_info: unable to parse reward amount from packet: " +
            reward_packet.to_string());
    }
    // An unreadable amount becomes 0 while the source, id and type are kept; the caller's
    // is_valid() then decides whether the packet is used.
    return {reward_packet.Source, reward_packet.PacketID, std::move(reward_type), amount.value_or(0)};
}

// An empty list means all pending rewards, not none. The rewards stay pending until the result
// arrives in on_consume_finished_listener, so a call alone changes nothing in the list.
void AdSystemCoreOfferwall::consume_offerwall_rewards(const std::vector<std::string>& reward_ids) {
    if (m_pending_offerwall_rewards.empty()) return;
    std::vector<std::string> ids = reward_ids;
    if (ids.empty()) {
        for (const auto& reward : m_pending_offerwall_rewards) ids.push_back(reward.m_reward_id);
    }
    UserPacketManager::Instance().consume_pending_packets(
        UserPacketManager::HandleCallback(
            &listener_owner(),
            [this](UserPacketManager::HandlePacketResult result, UserPacketManager::ErrorCode error) {
                on_consume_finished_listener(std::move(result), error);
            }),
        ids);
}

// Moves the rewards with the given ids out of the pending list. Ids with no pending reward are
// passed over, and an absent list takes nothing.
std::vector<OfferwallRewardInfo> AdSystemCoreOfferwall::take_pending(
    const std::optional<std::vector<std::string>>& ids) {
    std::vector<OfferwallRewardInfo> taken;
    std::erase_if(m_pending_offerwall_rewards, [&](const OfferwallRewardInfo& reward) {
        if (!contains(ids, reward.m_reward_id)) return false;
        // Copied out before erase_if removes it; after the call the element is gone from the
        // pending list.
        taken.push_back(reward);
        return true;
    });
    return taken;
}

OfferwallTransactionType AdSystemCoreOfferwall::transaction_type_of(const OfferwallRewardInfo& reward) {
    const auto& types = AdSystemConfig::OfferwallTransactionTypes();
    const auto found = types.find(reward.m_reward_type);
    if (found != types.end()) return found->second;
    DebugManager::log_error(
        "AdSystemCoreOfferwall: on_consume_finished_listener: Could not find metrics transaction "
        "type defined in AdSystemConfig for reward_type: " +
        reward.m_reward_type);
    // An unknown reward type is logged but does not stop the payout: the reward is still tracked
    // and handed to listeners, with this value as its transaction type.
    return OfferwallTransactionType::Invalid;
}

void AdSystemCoreOfferwall::on_consume_finished_listener(UserPacketManager::HandlePacketResult result,
                                                         UserPacketManager::ErrorCode) {
    // Consumed rewards are taken first, so an id present in both lists counts as consumed. Rewards
    // named in neither list stay pending and can be tried again.
    const auto consumed = take_pending(result.HandledIDs);
    const auto rejected = take_pending(result.BadIDs);
    const auto transaction = [](const OfferwallRewardInfo& reward) {
        return "OW" + Engine::enum_name(transaction_type_of(reward));
    };
    for (const auto& reward : rejected) {
        AdSystemMetrics::track_local_transaction(AdMediation::ServiceType::Offerwall, "Failed", reward,
                                                 transaction(reward));
    }
    for (const auto& reward : consumed) {
        AdSystemMetrics::track_local_transaction(AdMediation::ServiceType::Offerwall, "Succeeded", reward,
                                                 transaction(reward));
        add_rewarded_history(reward);
        Engine::ValueMap parameters;
        parameters["af_adrev_network_name"] = Engine::Value(reward.m_provider_name);
        parameters["af_quantity"] = Engine::Value(reward.m_reward_amount);
        AppsFlyer::track_event(std::string(APPSFLYER_TRACK_OFFER_COMPLETED), parameters);
    }
    // Raised last, when metrics and history are already written, and also when both lists are
    // empty, so a waiting caller gets an answer even if nothing was matched.
    on_offerwall_rewards_consumed_event.raise(consumed, rejected);
}

void AdSystemCoreOfferwall::add_rewarded_history(const OfferwallRewardInfo& reward) {
    auto& history = OfferwallRewardedHistory();
    // A reward of 50 from "NetA" is stored as "+50 - NetA - " followed by the current time.
    history.Add(
        fmt::format("+{0} - {1} - {2}", reward.m_reward_amount, reward.m_provider_name, QVDateTime::Now().to_string()));
    std::string saved;
    for (int index = 0; index < history.Count(); ++index) {
        // The bar goes between entries only and is the mark load_history splits at, so the text of
        // an entry must not contain one.
        if (index > 0) saved += '|';
        saved += history[index];
    }
    Engine::Preferences::set_string(ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY, saved);
    Engine::Preferences::flush();
}

CircularBuffer<std::string> AdSystemCoreOfferwall::load_history(std::string_view key) {
    CircularBuffer<std::string> history(MAX_NUM_OFFERWALL_HISTORY);
    const std::string saved = Engine::Preferences::get_string(key);
    std::size_t start = 0;
    while (start <= saved.size()) {
        // Taking the smaller value turns "not found" into the end of the text. Otherwise end + 1
        // would wrap round to 0 and the loop would start again without end.
        const auto end = std::min(saved.find('|', start), saved.size());
        // Empty pieces are dropped: "a||b" gives "a" and "b", and an empty saved text gives an
        // empty history.
        if (end > start) history.Add(saved.substr(start, end - start));
        start = end + 1;
    }
    return history;
}

CircularBuffer<std::string>& AdSystemCoreOfferwall::OfferwallDisplayHistory() {
    // Read from the preferences on first use and kept afterwards, so later changes to the saved
    // text are not seen by this object.
    if (!m_offerwall_display_history)
        m_offerwall_display_history = load_history(ENTRY_OFFERWALL_DISPLAY_HISTORY_SAVE_KEY);
    return *m_offerwall_display_history;
}

// Loaded on first use like the display history. add_rewarded_history goes through here too, so
// saved entries are read in before the text is overwritten.
CircularBuffer<std::string>& AdSystemCoreOfferwall::OfferwallRewardedHistory() {
    if (!m_offerwall_rewarded_history)
        m_offerwall_rewarded_history = load_history(ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY);
    return *m_offerwall_rewarded_history;
}

// Builds this system's section of the status report, one indented line per entry. Asking for the
// report can be what first loads the two histories.
StatusAnswer AdSystemCoreOfferwall::on_request_status_listener() {
    std::string report = "\tOfferwall Display History:\n";
    for (int index = 0; index < OfferwallDisplayHistory().Count(); ++index) {
        if (!OfferwallDisplayHistory()[index].empty()) report += "\t\t" + OfferwallDisplayHistory()[index] + "\n";
    }
    report += "\tOfferwall Reward History:\n";
    for (int index = 0; index < OfferwallRewardedHistory().Count(); ++index) {
        if (!OfferwallRewardedHistory()[index].empty()) report += "\t\t" + OfferwallRewardedHistory()[index] + "\n";
    }
    return {"Ostrik", std::string(OFFERWALL_SYSTEM_IDENTIFIER), report, {}};
}

}  // namespace Ostrik

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "engine/core/lifeline.h"
#include "engine/core/time/date_time.h"
#include "framework/ads/ad_mediation.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/ads/contract/ad_kinds.h"
#include "framework/ads/engine/ad_system_config.h"
#include "framework/ads/engine/offerwall_reward_info.h"
#include "framework/foundation/data/circular_buffer.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/services/packets/user_packet_manager.h"

namespace Ostrik {

/// The offerwall part of the ad engine. Its rewards come not through the adapter but as user packets that the offer
/// network has the server leave for the player: they are kept as pending rewards until the game asks to consume them,
/// and each paid one is measured and kept in a saved history.
class AdSystemCoreOfferwall {
public:
    using Packet = UserPacketManager::Packet;
    using PlacementEvent = Engine::Event<std::string, std::string>;

    static constexpr std::string_view USER_PACKET_IDENTIFIER_OFFERWALL = "Offerwall";
    static constexpr std::string_view OFFERWALL_SYSTEM_IDENTIFIER = "AdSystem.Offerwall";
    static constexpr int MAX_NUM_OFFERWALL_HISTORY = 50;
    static constexpr std::string_view ENTRY_OFFERWALL_DISPLAY_HISTORY_SAVE_KEY =
        "AdSystemCoreOfferwall::OfferwallDisplayHistory";
    static constexpr std::string_view ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY =
        "AdSystemCoreOfferwall::OfferwallRewardedHistory";
    static constexpr std::string_view APPSFLYER_TRACK_OFFER_COMPLETED = "OfferCompleted";
    static constexpr std::string_view NON_PRODUCTION_DISMISS_ALERT =
        "Offerwall S2S Rewards only works on the Production Network Environment";

    static inline PlacementEvent on_offerwall_failed_event;
    static inline PlacementEvent on_offerwall_loaded_event;
    static inline PlacementEvent on_offerwall_displayed_event;
    static inline PlacementEvent on_offerwall_dismissed_event;
    /// Raised with the whole pending list after every batch that held an offerwall packet.
    static inline Engine::Event<std::vector<OfferwallRewardInfo>&> on_offerwall_rewards_pending_event;
    /// Raised with (consumed, rejected) after every consume result.
    static inline Engine::Event<const std::vector<OfferwallRewardInfo>&, const std::vector<OfferwallRewardInfo>&>
        on_offerwall_rewards_consumed_event;

    virtual ~AdSystemCoreOfferwall() = default;

    /// Once, when some adapter is registered: starts every offerwall adapter and listens for reward packets.
    void start_offerwall();
    bool HasStarted() const { return m_has_started; }
    void set_has_started(bool value) { m_has_started = value; }
    bool is_offerwall_active() const { return m_offerwall_is_active; }

    /// The request flow of rewarded videos, for the offerwall.
    bool load_offerwall(const std::string& placement_alias, bool show_immediate, const AdEventData& event_data);
    bool has_cached_offerwall(const std::string& placement_alias);

    void offerwall_failed_to_load_listener(std::string event_details_json);
    void offerwall_loaded_listener(std::string event_details_json);
    void offerwall_displayed_listener(std::string event_details_json);
    void offerwall_clicked_listener(std::string event_details_json);
    void offerwall_dismissed_listener(std::string event_details_json);
    void on_application_pause_offerwall(bool should_start_new_session);
    void on_application_resume_offerwall(bool should_start_new_session);

    /// Answers the offerwall packets of the batch, valid or not, as handled.
    std::vector<Packet> on_packet_received_listener(std::vector<Packet> packets);
    OfferwallRewardInfo parse_offerwall_reward_info(const Packet& reward_packet);
    /// Every pending reward when `reward_ids` is empty.
    void consume_offerwall_rewards(const std::vector<std::string>& reward_ids);
    void on_consume_finished_listener(UserPacketManager::HandlePacketResult result,
                                      UserPacketManager::ErrorCode error_code);

    std::vector<OfferwallRewardInfo>& PendingOfferwallRewards() { return m_pending_offerwall_rewards; }
    void set_pending_offerwall_rewards(std::vector<OfferwallRewardInfo> rewards) {
        m_pending_offerwall_rewards = std::move(rewards);
    }
    CircularBuffer<std::string>& OfferwallDisplayHistory();
    void set_offerwall_display_history(CircularBuffer<std::string> history) {
        m_offerwall_display_history = std::move(history);
    }
    CircularBuffer<std::string>& OfferwallRewardedHistory();
    void set_offerwall_rewarded_history(CircularBuffer<std::string> history) {
        m_offerwall_rewarded_history = std::move(history);
    }

    StatusAnswer on_request_status_listener();

protected:
    /// The engine's start-up part: lifecycle and status subscriptions.
    void set_up_offerwall();
    bool show_or_cache_offerwall(bool show_immediate);
    bool try_next_offerwall();
    static OfferwallTransactionType transaction_type_of(const OfferwallRewardInfo& reward);

    // What the engine answers.
    /// What the listeners of this part live with.
    virtual Engine::Tracked& listener_owner() = 0;
    virtual std::vector<IOfferwall*> registered_offerwall_adapters() = 0;
    virtual bool has_registered_adapters() const = 0;
    virtual IOfferwall* get_offerwall_adapter(const std::string& identity) = 0;
    virtual Engine::ValueMap read_event_details(const std::string& json_data) const = 0;
    virtual bool has_current_profile() const = 0;
    virtual std::shared_ptr<AdMediation> get_current_mediation(AdMediation::ServiceType type,
                                                               const std::string& placement_alias) = 0;
    virtual bool debug_fail_offerwall() const = 0;
    /// Raises the failed event with "AutoFail" a moment later.
    virtual void raise_offerwall_auto_fail(const std::string& placement_alias) = 0;
    /// Hides the banner while the offerwall is up.
    virtual void hold_banner_for_offerwall() = 0;
    /// Gives the banner back after a full-screen ad.
    virtual void release_banner_after_offerwall() = 0;

    std::shared_ptr<AdProvider> m_offerwall_provider;
    std::shared_ptr<AdMediation> m_offerwall_mediation;
    bool m_offerwall_is_active = false;
    Engine::DateTime m_offerwall_request_time = {};

private:
    static CircularBuffer<std::string> load_history(std::string_view key);
    void add_rewarded_history(const OfferwallRewardInfo& reward);
    std::vector<OfferwallRewardInfo> take_pending(const std::optional<std::vector<std::string>>& ids);

    std::optional<StatusReport::request_status_delegate> m_status_listener;
    std::optional<CircularBuffer<std::string>> m_offerwall_display_history;
    std::optional<CircularBuffer<std::string>> m_offerwall_rewarded_history;
    bool m_has_started = false;
    std::vector<OfferwallRewardInfo> m_pending_offerwall_rewards;
};

}  // namespace Ostrik

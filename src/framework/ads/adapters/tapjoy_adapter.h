#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "framework/ads/contract/ad_kinds.h"
#include "framework/services/device/user_ids.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

class TapjoyPlacement;

/// The offerwall network: connects with the SDK key of the app ids, shows the content of the profile's placement,
/// and reports the player's milestones, which it keeps while it is not connected. The offers pay through user
/// packets from the studio's server, never through this adapter.
class TapjoyAdapter : public AdWrapperBase, public IOfferwall {
public:
    static constexpr std::string_view ADAPTER_IDENTIFIER = "Tapjoy";
    static constexpr std::string_view TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY = "TapjoyAdapter::QueuedPPEEvents";
    static constexpr double CONNECTION_TIMEOUT = 10.0;
    static constexpr double CONTENT_READY_COOLDOWN = 1.0;
    static constexpr double CONTENT_READY_TIMEOUT = 20.0;

    static void describe(Engine::TypeInfo<TapjoyAdapter>& type);

    /// The offerwall was started while connected.
    static bool HasStarted() { return s_has_started; }
    /// The offerwall's view is open.
    static bool IsViewShowing() { return s_is_view_showing; }
    static bool IsConnected();
    static std::string SupportURL();
    static std::string TapjoySDKKey();

    /// Reports a milestone by its key in the app ids' pay-per-action table; queued while not connected.
    static void action_complete(const std::string& action_id_key);
    static bool is_action_valid(const std::string& action_id_key);
    static void on_level_change(int level);
    /// Sends what was queued while not connected.
    static void send_completed_actions();

    std::string identity() const override { return std::string(ADAPTER_IDENTIFIER); }
    void initialize() override;
    void shutdown() override;
    void enable_test_mode() override {}

    void start() override;
    void show(const std::string& placement_alias, const std::string& placement_id) override;
    void cache(const std::string& placement_alias, const std::string& placement_id) override;
    bool has_cached(const std::string& placement_id) override;
    void on_pause() override {}
    void on_unpause() override {}
    void on_quit() override {}

private:
    void connect();
    void on_connect_success();
    void on_connect_failure();
    void on_user_id_changed(UserIDType type);
    static Engine::Routine reconnect_routine(TapjoyAdapter* adapter);

    void on_content_shown(const std::shared_ptr<TapjoyPlacement>& placement);
    void on_content_dismissed(const std::shared_ptr<TapjoyPlacement>& placement);
    void on_content_ready(const std::shared_ptr<TapjoyPlacement>& placement);
    void on_request_failed(const std::shared_ptr<TapjoyPlacement>& placement, const std::string& error);
    void on_reward_request(const std::shared_ptr<TapjoyPlacement>&, const std::string&) {}

    void request_content(const std::shared_ptr<TapjoyPlacement>& placement);
    std::shared_ptr<TapjoyPlacement> placement_of(const std::string& placement_id);
    static Engine::Routine show_when_ready_routine(TapjoyAdapter* adapter, std::shared_ptr<TapjoyPlacement> placement);
    Engine::ValueMap base_payload(const std::string& alias = {}, const std::string& id = {}) const;
    static void raise(const AdPayloadEvent& event, const Engine::ValueMap& payload);

    static std::map<std::string, std::string>& action_ids();
    static void track_debug(std::string_view action, const Engine::ValueMap& details);

    static inline bool s_has_started = false;
    static inline bool s_is_view_showing = false;
    static inline bool s_is_action_table_built = false;

    bool m_connected_to_tapjoy_once = false;
    bool m_waiting_on_content_to_show = false;
    std::map<std::string, double> m_request_start_times;
    std::map<std::string, std::shared_ptr<TapjoyPlacement>> m_offerwall_placements;
    std::string m_current_placement_alias, m_current_placement_id;
    bool m_start_called = false;
};

}  // namespace Ostrik

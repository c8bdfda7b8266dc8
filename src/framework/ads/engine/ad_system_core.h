/*
 * Joins the ad-flow base classes to the engine: the bases decide when to load, show or retry, and
 * this class answers their questions through the protected overrides. The offerwall flow, for
 * example, asks whether there is a current profile, then for the mediation of an ad kind and
 * alias, then for the adapter that a provider names. Adapters are kept once, by name, and
 * get_sdk_as turns a name into the interface a caller needs. The adapter registry and the current
 * profile are the state that the flows share through these overrides.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/ads/engine/ad_system_core_offerwall.h"
#include "framework/ads/engine/ad_system_profile.h"

namespace Ostrik {

/// The ad engine: registers the networks' adapters and follows their start-up, keeps the placement profiles and the
/// current one, and runs the request flows of every ad kind.
class AdSystemCore : public Engine::Component, public AdSystemCoreFlows, public AdSystemCoreOfferwall {
public:
    using ServiceType = AdMediation::ServiceType;

    // Keys of the event details that parse_event_details_json returns. The offerwall code reads
    // the provider and alias by writing the same text as literals, so a changed value here has to
    // be changed there too.
    static constexpr std::string_view JSON_KEY_PROVIDER_NAME = "QV_PROVIDER_NAME";
    static constexpr std::string_view JSON_KEY_PLACEMENT_ALIAS = "QV_PLACEMENT_ALIAS";
    static constexpr std::string_view JSON_KEY_PLACEMENT_ID = "QV_PLACEMENT_ID";
    static constexpr std::string_view JSON_KEY_REWARD_AMOUNT = "REWARD_AMOUNT";
    static constexpr std::string_view JSON_KEY_REWARD_FAILED_MESSAGE = "REWARD_FAILED_MESSAGE";
    static constexpr std::string_view JSON_KEY_ERROR_CODE_QV = "ERROR_CODE_QV";
    static constexpr std::string_view JSON_KEY_ERROR_CODE_SDK = "ERROR_CODE_SDK";
    static constexpr std::string_view JSON_KEY_SDK_ERROR_MESSAGE = "SDK_ERROR_MESSAGE";

    // Error texts for failures found before an adapter is asked for an ad, and for those reported
    // later. The offerwall code passes several of them to the metrics as literals, so the spelling
    // must stay the same in both places.
    static constexpr std::string_view ERROR_QV_NO_PROFILE = "ERROR_QV_NO_PROFILE";
    static constexpr std::string_view ERROR_QV_NO_MEDIATION = "ERROR_QV_NO_MEDIATION";
    static constexpr std::string_view ERROR_QV_NO_PROVIDER = "ERROR_QV_NO_PROVIDER";
    static constexpr std::string_view ERROR_QV_COULD_NOT_FIND_AD_WRAPPER = "ERROR_QV_COULD_NOT_FIND_AD_WRAPPER";
    static constexpr std::string_view ERROR_QV_SYSTEM_IS_BUSY = "ERROR_QV_SYSTEM_IS_BUSY";
    static constexpr std::string_view ERROR_QV_SYSTEM_DISABLED = "ERROR_QV_SYSTEM_DISABLED";
    static constexpr std::string_view ERROR_QV_NOT_CONNECTED = "ERROR_QV_NOT_CONNECTED";
    static constexpr std::string_view ERROR_QV_SYSTEM_NOT_INITIALIZED = "QV_ERROR_SYSTEM_NOT_INITIALIZED";
    static constexpr std::string_view ERROR_QV_SDK_REPORTED_ERROR = "ERROR_QV_SDK_REPORTED_ERROR";
    static constexpr std::string_view ERROR_QV_TIMEOUT = "ERROR_QV_TIMEOUT";

    static constexpr std::string_view PROFILES_FOLDER = "AdProfiles";

    /// Raised once, when the last listed adapter has finished its start-up.
    static inline Engine::Event<> on_initialization_complete_event;

    bool request_profile(const std::string& profile_name);
    void load_profile(const std::string& profile_name, const std::string& json_profile_in);
    void uninit_profile();
    void remove_profile(const std::string& profile_name);
    void add_profiles();

    bool is_sdk_initialized(const std::string& adapter_identity) const;
    std::vector<std::string> AdapterNames() const;
    /// Takes effect only before the engine is created.
    void enable_test_mode(bool status) { m_test_mode = status; }
    const std::vector<std::shared_ptr<AdMediation>>& get_placements_for_service_type(ServiceType service_type) const;
    /// Always holds the provider and alias keys.
    static Engine::ValueMap parse_event_details_json(const std::string& json_data);

    /// Null when the name is not registered or its adapter does not serve the kind.
    template <class Kind>
    Kind* get_sdk_as(const std::string& sdk_name) const {
        // The lookup result is compared with end() before it is read, and the reference it holds
        // is tested as well, since an entry can exist with an empty reference.
        const auto found = m_ad_sdk_wrappers.find(sdk_name);
        if (sdk_name.empty() || found == m_ad_sdk_wrappers.end() || !found->second) return nullptr;
        // The cast is made at run time because the registry stores adapters by their common base,
        // while each ad kind is a separate interface. An adapter without IOfferwall asked for as
        // IOfferwall gives null, so callers must test the result. The pointer does not own the
        // adapter; the registry's reference does.
        return dynamic_cast<Kind*>(found->second.get());
    }

    const std::optional<std::string>& CurrentProfileName() const { return m_current_profile_name; }
    // Stores the name only. It neither loads a profile nor touches m_curr_profile, so the name and
    // the loaded profile can differ.
    void set_current_profile_name(std::optional<std::string> name) { m_current_profile_name = std::move(name); }
    // Null while no profile is loaded. The reference follows the member, so copy the pointer to
    // keep a profile alive across a change of profile.
    const std::shared_ptr<AdSystemProfile>& CurrentProfile() const { return m_curr_profile; }
    // The four Implements flags are plain stored values: each setter has to be called, as nothing
    // here derives them from the registered adapters.
    bool ImplementsInterstitials() const { return m_implements_interstitials; }
    void set_implements_interstitials(bool value) { m_implements_interstitials = value; }
    bool ImplementsIncentVideos() const { return m_implements_incent_videos; }
    void set_implements_incent_videos(bool value) { m_implements_incent_videos = value; }
    bool ImplementsOfferwalls() const { return m_implements_offerwalls; }
    void set_implements_offerwalls(bool value) { m_implements_offerwalls = value; }
    bool ImplementsBanners() const { return m_implements_banners; }
    void set_implements_banners(bool value) { m_implements_banners = value; }

protected:
    void on_create() override;

    void init_sdks();
    void on_sdk_initialize_complete_listener(AdWrapperBase* sdk);
    void on_application_quit_listener();

    // What the flows ask of the engine.
    Engine::Tracked& listener_owner() override { return *this; }
    Engine::Ref<Engine::Component> engine_behaviour() override;
    bool has_current_profile() const override { return m_curr_profile != nullptr; }
    // A null result makes load_offerwall fail with "NoMediation" and has_cached_offerwall answer
    // false.
    std::shared_ptr<AdMediation> get_current_mediation(ServiceType type, const std::string& placement_alias) override;
    IIncentVideo* get_incent_video_adapter(const std::string& identity) override;
    IInterstitial* get_interstitial_adapter(const std::string& identity) override;
    IBanner* get_banner_adapter(const std::string& identity) override;
    IOfferwall* get_offerwall_adapter(const std::string& identity) override;
    // start_offerwall calls start() on each pointer without a test, so the list must hold no null.
    std::vector<IOfferwall*> registered_offerwall_adapters() override;
    bool has_registered_adapters() const override { return !m_ad_sdk_wrappers.empty(); }
    Engine::ValueMap read_event_details(const std::string& json_data) const override;
    void release_banner_after_offerwall() override;
    // Called just before an offerwall is shown. Its counterpart, release_banner_after_offerwall,
    // is called on dismissal and when a failed load has no further provider to try.
    void hold_banner_for_offerwall() override;
    bool debug_fail_offerwall() const override;
    // Stands in for the normal failure path when debug_fail_offerwall() is true; load_offerwall
    // then returns true without contacting a provider.
    void raise_offerwall_auto_fail(const std::string& placement_alias) override;
    int banner_cycle_refresh_frequency() const override;
    bool debug_fail_incent_video() const override;
    bool debug_fail_interstitials() const override;
    bool is_network_connected() const override;

    // The offerwall code calls AdSystemMetrics directly, so a change in these metrics overrides
    // does not reach its reports.
    void metrics_store_additional_data(ServiceType type, const AdEventData& event_data) override;
    int metrics_sequence_number(ServiceType type) override;
    void metrics_early_failure(ServiceType type, std::string_view reason, const std::string& placement_alias,
                               std::string_view error_text, const AdEventData& additional_data) override;
    void metrics_ad_request(ServiceType type, std::string_view status, const Engine::ValueMap& details,
                            int request_time_ms) override;
    void metrics_ad_close(ServiceType type, std::string_view status, const Engine::ValueMap& details,
                          std::optional<bool> was_pressed, int request_time_ms) override;
    void metrics_local_transaction(ServiceType type, std::string_view status, const RewardInfo& reward,
                                   std::string_view transaction_type) override;

private:
    void subscribe_adapter(AdWrapperBase& sdk);

    /// Registry order is the order of first registration.
    std::vector<std::string> m_adapter_order;
    Engine::Action<AdWrapperBase*> m_sdk_initialize_listener;
    // Sorted by name, which is why the order of registration needs its own list. The transparent
    // comparison allows lookups by string_view without building a string.
    std::map<std::string, Engine::Ref<AdWrapperBase>, std::less<>> m_ad_sdk_wrappers;
    std::map<std::string, std::string, std::less<>> m_profiles;
    std::shared_ptr<AdSystemProfile> m_curr_profile;
    bool m_test_mode = false;
    std::vector<std::string> m_pending_initialization_sdks;
    float m_time_init_started = 0;
    std::optional<std::string> m_current_profile_name;
    bool m_implements_interstitials = false;
    bool m_implements_incent_videos = false;
    bool m_implements_offerwalls = false;
    bool m_implements_banners = false;
};

}  // namespace Ostrik

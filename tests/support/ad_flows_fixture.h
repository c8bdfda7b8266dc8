/*
 * Lets the ad flows run without an ad network, a profile or a metrics service. The fakes write the
 * calls they get into lists of short texts, and TestAdCore answers the flows' questions from
 * public maps and flags and turns their metrics into texts as well. A test fills the placements
 * and adapters, drives the flows and compares the lists. The adapter maps hold bare pointers and
 * delete nothing, so the test's fakes must outlive their use by the core.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/data/json.h"
#include "engine/scene/scene_object.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/foundation/runtime/validation_behavior.h"

namespace Testing {

using Ostrik::AdMediation;
using Ostrik::AdProvider;

// Builds the JSON of an ad event. The extra fields are written last, so they can replace the first
// two: an extra QV_PLACEMENT_ALIAS of "b" wins over an alias of "a".
inline std::string payload(const std::string& provider, const std::string& alias, Engine::ValueMap extra = {}) {
    Engine::ValueMap map;
    map["QV_PROVIDER_NAME"] = provider;
    map["QV_PLACEMENT_ALIAS"] = alias;
    for (const auto& [key, value] : extra) map[key] = value;
    return Engine::Json::write(Engine::Value(std::move(map)));
}

/// A network that serves one full-screen kind and notes what it was asked.
template <class Kind>
class FakeFullScreen : public Kind {
public:
    void show(const std::string& alias, const std::string& id) override { calls.push_back("show " + alias + " " + id); }
    void cache(const std::string& alias, const std::string& id) override {
        calls.push_back("cache " + alias + " " + id);
    }
    // Queries are counted apart from the calls, so that a flow may ask more often without changing
    // the list a test compares. The answer is the same for any id.
    bool has_cached(const std::string&) override {
        ++cached_queries;
        return cached;
    }
    void on_pause() override { calls.push_back("pause"); }
    void on_unpause() override { calls.push_back("unpause"); }
    void on_quit() override {}

    bool cached = false;
    int cached_queries = 0;
    std::vector<std::string> calls;
};

class FakeBanner : public Ostrik::IBanner {
public:
    // The call is noted even when the banner refuses, so a test can tell a refused request from
    // one never made. The position and the last argument leave no trace.
    bool enable(int seconds, Ostrik::AdSystemBannerPosition, const std::string&) override {
        calls.push_back("enable " + std::to_string(seconds));
        return accepts;
    }
    // Leaves `visible` as it was: only show() and hide() change it.
    void disable() override { calls.push_back("disable"); }
    void show() override {
        visible = true;
        calls.push_back("show");
    }
    void hide() override {
        visible = false;
        calls.push_back("hide");
    }
    void next() override { calls.push_back("next"); }

    bool accepts = true;
    bool visible = false;
    std::vector<std::string> calls;
};

/// The flows over a profile, adapters and metrics held in plain maps.
class TestAdCore : public Ostrik::AdSystemCoreFlows {
public:
    using ServiceType = AdMediation::ServiceType;

    // Registers a mediation under its type and alias; a second one with the same pair replaces the
    // first. A provider named "alpha" gets the placement id "alpha-unit". The returned pointer is
    // shared with the map, so later changes through it are seen by the flows.
    std::shared_ptr<AdMediation> add_placement(ServiceType type, const std::string& alias,
                                               std::vector<std::pair<std::string, int>> providers) {
        auto mediation = std::make_shared<AdMediation>(alias, type);
        for (const auto& [name, priority] : providers) {
            auto provider = std::make_shared<AdProvider>();
            provider->m_provider = name;
            provider->m_priority = priority;
            provider->m_provider_placement_id = name + "-unit";
            mediation->add_provider(provider);
        }
        placements[{type, alias}] = mediation;
        return mediation;
    }

    // The defaults describe the good case, with a profile, a connection and no forced failures, so
    // a test sets only what it wants to go wrong.
    bool profile_loaded = true;
    bool connected = true;
    bool fail_videos = false;
    bool fail_interstitials = false;
    int quits = 0;
    std::map<std::pair<ServiceType, std::string>, std::shared_ptr<AdMediation>> placements;
    std::map<std::string, Ostrik::IIncentVideo*> videos;
    std::map<std::string, Ostrik::IInterstitial*> interstitials;
    std::map<std::string, Ostrik::IBanner*> banners;
    std::vector<std::string> metrics;
    // One counter for all service types: storing data for one type also moves the number that
    // another type reads.
    int sequence = 0;

    // A real component in the scene, made together with the core, so whatever the scene needs must
    // be ready before a TestAdCore is constructed.
    Engine::Ref<Ostrik::ValidationBehavior> host =
        Engine::SceneObject::create("AdSystem")->add_component<Ostrik::ValidationBehavior>();

    // Widened for the tests.
    using AdSystemCoreFlows::m_banner_shown_internal;
    using AdSystemCoreFlows::m_fail_reload_pending;
    using AdSystemCoreFlows::m_incent_video_provider;

protected:
    // Only counted, so the test process lives on and can check how often the flows asked to quit.
    void quit_application() override { ++quits; }
    Engine::Ref<Engine::Component> engine_behaviour() override { return host; }
    bool has_current_profile() const override { return profile_loaded; }
    std::shared_ptr<AdMediation> get_current_mediation(ServiceType type, const std::string& alias) override {
        const auto found = placements.find({type, alias});
        // An unknown pair of type and alias gives null, as does an unknown adapter name in
        // lookup().
        return found == placements.end() ? nullptr : found->second;
    }
    template <class Map>
    static auto lookup(const Map& map, const std::string& name) {
        const auto found = map.find(name);
        return found == map.end() ? nullptr : found->second;
    }
    Ostrik::IIncentVideo* get_incent_video_adapter(const std::string& name) override { return lookup(videos, name); }
    Ostrik::IInterstitial* get_interstitial_adapter(const std::string& name) override {
        return lookup(interstitials, name);
    }
    Ostrik::IBanner* get_banner_adapter(const std::string& name) override { return lookup(banners, name); }
    // Text that does not parse counts as an empty map. The two names are then filled in where they
    // are missing, so the result always has both: {"QV_PROVIDER_NAME":"alpha"} keeps "alpha" and
    // gains an empty alias. Values already present are not touched.
    Engine::ValueMap read_event_details(const std::string& json) const override {
        const auto parsed = Engine::Json::parse_map(json);
        Engine::ValueMap map = parsed ? *parsed : Engine::ValueMap();
        for (const char* key : {"QV_PROVIDER_NAME", "QV_PLACEMENT_ALIAS"}) {
            if (!map.contains(key)) map[key] = "";
        }
        return map;
    }
    int banner_cycle_refresh_frequency() const override { return 90; }
    bool debug_fail_incent_video() const override { return fail_videos; }
    bool debug_fail_interstitials() const override { return fail_interstitials; }
    bool is_network_connected() const override { return connected; }
    void metrics_store_additional_data(ServiceType, const Ostrik::AdEventData&) override { ++sequence; }
    int metrics_sequence_number(ServiceType) override { return sequence; }
    void metrics_early_failure(ServiceType, std::string_view reason, const std::string& alias, std::string_view error,
                               const Ostrik::AdEventData&) override {
        // Reads "early", reason, alias and error, parted by spaces. An empty error leaves a space
        // at the end, which an expected text has to include.
        metrics.push_back("early " + std::string(reason) + " " + alias + " " + std::string(error));
    }
    void metrics_ad_request(ServiceType, std::string_view status, const Engine::ValueMap& details, int) override {
        // Takes the provider's name without a check, so the details must hold it as text. A map
        // from read_event_details() has the key, if only with an empty text.
        metrics.push_back("request " + std::string(status) + " " + *details.get("QV_PROVIDER_NAME")->as_text());
    }
    void metrics_ad_close(ServiceType, std::string_view status, const Engine::ValueMap&, std::optional<bool>,
                          int) override {
        // Keeps the status alone; the details and the optional flag are dropped, so a comparison
        // of these texts says nothing about them.
        metrics.push_back("close " + std::string(status));
    }
    void metrics_local_transaction(ServiceType, std::string_view status, const Ostrik::RewardInfo& reward,
                                   std::string_view) override {
        metrics.push_back("transaction " + std::string(status) + " " + std::to_string(reward.m_reward_amount));
    }
};

}  // namespace Testing

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "framework/ads/adapters/ad_network_plugins.h"

namespace Standins {

/// How a stand-in network answers, from the setting "ads.<kind>": "fill" (the default), "no_fill" (every load
/// fails as a network with no ad would) or "fail" (ads load but cannot be shown).
enum class StandInFill { Fill, NoFill, Fail };
StandInFill stand_in_fill(std::string_view kind);

/// Our video network: a short advert for an invented product, drawn over the game by `StandInAdView`. Loads take a
/// second; the callbacks come as the real network's do: displayed, then the reward when the countdown ends, then
/// hidden when the player closes it. Closing early pays nothing.
class DesktopAppLovinMax : public Ostrik::AppLovinMaxSdk, public Engine::Tracked {
public:
    static constexpr double LOAD_SECONDS = 1;

    void initialize_sdk() override;

    void load_rewarded_ad(const std::string& ad_unit_id) override;
    bool is_rewarded_ad_ready(const std::string&) override { return m_is_rewarded_ready; }
    void show_rewarded_ad(const std::string& ad_unit_id, const std::string& placement) override;

    void load_interstitial(const std::string& ad_unit_id) override;
    bool is_interstitial_ready(const std::string&) override { return m_is_interstitial_ready; }
    void show_interstitial(const std::string& ad_unit_id) override;

    void create_banner(const std::string& ad_unit_id, Ostrik::MaxBannerPosition position) override;
    void show_banner(const std::string& ad_unit_id) override;
    void hide_banner(const std::string& ad_unit_id) override;
    void destroy_banner(const std::string& ad_unit_id) override;
    /// Writes what is loaded to the console.
    void show_mediation_debugger() override;

private:
    void finish_load(bool is_rewarded, std::string ad_unit_id);

    bool m_is_rewarded_ready = false, m_is_interstitial_ready = false;
    bool m_is_rewarded_loading = false, m_is_interstitial_loading = false;
    bool m_is_banner_wanted = false;
};

/// Our offerwall network: connects while the device is online, and lists a few offers. Finishing one tells our
/// server, which queues the player's reward as a user packet.
class DesktopTapjoy : public Ostrik::TapjoySdk, public Engine::Tracked {
public:
    static constexpr double CONTENT_SECONDS = 1;

    bool IsConnected() const override { return m_is_connected; }
    std::string SupportURL() const override { return "https://support.example/offers"; }
    void connect(const std::string& sdk_key) override;
    std::shared_ptr<Ostrik::TapjoyPlacement> create_placement(const std::string& name) override;

    /// Tells the server that the player finished the offer; false when it pays nothing.
    static bool finish_offer(std::string_view offer_id);

private:
    class Placement;

    bool m_is_connected = false;
};

/// Makes these the ad networks of the game.
void install_ad_networks();

}  // namespace Standins

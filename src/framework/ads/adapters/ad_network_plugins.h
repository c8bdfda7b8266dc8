#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "framework/services/device/phone_plugins.h"

// What the two ad networks' SDKs offer the adapters. Each class itself answers as an SDK that is missing would: it
// never fills, never connects and raises nothing.
namespace Ostrik {

/// What the video network tells of a shown or loaded ad.
struct MaxAdInfo {
    std::string placement;
};

/// What the video network tells of a failure.
struct MaxErrorInfo {
    int code = 0;
    std::string message;

    /// The text form that the adapters pass on.
    std::string to_string() const;
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

enum class MaxBannerPosition { TopCenter, BottomCenter };

/// The mediation SDK of rewarded videos, interstitials and banners. Its callbacks carry the ad unit id, and are
/// raised on the main thread. A callback without its info passes null.
class AppLovinMaxSdk : public PhonePlugin<AppLovinMaxSdk> {
public:
    using AdInfoEvent = Engine::Event<const std::string&, const MaxAdInfo*>;
    using ErrorEvent = Engine::Event<const std::string&, const MaxErrorInfo*>;

    virtual void set_has_user_consent(bool) {}
    virtual void set_verbose_logging(bool) {}
    virtual void set_sdk_key(const std::string&) {}
    virtual void set_user_id(const std::string&) {}
    /// Raises `on_sdk_initialized_event` once it is ready.
    virtual void initialize_sdk() {}

    virtual void load_rewarded_ad(const std::string& /*ad_unit_id*/) {}
    virtual bool is_rewarded_ad_ready(const std::string& /*ad_unit_id*/) { return false; }
    virtual void show_rewarded_ad(const std::string& /*ad_unit_id*/, const std::string& /*placement*/) {}

    virtual void load_interstitial(const std::string& /*ad_unit_id*/) {}
    virtual bool is_interstitial_ready(const std::string& /*ad_unit_id*/) { return false; }
    virtual void show_interstitial(const std::string& /*ad_unit_id*/) {}

    virtual void create_banner(const std::string& /*ad_unit_id*/, MaxBannerPosition) {}
    /// As "#RRGGBB".
    virtual void set_banner_background_color(const std::string& /*ad_unit_id*/, const std::string& /*color*/) {}
    virtual void show_banner(const std::string& /*ad_unit_id*/) {}
    virtual void hide_banner(const std::string& /*ad_unit_id*/) {}
    virtual void destroy_banner(const std::string& /*ad_unit_id*/) {}

    /// The SDK's own screen of the networks behind it.
    virtual void show_mediation_debugger() {}

    Engine::Event<> on_sdk_initialized_event;

    AdInfoEvent on_rewarded_ad_loaded_event;
    ErrorEvent on_rewarded_ad_load_failed_event;
    AdInfoEvent on_rewarded_ad_displayed_event;
    AdInfoEvent on_rewarded_ad_clicked_event;
    AdInfoEvent on_rewarded_ad_hidden_event;
    /// Carries the error and the ad.
    Engine::Event<const std::string&, const MaxErrorInfo*, const MaxAdInfo*> on_rewarded_ad_display_failed_event;
    Engine::Event<const std::string&, const MaxReward&, const MaxAdInfo*> on_rewarded_ad_received_reward_event;

    ErrorEvent on_interstitial_load_failed_event;
    AdInfoEvent on_interstitial_loaded_event;
    AdInfoEvent on_interstitial_displayed_event;
    AdInfoEvent on_interstitial_clicked_event;
    AdInfoEvent on_interstitial_hidden_event;

    ErrorEvent on_banner_load_failed_event;
    AdInfoEvent on_banner_loaded_event;
    AdInfoEvent on_banner_clicked_event;
};

/// A place in the app where the offerwall network shows its content.
class TapjoyPlacement {
public:
    virtual ~TapjoyPlacement() = default;

    virtual std::string Name() const = 0;
    /// The SDK's placement callbacks tell how it went.
    virtual void request_content() = 0;
    virtual bool IsContentReady() const = 0;
    virtual void show_content() = 0;
};

/// The offerwall SDK. Its callbacks are raised on the main thread.
class TapjoySdk : public PhonePlugin<TapjoySdk> {
public:
    using PlacementEvent = Engine::Event<const std::shared_ptr<TapjoyPlacement>&>;

    virtual bool IsConnected() const { return false; }
    virtual std::string SupportURL() const { return {}; }
    virtual void set_subject_to_gdpr(bool) {}
    /// "1" or "0".
    virtual void set_user_consent(const std::string&) {}
    virtual void install_android_binding() {}
    /// Raises `on_connect_success_event` or `on_connect_failure_event`.
    virtual void connect(const std::string& /*sdk_key*/) {}
    virtual void set_debug_enabled(bool) {}
    virtual void set_user_id(const std::string&) {}
    virtual void set_user_level(int) {}
    virtual void action_complete(const std::string& /*action_id*/) {}
    /// Never null.
    virtual std::shared_ptr<TapjoyPlacement> create_placement(const std::string& name);

    Engine::Event<> on_connect_success_event;
    Engine::Event<> on_connect_failure_event;

    PlacementEvent on_content_shown_event;
    PlacementEvent on_content_dismissed_event;
    PlacementEvent on_content_ready_event;
    Engine::Event<const std::shared_ptr<TapjoyPlacement>&, const std::string&> on_request_failed_event;
    /// Carries the placement and the request's id.
    Engine::Event<const std::shared_ptr<TapjoyPlacement>&, const std::string&> on_reward_request_event;
};

}  // namespace Ostrik

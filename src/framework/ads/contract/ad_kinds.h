#pragma once

#include <string>

#include "framework/ads/contract/ad_wrapper_base.h"

namespace Ostrik {

// An adapter that implements more than one kind has one C++ function for operations of the same name and
// signature (`show`, `cache`, ...). Such an adapter derives from the kind's `...Side` class below, which forwards
// each operation to a kind-named one, so the core reaches the right kind through whichever interface it holds.

/// Full-screen ads between moments of play.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;

    AdPayloadEvent InterstitialFailedToLoadEvent;
    AdPayloadEvent InterstitialLoadedEvent;
    AdPayloadEvent InterstitialDisplayedEvent;
    AdPayloadEvent InterstitialClickedEvent;
    AdPayloadEvent InterstitialDismissedEvent;

    virtual void show(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual void cache(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual bool has_cached(const std::string& placement_id) = 0;
    virtual void on_pause() = 0;
    virtual void on_unpause() = 0;
    virtual void on_quit() = 0;
};

/// Rewarded videos.
class IIncentVideo {
public:
    virtual ~IIncentVideo() = default;

    AdPayloadEvent IncentVideoFailedToLoadEvent;
    AdPayloadEvent IncentVideoLoadedEvent;
    AdPayloadEvent IncentVideoDisplayedEvent;
    AdPayloadEvent IncentVideoClickedEvent;
    AdPayloadEvent IncentVideoDismissedEvent;
    AdPayloadEvent IncentVideoRewardGrantedEvent;
    AdPayloadEvent IncentVideoRewardFailedEvent;

    virtual void show(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual void cache(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual bool has_cached(const std::string& placement_id) = 0;
    virtual void on_pause() = 0;
    virtual void on_unpause() = 0;
    virtual void on_quit() = 0;
};

/// A strip along the top or bottom of the screen.
class IBanner {
public:
    virtual ~IBanner() = default;

    AdPayloadEvent BannerFailedToLoadEvent;
    AdPayloadEvent BannerLoadedEvent;
    AdPayloadEvent BannerClickedEvent;

    /// True when the adapter took the banner; false when it cannot serve it now.
    virtual bool enable(int refresh_frequency_in_sec, AdSystemBannerPosition position,
                        const std::string& params_in) = 0;
    virtual void disable() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void next() = 0;
};

/// A list of offers that pay once finished.
class IOfferwall {
public:
    virtual ~IOfferwall() = default;

    AdPayloadEvent OfferwallFailedToLoadEvent;
    AdPayloadEvent OfferwallLoadedEvent;
    AdPayloadEvent OfferwallDisplayedEvent;
    AdPayloadEvent OfferwallClickedEvent;
    AdPayloadEvent OfferwallDismissedEvent;

    /// The game has started the offerwall.
    virtual void start() = 0;
    virtual void show(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual void cache(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual bool has_cached(const std::string& placement_id) = 0;
    virtual void on_pause() = 0;
    virtual void on_unpause() = 0;
    virtual void on_quit() = 0;
};

/// `IInterstitial` with its operations under kind-named ones.
class InterstitialSide : public IInterstitial {
public:
    void show(const std::string& alias, const std::string& id) final { interstitial_show(alias, id); }
    void cache(const std::string& alias, const std::string& id) final { interstitial_cache(alias, id); }
    bool has_cached(const std::string& id) final { return interstitial_has_cached(id); }
    void on_pause() final { interstitial_on_pause(); }
    void on_unpause() final { interstitial_on_unpause(); }
    void on_quit() final { interstitial_on_quit(); }

protected:
    virtual void interstitial_show(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual void interstitial_cache(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual bool interstitial_has_cached(const std::string& placement_id) = 0;
    virtual void interstitial_on_pause() = 0;
    virtual void interstitial_on_unpause() = 0;
    virtual void interstitial_on_quit() = 0;
};

/// `IIncentVideo` with its operations under kind-named ones.
class IncentVideoSide : public IIncentVideo {
public:
    void show(const std::string& alias, const std::string& id) final { incent_video_show(alias, id); }
    void cache(const std::string& alias, const std::string& id) final { incent_video_cache(alias, id); }
    bool has_cached(const std::string& id) final { return incent_video_has_cached(id); }
    void on_pause() final { incent_video_on_pause(); }
    void on_unpause() final { incent_video_on_unpause(); }
    void on_quit() final { incent_video_on_quit(); }

protected:
    virtual void incent_video_show(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual void incent_video_cache(const std::string& placement_alias, const std::string& placement_id) = 0;
    virtual bool incent_video_has_cached(const std::string& placement_id) = 0;
    virtual void incent_video_on_pause() = 0;
    virtual void incent_video_on_unpause() = 0;
    virtual void incent_video_on_quit() = 0;
};

/// `IBanner` with its operations under kind-named ones.
class BannerSide : public IBanner {
public:
    bool enable(int seconds, AdSystemBannerPosition position, const std::string& params) final {
        return banner_enable(seconds, position, params);
    }
    void disable() final { banner_disable(); }
    void show() final { banner_show(); }
    void hide() final { banner_hide(); }
    void next() final { banner_next(); }

protected:
    virtual bool banner_enable(int refresh_frequency_in_sec, AdSystemBannerPosition position,
                               const std::string& params_in) = 0;
    virtual void banner_disable() = 0;
    virtual void banner_show() = 0;
    virtual void banner_hide() = 0;
    virtual void banner_next() = 0;
};

}  // namespace Ostrik

#pragma once

#include <string>

#include "framework/ads/contract/ad_kinds.h"

namespace Ostrik {

/// A sample of the contract: interstitials and banners that do nothing. It never finishes its start-up, so listing
/// it in `AdSystemConfig` keeps the ad core waiting for the whole run.
class SampleAdapter : public AdWrapperBase, public IInterstitial, public IBanner {
public:
    static void describe(Engine::TypeInfo<SampleAdapter>& type);

    std::string identity() const override { return "SampleAdapter"; }

    void show(const std::string&, const std::string&) override {}
    void cache(const std::string&, const std::string&) override {}
    bool has_cached(const std::string&) override { return false; }
    void on_pause() override {}
    void on_unpause() override {}
    void on_quit() override {}

    bool enable(int, AdSystemBannerPosition, const std::string&) override { return true; }
    void disable() override {}
    void show() override {}
    void hide() override {}
    void next() override {}
};

}  // namespace Ostrik

#pragma once

#include <optional>
#include <vector>

#include "game/economy/cooldowns/cooldown.h"
#include "game/shop/products/product_base.h"

namespace Trel {

class CrateBase;

/// A crate for premium currency, or the free crate, of which the player holds a few that refill with time.
class ProductCrate : public ProductBase {
public:
    static constexpr Text CATEGORY = "ProductCrate";
    static constexpr Text REWARD_SOURCE_FREE = "ProductCrateFree";
    static constexpr Text REWARD_SOURCE_PREMIUM = "ProductCratePremium";
    static constexpr Text METRICS_NAME_FREE_CRATE = "FreeCrate";
    static constexpr double FREE_CRATE_COOLDOWN = 14400;
    static constexpr double FREE_CRATE_COOLDOWN_FESTIVAL = 7200;
    static constexpr int MAX_NUM_FREE_CRATES_NO_VIP = 2;

    /// A free crate's refill timer was started.
    static inline Engine::Event<std::shared_ptr<ProductCrate>> on_cooldown_changed_event;

    using ProductBase::setup;
    /// Without a `crate_id` it is the free crate.
    void setup(Trel::WorldType world_type, Text instance_id, Text crate_id);

    const std::string& CrateID() const { return m_crate_id; }
    /// Null when the world has no such crate, and for the free crate of a locked shop.
    CrateBase* Crate() const { return m_crate; }
    Text RewardSource() const { return m_price.IsFree() ? REWARD_SOURCE_FREE : REWARD_SOURCE_PREMIUM; }

    /// Whether the next crate comes with the choice of a video bonus. Rolled once for each crate.
    bool IsVideoBonusEnabled();

    Text ProductCategory() const override { return CATEGORY; }
    std::string MetricsName() const override { return "CratePurchase"; }
    std::string MetricsID() const override;
    bool CanPurchase() const override { return m_price.IsFree() ? IsFreeCrateAvailable() : m_crate != nullptr; }
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;

    /// `args` may hold the `IncentRewardStatus` of the bonus video.
    std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args) override;
    void reset_world() override;

    // The free crate

    /// The refill timer; null for a premium crate.
    Trel::Cooldown* Cooldown() { return m_cooldown ? &*m_cooldown : nullptr; }
    double FreeCrateCooldown() const;
    static int FreeCrateLimit();

    /// These read 0 for a premium crate.
    int NumFreeAvailable() const;
    int FreeCrateIndex() const;
    int FreeCrateFTUEIndex() const;
    /// Ignores a negative count.
    void set_num_free_available(int count);
    void set_free_crate_index(int index);
    void set_free_crate_ftue_index(int index);

    bool IsFreeCrateAvailable() const { return m_crate && m_price.IsFree() && NumFreeAvailable() > 0; }
    bool IsNumFreeMaxed() const { return NumFreeAvailable() >= FreeCrateLimit(); }

    /// Adds the crates that the timer has earned.
    void refresh_cooldown();
    /// Chooses the crate that the next claim gives.
    void refresh_free_crate();
    /// Books one crate as taken; grants nothing.
    void claim_free_crate();

    /// Opens held crates to make room for what the skipped time earns, and gives their rewards.
    std::vector<std::shared_ptr<RewardBase>> time_warp(double seconds);

protected:
    void cache_save_keys() override;
    void patch() override;

private:
    void find_crate();
    std::shared_ptr<RewardBase> open_crate(Text source, const Engine::Args& args);

    std::string m_crate_id;
    CrateBase* m_crate = nullptr;
    bool m_has_chosen_free_crate = false;
    /// Only the free crate has one.
    std::optional<Trel::Cooldown> m_cooldown;
    std::optional<bool> m_is_video_bonus_enabled;
    std::string m_save_key_free_crate_index;
    std::string m_save_key_free_crate_ftue_index;
    std::string m_save_key_num_free_available;
};

}  // namespace Trel

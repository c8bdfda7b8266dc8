#pragma once

#include <vector>

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/shop/products/product_base.h"

namespace Trel {

class Advisor;

/// Duplicates of one advisor, on sale once until the offers refresh. A video offer draws its advisor when it is taken.
class ProductAdvisor : public ProductBase {
public:
    using Advisors = std::vector<Trel::Advisor*>;

    static constexpr Text CATEGORY = "ProductAdvisor";
    static constexpr Text SAVE_KEY_COOLDOWN = "ProductAdvisor::Cooldown";
    static constexpr Text SAVE_KEY_COOLDOWN_FESTIVAL = "Festival::ProductAdvisor::Cooldown";
    static constexpr Text REWARD_SOURCE_CURRENCY_ADVISOR = "ProductAdvisorCurrencyAdvisor";
    static constexpr Text REWARD_SOURCE_CURRENCY_PREMIUM = "ProductAdvisorPremium";
    static constexpr Text REWARD_SOURCE_INCENT_VIDEO = "ProductAdvisorIncentVideo";

    /// A world's refresh timer was started.
    static inline Engine::Event<Trel::WorldType> on_cooldown_changed_event;

    /// The refresh timers. All festivals share one.
    static Trel::Cooldown& Cooldown();
    static Trel::Cooldown& CooldownFestival();
    static Trel::Cooldown& get_cooldown(Trel::WorldType world_type);

    /// So that it ends at the next refresh hour.
    static void start_cooldown(Trel::WorldType world_type);
    static void reset_world_static(Trel::WorldType world_type) { get_cooldown(world_type).clear(); }

    void setup(Trel::WorldType world_type, Text instance_id) override;

    /// Null until one is chosen.
    Trel::Advisor* Advisor() const { return m_advisor; }
    double OfferAmount() const { return m_offer_amount; }
    Text RewardSource() const { return m_reward_source; }

    std::string AdvisorID() const;
    PriceType SavedPriceType() const;
    /// The refresh timer's reset time when the offer was last bought.
    double LastCooldownTimeReset() const;

    /// Not sold out.
    bool IsAvailable() const { return get_cooldown(WorldType()).TimeReset() > LastCooldownTimeReset(); }
    /// Puts it on sale again.
    void reset_cooldown();

    void select_new_product(bool reroll_price_type, const Advisors& blacklist = {});
    Advisors get_advisors(AdvisorRarityType rarity, const Advisors& blacklist = {}) const;

    Text ProductCategory() const override { return CATEGORY; }
    std::string DescriptionConfirm() const override;
    bool NeedsConfirmation() const override { return true; }
    std::string MetricsName() const override { return "AdvisorPurchase"; }
    std::string MetricsID() const override;
    bool CanPurchase() const override;
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;
    std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args) override;
    void reset_world() override;

protected:
    void cache_save_keys() override;
    void patch() override;

private:
    void roll_price_type();
    Trel::Advisor* pick_advisor(AdvisorRarityType rarity, const Advisors& blacklist) const;
    void set_advisor(Trel::Advisor* advisor);
    void refresh_offer();
    void refresh_reward_source();
    void refresh_offer_amount();
    void refresh_price();

    Trel::Advisor* m_advisor = nullptr;
    double m_offer_amount = 0;
    Text m_reward_source;
    std::string m_save_key_advisor_id;
    std::string m_save_key_price_type;
    std::string m_save_key_last_cooldown_time_reset;
};

}  // namespace Trel

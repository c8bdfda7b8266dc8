#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/args.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class BusinessSlot;
class ProductAdvisor;
class ProductBase;
class ProductCrate;
class ProductCurrencyAdvisor;
class ProductCurrencyPremium;
class ProductFestivalPass;
class ProductOfferwall;
class ProductPack;
class ProductTimeWarp;
class ProductVIP;
class QuestRequirement;
class RewardBase;

/// The shop of one world: its own products, and those that all worlds share. It is made in memory; the tables are
/// those of the price, advisor, crate and pack managers. Each lookup gives null when nothing matches.
class ProductManager : public ManagerScriptableWorldSpecific<ProductManager>, public IRewardableProvider {
public:
    using Text = std::string_view;
    template <class Product>
    using List = std::vector<std::shared_ptr<Product>>;

    static constexpr int NUM_ADVISORS_MAIN = 6;
    static constexpr int NUM_ADVISORS_FESTIVAL = 3;
    /// The empty id is the free crate's.
    static constexpr Text CRATES_PREMIUM_ID_FESTIVAL = "CrateTitanium{0}_00";
    static constexpr std::array<Text, 4> CRATES_PREMIUM_IDS_MAIN = {"", "CrateSteel00", "CrateGold00",
                                                                    "CrateDiamond00"};
    static constexpr std::array<Text, 2> CRATES_PREMIUM_IDS_FESTIVAL = {"", CRATES_PREMIUM_ID_FESTIVAL};
    static constexpr std::array<double, 3> CURRENCY_ADVISOR = {1000, 10000, 100000};
    static constexpr std::array<double, 3> CURRENCY_ADVISOR_FESTIVAL = {1000, 5000, 25000};
    /// In hours.
    static constexpr std::array<double, 3> TIME_WARP_AMOUNTS = {1, 4, 24};
    static constexpr int UNLOCK_FESTIVAL_NUM_BUSINESS = 1;
    static constexpr Text REWARDABLE_TYPE_PACK = "Pack";
    static constexpr Text SAVE_KEY_IS_UNLOCKED = "ProductManager::IsUnlocked";
    static constexpr Text SAVE_KEY_IS_UNLOCKED_FESTIVAL = "Festival::ProductManager::IsUnlocked";

    static inline Engine::Event<Trel::WorldType> on_new_product_advisors_event;
    /// A shop was unlocked, or locked.
    static inline Engine::Event<> on_products_unlocked_event;
    /// These two enclose the grant of a product without an in-game price.
    static inline Engine::Event<std::shared_ptr<ProductBase>> on_purchase_started_event;
    static inline Engine::Event<std::shared_ptr<ProductBase>, bool> on_purchase_ended_event;

    /// Once for each world, after its advisors, businesses and crates.
    static void setup(Trel::WorldType world_type);
    void setup() override;

    // Buying

    /// The one way for a view to buy: takes the price, if it is one in currency and VIP does not waive it, and grants.
    /// Gives null, and changes nothing, when the product is sold out, has nothing to grant or costs more than the
    /// player holds. For a video price, call it once the video has been watched.
    static std::shared_ptr<RewardBase> purchase(std::shared_ptr<ProductBase> product, Text ui_location = {},
                                                Text ui_source = {}, const Engine::Args& args = {});

    /// The grant of a product without an in-game price, unchecked.
    static std::shared_ptr<RewardBase> purchase_confirmed(std::shared_ptr<ProductBase> product);

    // What all worlds share

    static std::shared_ptr<ProductBase> get_product(Text id);

    static const List<ProductCurrencyPremium>& ProductsCurrencyPremium() { return s_products_currency_premium; }
    static const List<ProductFestivalPass>& ProductsFestivalPass() { return s_products_festival_pass; }
    static const List<ProductTimeWarp>& ProductsTimeWarps() { return s_products_time_warps; }
    static const List<Trel::ProductVIP>& ProductsVIP() { return s_products_vip; }
    static std::shared_ptr<Trel::ProductVIP> ProductVIP();
    /// Empty while the offerwall is not for this player.
    static List<ProductOfferwall> ProductsOfferwalls();

    /// The smallest bundle that covers the amount, or else the largest.
    static std::shared_ptr<ProductCurrencyPremium> get_product_currency_premium(double amount);
    static std::shared_ptr<ProductTimeWarp> get_product_time_warp(CurrencyType currency_type);
    static std::shared_ptr<ProductFestivalPass> get_product_festival_pass(FestivalSize festival_size);

    // This world's

    const List<ProductAdvisor>& ProductsAdvisors() const { return m_products_advisors; }
    const List<ProductCrate>& ProductsCrates() const { return m_products_crates; }
    const List<ProductCurrencyAdvisor>& ProductsCurrencyAdvisor() const { return m_products_currency_advisor; }
    /// The active ones.
    List<ProductPack> ProductsPacks() const;
    /// The offer for a video.
    const std::shared_ptr<ProductAdvisor>& FreeAdvisor() const { return m_free_advisor; }
    const std::shared_ptr<ProductCrate>& FreeCrate() const { return m_free_crate; }

    /// The smallest bundle that covers the amount, or else the largest.
    std::shared_ptr<ProductCurrencyAdvisor> get_product_currency_advisor(double amount) const;

    bool IsUnlocked() const;
    void set_is_unlocked(bool is_unlocked);
    /// Of the main world's shop.
    static const QuestRequirement& UnlockRequirement();
    int UnlockNumBusinessesRequiredFestival() const;

    /// Refreshes the advisor offers and the free crate when their time has come. A locked shop stands still.
    void update();
    /// The rewards of the free crates that it opened.
    List<RewardBase> time_warp(double seconds);
    void reset_world();

    void select_new_advisor_products();
    void trigger_cycle_pack();
    /// Starter packs too.
    void trigger_rank_pack();
    /// Offers the pack of a festival rank that passed while the pack's business was locked.
    void trigger_previously_blocked_festival_packs();

    std::vector<std::string> RewardableTypes() const override { return {std::string(REWARDABLE_TYPE_PACK)}; }
    std::vector<IRewardable*> Rewardables() override;

private:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }
    bool IsUnlockDue() const;
    void unlock();
    List<ProductPack> ActiveRankPacks() const;

    void add_listeners();
    void remove_listeners();
    static void on_world_changed_listener(Trel::WorldType world_type);
    void on_business_unlocked_listener(BusinessSlot& slot);
    void on_player_rank_changed_listener(Trel::WorldType world_type, int previous_rank, int new_rank,
                                         const List<RewardBase>& rewards);
    void on_player_rank_progress_changed_listener(Trel::WorldType world_type, int progress);

    static void setup_static();
    void setup_advisors();
    void setup_crates();
    void setup_currency_advisor();
    static void setup_currency_premium();
    static void setup_festival_passes();
    static void setup_offerwall();
    void setup_packs();
    static void setup_time_warp();
    void setup_vip();

    /// Makes a product, sets it up with the arguments, and files it in the list and under its id.
    template <class Product, class... Arguments>
    static std::shared_ptr<Product> add_product(List<Product>& list, const Arguments&... arguments);

    static inline List<ProductManager> s_shops;
    static inline std::map<std::string, std::shared_ptr<ProductBase>, std::less<>> s_products;
    static inline List<ProductCurrencyPremium> s_products_currency_premium;
    static inline List<ProductFestivalPass> s_products_festival_pass;
    static inline List<ProductTimeWarp> s_products_time_warps;
    static inline List<Trel::ProductVIP> s_products_vip;
    static inline List<ProductOfferwall> s_products_offerwall;
    static inline bool s_is_setup_static = false;

    List<ProductAdvisor> m_products_advisors;
    List<ProductCrate> m_products_crates;
    List<ProductCurrencyAdvisor> m_products_currency_advisor;
    List<ProductPack> m_cycle_packs;
    List<ProductPack> m_rank_packs;
    std::shared_ptr<ProductAdvisor> m_free_advisor;
    std::shared_ptr<ProductCrate> m_free_crate;
};

}  // namespace Trel

/*
 * Runs the shop as a whole against test tables: unlocking, buying, player segments, purchase
 * history, festival worlds and faulty data. The fixture starts the shop, raises ranks, gives
 * currency and records each sale in m_purchases, while m_log gathers errors, so many tests end by
 * asking for an empty log. Purchases go through ProductManager, which returns a reward on success
 * and null on refusal. Tests that replace tables do so before starting the shop, and then compare
 * what it logs while running with what find_shop_faults reports.
 */
#include <gmock/gmock.h>

#include "engine/assets/content_files.h"
#include "engine/device/device.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_offerwall.h"
#include "game/shop/products/product_purchase_history.h"
#include "game/shop/products/product_vip.h"
#include "game/shop/shop_check.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/shop_fixture.h"

namespace {

using namespace Trel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Shop = Testing::ShopFixture;

constexpr auto PREMIUM = CurrencyType::CURRENCY_PREMIUM;

TEST_F(Shop, OpensAtItsQuestAndStandsStillUntilThen) {
    start_shop();
    int changes = 0;
    // Subscribed after the start, so the counter sees only the unlocking that the quest brings
    // about.
    ProductManager::on_products_unlocked_event.subscribe([&] { ++changes; });
    rise_to(3);
    ranks().set_rank_progress(1);
    // Nine hours would be enough for two refills of the free crate. The single crate found after
    // the unlocking shows that a closed shop saves up no time.
    wait(9 * HOUR);
    EXPECT_FALSE(shop().IsUnlocked());
    EXPECT_THAT(shop().time_warp(HOUR), IsEmpty());
    EXPECT_FALSE(ProductManager::purchase(shop().FreeCrate()));
    EXPECT_FALSE(ProductManager::purchase(shop().FreeAdvisor()));

    // Two steps of progress are made, yet the event may be raised only once, so a step taken with
    // the shop already open must not announce it again.
    ranks().set_rank_progress(2);
    ranks().set_rank_progress(3);
    EXPECT_TRUE(shop().IsUnlocked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shop().FreeCrate()->NumFreeAvailable(), 1);
    EXPECT_TRUE(shop().ProductsAdvisors()[1]->CanPurchase());

    // Setting up the same world again must neither double the six advisor products nor log an
    // error.
    ProductManager::setup(WorldType::Main);
    EXPECT_EQ(shop().ProductsAdvisors().size(), 6);
    EXPECT_THAT(m_log.Errors(), IsEmpty());

    // The world's packs are made once: a set-up of the shop itself that runs again keeps them.
    const auto packs = shop().Rewardables();
    ASSERT_EQ(packs.size(), 5);
    shop().setup();
    EXPECT_EQ(shop().Rewardables(), packs);
}

// Each row is tried one unit short of its price and then at exactly its price. For the first, 299
// premium buys nothing and stays whole, and one more makes 300, which buys 10000 advisor currency
// and leaves 0.
TEST_F(Shop, PricedProductsGrantOnceForTheirPriceAndNothingForLess) {
    start_open_shop();
    const struct {
        std::string_view id;
        double price;
        CurrencyType granted;
        double amount;
    } cases[] = {
        {"ProductCurrencyAdvisor[01]", 300, "CurrencyAdvisor", 10000},
        {"ProductTimeWarp[01]", 35, "CurrencyTimeWarp0004", 1},
        {"ProductCrate[01]", 30, "CurrencyAdvisor", STEEL_CRATE_HOLDS},
        {"ProductPack[starter]", 25, "CurrencyTimeWarp0001", 3},
    };
    for (const auto& [id, price, granted, expected] : cases) {
        SCOPED_TRACE(id);
        // Emptied for each row, so that the single entry expected below belongs to this product.
        m_purchases.clear();
        const auto product = ProductManager::get_product(id);
        // The granted currency builds up over the rows, since two of them give CurrencyAdvisor.
        // The balance is therefore compared with its value before the purchase.
        const double before = amount(granted);

        // This relies on a premium balance of 0, which the previous row leaves behind by paying
        // exactly its price.
        give(PREMIUM, price - 1);
        EXPECT_FALSE(ProductManager::purchase(product));
        EXPECT_EQ(amount(PREMIUM), price - 1);
        EXPECT_EQ(amount(granted), before);

        give(PREMIUM, 1);
        const auto reward = ProductManager::purchase(product, "Shop", "HUDButtonShop");
        ASSERT_TRUE(reward);
        EXPECT_TRUE(reward->IsClaimed());
        EXPECT_EQ(amount(PREMIUM), 0);
        EXPECT_EQ(amount(granted), before + expected);
        EXPECT_EQ(product->NumPurchases(), 1);
        EXPECT_EQ(product->TimePurchased(), TimeManager::CurrentTime());
        ASSERT_EQ(m_purchases.size(), 1);
        EXPECT_EQ(m_purchases[0].reward, reward);
        // The receipt must carry the price paid and the button named in the call, not just the
        // reward.
        EXPECT_EQ(m_purchases[0].receipt.Price.CurrencyDelta().Amount(), price);
        EXPECT_EQ(m_purchases[0].receipt.UISource, "HUDButtonShop");
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Shop, UnpricedProductsAreGrantedBetweenTheirTwoEvents) {
    start_open_shop();
    rise_to(8);
    // Each event notes how many sales have been recorded so far. A sale that falls between its two
    // events gives a pair such as 0, 1, and the next one 1, 2.
    std::vector<std::size_t> purchases_seen;
    ProductManager::on_purchase_started_event.subscribe(
        [&](const auto&) { purchases_seen.push_back(m_purchases.size()); });
    ProductManager::on_purchase_ended_event.subscribe(
        [&](const auto&, bool) { purchases_seen.push_back(m_purchases.size()); });

    const auto bundle = ProductManager::ProductsCurrencyPremium().front();
    EXPECT_TRUE(ProductManager::purchase(bundle));
    // The starting balance is 0, so the whole balance must equal what the bundle offers.
    EXPECT_EQ(amount(PREMIUM), bundle->OfferCurrencyDelta().Amount());
    EXPECT_TRUE(ProductManager::purchase(ProductManager::get_product_festival_pass(FestivalSize::Medium)));
    EXPECT_EQ(amount("CurrencyFestivalPassMedium"), 1);
    EXPECT_TRUE(ProductManager::purchase(ProductManager::ProductVIP()));
    EXPECT_EQ(VIPManager::SecondsRemaining(), 30 * 24 * HOUR);

    // The last two purchases are refused and must raise neither event: three sales make six
    // entries, and a refusal that raised one would add a seventh.
    EXPECT_FALSE(ProductManager::purchase(ProductManager::ProductsOfferwalls().at(0)));
    EXPECT_FALSE(ProductManager::purchase(ProductManager::get_product("")));
    EXPECT_THAT(purchases_seen, ElementsAre(0, 1, 1, 2, 2, 3));
}

TEST_F(Shop, CoversAShortfallWithTheSmallestBundleOrByTheUnit) {
    start_open_shop();
    // The smallest bundle that covers the shortfall is chosen: 1000 missing still fits the bundle
    // of 1000, while 1001 needs the one of 10000. Nothing missing gives the smallest bundle, and a
    // shortfall beyond the largest gives the largest, which then covers only part of it.
    for (const auto [missing, bundle] : {std::pair{0., 1e3}, {1000, 1e3}, {1001, 1e4}, {1e9, 1e5}}) {
        EXPECT_EQ(shop().get_product_currency_advisor(missing)->OfferCurrencyDelta().Amount(), bundle);
    }
    // A product made for an exact amount is priced by the unit, not by a bundle: 1 missing costs 1
    // premium, and 37 missing cost 10.
    for (const auto [missing, price] : {std::pair{1., 1.}, {37, 10}}) {
        const auto exact = std::make_shared<ProductCurrencyAdvisor>();
        exact->setup(WorldType::Main, "JustEnough", missing, "", "");
        EXPECT_EQ(exact->Price().CurrencyDelta().Amount(), price);
    }
}

TEST_F(Shop, SegmentsFollowTheRankAndSteerTheOfferwall) {
    start_shop();
    std::vector<std::string> entered;
    PlayerSegmentManager::on_segment_changed_event.subscribe(
        [&](const auto*, const auto* segment) { entered.push_back(segment->SegmentId()); });
    // At rank 2 the player is still in onboarding: \"ALL\" matches, the list that leaves
    // onboarding out does not, and no offerwall is shown.
    rise_to(2);
    EXPECT_TRUE(PlayerSegmentManager::is_lpv_current("ALL"));
    EXPECT_FALSE(PlayerSegmentManager::is_lpv_current("All But Onboarding"));
    EXPECT_FALSE(PlayerSegmentManager::is_lpv_current(""));
    EXPECT_THAT(ProductManager::ProductsOfferwalls(), IsEmpty());

    rise_to(3);
    // Exactly one entry means that reaching rank 2 raised no event and that rank 3 raised a single
    // one.
    EXPECT_THAT(entered, ElementsAre("Freeloader Pre-Event"));
    // A condition is a list parted by commas, of which one match is enough. Case and the spaces
    // around a name do not count.
    EXPECT_TRUE(PlayerSegmentManager::is_lpv_current("nobody,  freeloader PRE-event "));
    EXPECT_EQ(ProductManager::ProductsOfferwalls().size(), 1);
    // The rank stays the same here, so the platform alone takes the offerwall away, and it does so
    // for a shop that is already running.
    Engine::Device::set_profile({.platform = Engine::Platform::IOS});
    EXPECT_THAT(ProductManager::ProductsOfferwalls(), IsEmpty());
}

TEST_F(Shop, HistoryKeepsThirtyDaysOfPremiumPurchases) {
    start_open_shop();
    // Enough for both time warps, the second of which costs 35.
    give(PREMIUM, 45);
    ProductManager::purchase(ProductManager::ProductsTimeWarps()[0]);
    wait(20 * 24 * HOUR);
    ProductManager::purchase(ProductManager::ProductsTimeWarps()[1]);
    // The free crate costs no premium, so the count stays at the two time warps.
    ProductManager::purchase(shop().FreeCrate());
    EXPECT_EQ(ProductPurchaseHistory::ShortTerm().Count(), 2);

    // The first purchase is now 31 days old and falls out, while the second is 11 days old and
    // stays.
    wait(11 * 24 * HOUR);
    ProductPurchaseHistory::setup();
    // Amounts and dates are kept in two lists that must lose the same entry. The dates are counted
    // here, and the amount left over must be the 35 of the later purchase.
    EXPECT_EQ(ProductPurchaseHistory::ShortTermDates().Count(), 1);
    EXPECT_EQ(ProductPurchaseHistory::ShortTerm()[0], 35);
}

TEST_F(Shop, AFestivalOpensWithItsFirstBusinessAndLocksOnReset) {
    start_open_shop();
    // The same counter is stored under a shared festival key and under the key of this festival.
    // On entering, the 3 of the shared key wins over the 1, without being added to it, and the
    // shared key is deleted so that it cannot be taken over again.
    SaveSystem::set_int("Festival::ProductCrate[01]::NumPurchases", 3);
    SaveSystem::set_int("F08ProductCrate[01]::NumPurchases", 1);
    enter_festival();
    EXPECT_EQ(ProductManager::get_product("F08ProductCrate[01]")->NumPurchases(), 3);
    EXPECT_FALSE(SaveSystem::has_key("Festival::ProductCrate[01]::NumPurchases", SaveKeyType::Int));
    EXPECT_FALSE(shop().IsUnlocked());

    // Entering the festival is not enough to open its shop; its first business is.
    build(BusinessSlotID::BusinessSlotF08_00_00);
    EXPECT_TRUE(shop().IsUnlocked());
    // The festival has cooldowns of its own: its free crate starts at 2 hours, where the main
    // world's takes 4.
    EXPECT_EQ(shop().FreeCrate()->Cooldown()->SecondsRemaining(), 2 * HOUR);
    EXPECT_EQ(ProductAdvisor::CooldownFestival().SecondsRemaining(), HOUR);
    EXPECT_EQ(shop().ProductsAdvisors()[1]->Price().CurrencyDelta().CurrencyType(), "CurrencyFestivalAdvisor");
    give(PREMIUM, 17);
    EXPECT_TRUE(ProductManager::purchase(shop().ProductsCurrencyAdvisor()[0]));
    EXPECT_EQ(amount("CurrencyFestivalAdvisor"), 1000);
    ProductManager::purchase(ProductManager::ProductsCurrencyPremium()[0]);
    // A premium bundle has no price in a game currency, so its receipt reads Invalid there, and it
    // names the world in which it was bought.
    EXPECT_THAT(m_purchases.back().receipt.Description, HasSubstr("(F08), Price: Invalid"));

    // The reset locks the festival's shop alone. The main world's shop stays open and keeps its
    // pack.
    shop().reset_world();
    EXPECT_FALSE(shop().IsUnlocked());
    EXPECT_TRUE(ProductManager::WorldSpecificMain()->IsUnlocked());
    EXPECT_EQ(ProductManager::WorldSpecificMain()->ProductsPacks().size(), 1);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Shop, AWorldWithoutTablesHasAnEmptyShop) {
    remove_test_tables();
    // Text that cannot be parsed must count as a missing table.
    put_data("Managers/Products/Prices/ProductPriceManager_F08_Default", "<Broken");
    start_open_shop();
    enter_festival();
    build(BusinessSlotID::BusinessSlotF08_00_00);
    // Lets the shop run for an hour without products, so that its updates and the time warp meet
    // the empty state.
    wait(HOUR);
    EXPECT_THAT(shop().time_warp(HOUR), IsEmpty());
    EXPECT_FALSE(shop().FreeCrate());
    EXPECT_FALSE(shop().get_product_currency_advisor(1));
    // The check reports the missing table as its one fault and adds none for the products that
    // would have come from it.
    EXPECT_THAT(find_shop_faults(WorldType::F08), ElementsAre(HasSubstr("a table is missing")));
}

// Each table below has a flaw of its own, such as no rows, an unknown crate or a missing price.
// The shop must start regardless, skip what it cannot build and log why, and the check must name
// the gaps.
TEST_F(Shop, BadTablesAreLoggedSkippedAndFoundByTheCheck) {
    put_data("Managers/PlayerSegment/PlayerSegmentManager_Main_Default", "<PlayerSegmentManager/>");
    put_data("Managers/Products/CurrencyPremium/ProductCurrencyPremiumManager_Main_Default",
             R"(<ProductCurrencyPremiumManager><m_definitions><Row m_unique_id="07" Amount="5"/></m_definitions>
                </ProductCurrencyPremiumManager>)");
    put_data("Managers/Products/Crates/ProductCratesManager_Main_Default",
             R"(<ProductCratesManager><m_definition m_crate_cycle="CrateLost"/></ProductCratesManager>)");
    put_data("Managers/Products/Prices/ProductPriceManager_Main_Default",
             R"(<ProductPriceManager><m_currency_premium_definitions><Row ID="CrateGold00" CostPerUnit="9"/>
                </m_currency_premium_definitions></ProductPriceManager>)");
    put_data("Managers/Crate/CrateManager_Main_Default", "<CrateManager/>");
    put_data("Managers/Products/Packs/ProductPackManager_Main_Default",
             R"(<ProductPackManager><m_definitions><Row m_offer_name="p" m_system_type="StarterPack" m_weight="1"
                m_player_segments="Nobody"><m_offer_list><Offer m_reward_id="BusinessSlot04_09" m_value="1"/>
                <Offer m_reward_id="CrateTypo" m_value="1"/></m_offer_list></Row></m_definitions></ProductPackManager>)");
    start_open_shop();

    // With 1000 of each currency a refusal cannot come from a lack of funds, and the sum of 2000
    // afterwards shows that nothing was charged.
    give(PREMIUM, 1000);
    give("CurrencyAdvisor", 1000);
    for (const auto* id : {"ProductCrate[00]", "ProductCrate[02]", "ProductTimeWarp[00]", "ProductAdvisor[01]"}) {
        EXPECT_FALSE(ProductManager::purchase(ProductManager::get_product(id))) << id;
    }
    EXPECT_EQ(amount(PREMIUM) + amount("CurrencyAdvisor"), 2000);
    const auto logged_at_start = m_log.Errors().size();
    EXPECT_FALSE(ProductManager::get_product_currency_premium(1));
    EXPECT_EQ(m_log.Errors().size(), logged_at_start) << "an empty bundle list is no fault of the lookup";
    for (const auto* error :
         {"No premium currency definition [00]", "Invalid Crate ID CrateLost",
          "Could not find crate with ID [CrateGold00]", "Invalid reward [BusinessSlot04_09]", "Invalid cost, 30 * 0"}) {
        EXPECT_THAT(m_log.Errors(), Contains(HasSubstr(error)));
    }
    // A rank outside the segment table is quiet; the check below names the gap.
    EXPECT_THAT(m_log.Errors(), Not(Contains(HasSubstr("segment"))));

    // The errors belong to the start. Counting them again after a second of running shows that
    // updates do not repeat them.
    const auto logged = m_log.Errors().size();
    wait(1);
    EXPECT_EQ(m_log.Errors().size(), logged) << "A fault must not be logged in every frame";

    const auto faults = find_shop_faults(WorldType::Main);
    // The check also finds gaps that the running shop passes over quietly, such as the rank
    // without a segment. It prints the segment name in lower case, though the table writes it as
    // \"Nobody\".
    for (const auto* fault : {"rank 40 is in no segment", "there is no ProductCurrencyPremium", "no crate 'CrateLost'",
                              "no crate 'CrateGold00'", "ProductTimeWarp[00] has no price", "Rare cards have no price",
                              "unknown 'CrateTypo'", "unknown segment 'nobody'"}) {
        EXPECT_THAT(faults, Contains(HasSubstr(fault)));
    }
}

TEST_F(Shop, TheGamesOwnTablesOfferEveryPackInItsTime) {
    // Without the test tables the shop reads the game's own, so a slip in the shipped data fails
    // here.
    remove_test_tables();
    start_open_shop();
    EXPECT_THAT(find_shop_faults(WorldType::Main), IsEmpty());
    ASSERT_EQ(shop().ProductsPacks().size(), 1);
    EXPECT_TRUE(ProductManager::purchase(shop().ProductsPacks()[0]));

    // The clock starts at the beginning of a Tuesday, and ten hours later the weekly window for
    // cycle packs opens. Without this wait no cycle pack could appear in the loop.
    wait(10 * HOUR);
    for (int rank = 5; rank <= 40; ++rank) {
        rise_to(rank);
        shop().trigger_cycle_pack();
        const auto packs = shop().ProductsPacks();
        // The right side is a bool compared with a count, so it asks for exactly one rank pack at
        // a rank that has one and for none elsewhere. The next line does the same for cycle packs
        // from rank 18 on.
        EXPECT_EQ(std::ranges::count_if(packs, &ProductPack::IsRankPack), ProductPack::is_rank_pack_rank(rank)) << rank;
        EXPECT_EQ(std::ranges::count_if(packs, &ProductPack::IsCyclePack), rank >= 18) << rank;
        for (const auto& pack : packs) {
            EXPECT_TRUE(Engine::ContentFiles::find("art/" + pack->ResourceIDBackground().FilePath() + ".svg"));
            // Buying every pack on offer clears the way for the next rank and proves that each can
            // be paid for and granted.
            give(PREMIUM, 1000);
            EXPECT_TRUE(ProductManager::purchase(pack));
        }
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

}  // namespace

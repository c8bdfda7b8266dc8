/*
 * Drives the shop's cards, popups and screens through real purchases and checks what they leave
 * behind: currency amounts, recorded purchases, visible objects and requests on the HUD. The
 * shared fixture opens the shop and brings up the UI, then each test puts one card under the UI
 * root or shows a whole screen or popup. Nothing moves by itself between steps, so tests call
 * finish_pending_work for queued work and run_seconds for frames before they look at the result.
 * Balances are read after the test grants its funds, so that a difference shows the purchase
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/screen.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_vip.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/shop_fixture.h"
#include "ui/core/kit/apply_scroll_view_settings.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/hud/bars/hud.h"
#include "ui/rewards/screen_rewards.h"
#include "ui/shop/cards/widget_product_crate.h"
#include "ui/shop/cards/widget_product_currency.h"
#include "ui/shop/cards/widget_product_pack.h"
#include "ui/shop/cards/widget_product_time_warp.h"
#include "ui/shop/popups/popup_featured_offer.h"
#include "ui/shop/popups/popup_not_enough_currency.h"
#include "ui/shop/popups/popup_purchase_confirmation.h"
#include "ui/shop/popups/popup_vip_membership.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

const CurrencyType PREMIUM(CurrencyType::CURRENCY_PREMIUM);
const CurrencyType ADVISOR(CurrencyType::CURRENCY_ADVISOR);
using ProductPtr = std::shared_ptr<ProductBase>;

/// The open shop of a player at rank 4, with the game's UI up.
class ShopViews : public ShopFixture {
protected:
    // The shop starts first, then the screen size is set and the UI root instantiated, and
    // UIManager is set up on top of that. The closing half second of frames lets the first showing
    // settle before a test adds cards or opens popups.
    void SetUp() override {
        start_open_shop();
        Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        run_seconds(0.5);
    }

    // The name picks the prefab and Card picks the component looked up on the Host object, so the
    // two have to agree. Host hangs under m_root, which puts the card inside the same UI tree as
    // the game's own screens.
    template <class Card>
    Ref<Card> add_card(std::string_view name) {
        const auto xml = fmt::format(
            R"(<Object name="Host" layer="UI"><Use template="Assets/Prefabs/UI/Widgets/Shop/{}"/></Object>)", name);
        return Template(Markup::parse(xml, "card.xml")).instantiate(m_root)->get_component<Card>();
    }

    // Takes the first advisor offer that has a currency price and can still be bought. The result
    // is null when there is none, so callers assert on it before they read its price.
    static std::shared_ptr<ProductAdvisor> paid_offer() {
        for (const auto& offer : shop().ProductsAdvisors()) {
            if (offer->Price().IsCurrency() && offer->CanPurchase()) return offer;
        }
        return nullptr;
    }

    // Skips null entries and products that cannot be bought now, but says nothing about the kind
    // of price: a caller must check Price().IsCurrency() before it reads a currency cost.
    template <class List>
    static ProductPtr first_on_offer(const List& list) {
        for (const auto& product : list) {
            if (product && product->CanPurchase()) return product;
        }
        return nullptr;
    }

    // Like first_on_offer, but with a currency price required as well. The crate case needs this
    // because the shop also shows a free crate, which would not exercise a payment.
    template <class List>
    static ProductPtr first_paid(const List& list) {
        for (const auto& product : list) {
            if (product && product->CanPurchase() && product->Price().IsCurrency()) return product;
        }
        return nullptr;
    }

    // Asks the screen manager for the screen by name and treats an empty reference as not shown.
    static bool is_rewards_up() { return static_cast<bool>(ScreenManager::get(ScreenID::from_name("ScreenRewards"))); }

    Ref<SceneObject> m_root;
};

// Checks that a bound purchase keeps the product it was given and does not read the product from
// the card when it finally runs.
TEST_F(ShopViews, ATopUpBuysTheBundleItWasBoundToAfterTheCardShowsAnother) {
    const auto card = add_card<WidgetProductCurrencyAdvisor>("WidgetProductCurrencyAdvisor");
    const auto& bundles = shop().ProductsCurrencyAdvisor();
    ASSERT_GE(bundles.size(), 2u);
    card->populate_async(bundles[0]);
    finish_pending_work();
    // Bound while the card still shows bundles[0]. The order matters: binding after the second
    // populate_async would no longer tell the bound product from the displayed one.
    const Action<> top_up = WidgetProductBase::bind_purchase(card, bundles[0]);
    // The top-up's own purchase rebuilds the shop, which gives the pooled card another product.
    card->populate_async(bundles[1]);
    finish_pending_work();

    const double price = bundles[0]->Price().CurrencyDelta().Amount();
    give(PREMIUM, price);
    // Read after the grant, so the differences below hold the purchase and not the gems just
    // given.
    const double funds = amount(ADVISOR), gems = amount(PREMIUM);
    top_up();
    // Had the action followed the card, the gain would be the amount of bundles[1] and the last
    // recorded purchase would name that bundle.
    EXPECT_EQ(amount(ADVISOR) - funds, bundles[0]->OfferCurrencyDelta().Amount());
    EXPECT_EQ(gems - amount(PREMIUM), price) << "its own price, paid once";
    ASSERT_FALSE(m_purchases.empty());
    EXPECT_EQ(m_purchases.back().product, bundles[0]);
}

// The action is bound while the offer can be bought and run once it cannot, so the check has to
// happen when the action runs, not when it is bound.
TEST_F(ShopViews, ABoundPurchaseOfAnOfferThatChangedMeanwhileTakesNothing) {
    const auto card = add_card<WidgetProductCurrencyAdvisor>("WidgetProductCurrencyAdvisor");
    const auto offer = paid_offer();
    ASSERT_TRUE(offer);
    const Action<> purchase = WidgetProductBase::bind_purchase(card, offer);
    // Sold out meanwhile, as when the offers rotate under an open confirmation.
    give(offer->Price().CurrencyDelta().CurrencyType(), 2 * offer->Price().CurrencyDelta().Amount());
    // Twice the price was granted and this purchase pays it once, so enough is left for another.
    // The refusal below therefore comes from the offer's state and not from a lack of funds.
    ASSERT_TRUE(ProductManager::purchase(offer));
    // Both baselines are taken after the direct purchase, which itself adds a record and takes a
    // payment.
    const auto purchases = m_purchases.size();
    const double held = amount(offer->Price().CurrencyDelta().CurrencyType());

    purchase();
    finish_pending_work();
    EXPECT_EQ(m_purchases.size(), purchases);
    EXPECT_EQ(amount(offer->Price().CurrencyDelta().CurrencyType()), held);
    EXPECT_FALSE(is_rewards_up());
}

// Differs from the previous test in its order: here the offer is already sold out when the
// purchase is bound, and the binding runs at once.
TEST_F(ShopViews, ASoldOutOfferIsRefusedBeforeAnythingIsPaid) {
    const auto offer = paid_offer();
    ASSERT_TRUE(offer);
    const CurrencyType currency = offer->Price().CurrencyDelta().CurrencyType();
    // Three times the price leaves two prices in hand after the first purchase, so funds cannot be
    // the reason for the refusal.
    give(currency, 3 * offer->Price().CurrencyDelta().Amount());
    ASSERT_TRUE(ProductManager::purchase(offer));
    // The rest of the test depends on one purchase using the offer up; if it stayed available, a
    // second payment would be legitimate.
    ASSERT_FALSE(offer->IsAvailable());
    const double held = amount(currency);

    const auto card = add_card<WidgetProductCurrencyAdvisor>("WidgetProductCurrencyAdvisor");
    // The card refuses the product for its kind, so buy through the base dispatch of a bound purchase.
    WidgetProductBase::bind_purchase(card, offer)();
    finish_pending_work();
    EXPECT_EQ(amount(currency), held);
    EXPECT_FALSE(is_rewards_up());
}

TEST_F(ShopViews, ABoughtWarpIsUsedAtOnceEvenWhenTheShopRebindsTheCard) {
    const auto card = add_card<WidgetProductTimeWarp>("WidgetProductTimeWarp");
    const auto four_hours = ProductManager::get_product_time_warp(CurrencyType::TIME_WARP_0004);
    const auto one_hour = ProductManager::get_product_time_warp(CurrencyType::TIME_WARP_0001);
    ASSERT_TRUE(four_hours && one_hour);
    card->populate_async(four_hours);
    finish_pending_work();
    // Rebinds the card to the one-hour warp from inside the purchase event, which is the moment
    // when a card that reads its own product again afterwards would pick up the wrong one.
    ProductBase::on_product_purchased_event.subscribe(this, [card, one_hour](const auto&, const auto&, const auto&) {
        if (card) card->populate_async(one_hour);
    });
    std::vector<double> warps;
    // Collects each warp's length in seconds, so the comparison below catches a wrong length as
    // well as a missing or repeated warp.
    TimeWarp::on_time_warp_event.subscribe(this, [&](double seconds, const auto&) { warps.push_back(seconds); });
    give(PREMIUM, four_hours->Price().CurrencyDelta().Amount());
    const double gems = amount(PREMIUM);

    // No frames run between this call and the checks, so the purchase and the use of the warp must
    // both finish inside it.
    card->purchase_start();
    // Four hours are 4 * 3600 = 14400 seconds. Using the rebound card's product would give 3600
    // instead.
    EXPECT_EQ(warps, std::vector<double>{14400});
    // A warp that was credited but not used would leave 1 here. The one-hour check makes sure that
    // the rebound product was neither added nor taken.
    EXPECT_EQ(amount(CurrencyType::TIME_WARP_0004), 0) << "the inventory is as it was";
    EXPECT_EQ(amount(CurrencyType::TIME_WARP_0001), 0);
    EXPECT_EQ(gems - amount(PREMIUM), four_hours->Price().CurrencyDelta().Amount());
}

// The price is missing * per_unit, rounded up, with a floor of 1. So 1000.4 * 0.01 = 10.004 gives
// 11, 1000.4 * 0.0001 = 0.10004 gives 1, and 2000 * 0.05 = 100 stays 100. A rate of zero gives 0,
// which the floor lifts to 1.
TEST_F(ShopViews, TheJustEnoughPriceIsRoundedUpAndNeverBelowOne) {
    struct Case {
        double missing, per_unit, price;
    };
    for (const auto& [missing, per_unit, price] :
         {Case{1000.4, 0.01, 11}, Case{1000.4, 0.0001, 1}, Case{2000, 0.05, 100}, Case{0.5, 0, 1}}) {
        EXPECT_EQ(PopupNotEnoughCurrency::get_just_enough_cost(missing, per_unit), price) << missing << " " << per_unit;
    }
}

// Covers three gates: whether the currency is one that can be topped up, whether anything is
// missing, and which two products the popup then offers.
TEST_F(ShopViews, TheTopUpOpensOnlyForARealShortfallOfACurrencyThatTheShopSells) {
    EXPECT_TRUE(PopupNotEnoughCurrency::is_relevant(ADVISOR));
    EXPECT_TRUE(PopupNotEnoughCurrency::is_relevant(PREMIUM));
    EXPECT_FALSE(PopupNotEnoughCurrency::is_relevant(CurrencyType("CurrencySoft")));

    const double held = amount(ADVISOR);
    // The delta is the full cost wanted, not the shortfall. Asking for exactly what is held leaves
    // a shortfall of 0, so the popup has to close by itself.
    PopupManager::show(PopupID::from_class<PopupNotEnoughCurrency>(),
                       {CurrencyDelta(ADVISOR, held, "Test"), Action<>([] {}), UISource::WidgetProductAdvisor});
    run_seconds(1);
    EXPECT_FALSE(PopupManager::get_active()) << "nothing is missing";

    PopupManager::show(PopupID::from_class<PopupNotEnoughCurrency>(),
                       {CurrencyDelta(ADVISOR, held + 250, "Test"), Action<>([] {}), UISource::WidgetProductAdvisor});
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupNotEnoughCurrency>();
    ASSERT_TRUE(popup);
    // The cost is held + 250, so 250 is missing, and the just-enough product must deliver that
    // same amount with no surplus.
    EXPECT_EQ(popup->MissingCurrency().Amount(), 250);
    ASSERT_TRUE(popup->ProductJustEnough());
    EXPECT_EQ(popup->ProductJustEnough()->OfferCurrencyDelta().Amount(), 250);
    // The best offer is expected to be the last bundle of the shop's advisor currency list, so
    // this check depends on the order of that list.
    EXPECT_EQ(popup->ProductBestOffer(), shop().ProductsCurrencyAdvisor().back());
}

// Follows the whole chain: pay in premium currency, receive the missing amount, then run the
// action that was waiting for it.
TEST_F(ShopViews, TheJustEnoughOfferPaysTheShortfallThenRunsTheWantedPurchaseOnce) {
    const double held = amount(ADVISOR);
    int wanted = 0;
    PopupManager::show(
        PopupID::from_class<PopupNotEnoughCurrency>(),
        {CurrencyDelta(ADVISOR, held + 250, "Test"), Action<>([&] { ++wanted; }), UISource::WidgetProductAdvisor});
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupNotEnoughCurrency>();
    ASSERT_TRUE(popup);
    const double price = popup->Cost00().Amount();
    give(PREMIUM, price);
    const double gems = amount(PREMIUM);
    std::vector<std::pair<double, std::string>> paid;
    // Subscribed after the premium grant, so the list starts empty and holds just the changes that
    // the popup causes.
    Currency::on_currency_change_event.subscribe(this, [&](Currency& currency, double delta, std::string_view source) {
        if (currency.CurrencyType() == PREMIUM) paid.emplace_back(delta, source);
    });

    popup->on_purchase_offer_00();
    // A second tap with no frames in between, as in a fast double click. It must add neither a
    // payment nor another run of the wanted action.
    popup->on_purchase_offer_00();
    run_seconds(1);
    EXPECT_EQ(amount(ADVISOR), held + 250);
    EXPECT_EQ(amount(PREMIUM), gems - price);
    // Comparing the whole list proves a single payment. The balance alone could hide a double
    // charge that was followed by a refund.
    EXPECT_EQ(paid, (std::vector<std::pair<double, std::string>>{{-price, "NotEnoughCurrency"}}));
    EXPECT_EQ(wanted, 1);
    ASSERT_FALSE(m_purchases.empty());
    EXPECT_EQ(m_purchases.back().receipt.UILocation, "JustEnoughNECButton");
    // The source handed to the popup when it was shown must reach the receipt, while the location
    // names the button that was pressed.
    EXPECT_EQ(m_purchases.back().receipt.UISource, "WidgetProductAdvisor");
}

TEST_F(ShopViews, OverlappingRebuildsLeaveOneSetOfRows) {
    ScreenManager::show(ScreenID::from_name("ScreenShop"), {UISource::NavigationButton});
    finish_pending_work();
    run_seconds(1);
    const auto screen = ScreenManager::get(ScreenID::from_name("ScreenShop")).as<ScreenShop>();
    ASSERT_TRUE(screen);
    // The row count of one settled build is the baseline; the overlapping rebuilds must come back
    // to the same number.
    const auto rows = screen->Widgets().size();
    ASSERT_GT(rows, 3u);

    // Each offer rotation raises two rebuilds in one frame.
    screen->refresh();
    screen->refresh();
    finish_pending_work();
    run_seconds(1);
    EXPECT_EQ(screen->Widgets().size(), rows);
    int shown = 0;
    // Counts the active siblings in the rows' container, because Widgets() could be right while
    // rows of the older build stay visible. With 6 rows, a second set left active would make this
    // 12.
    for (const auto& child : screen->Widgets().front()->Owner().Parent()->Children()) shown += child->IsActiveSelf();
    EXPECT_EQ(shown, static_cast<int>(rows)) << "the older rebuild's rows went back to the pool";
    const auto free_crate = screen->WidgetProductCrateFree();
    ASSERT_TRUE(free_crate);
    EXPECT_TRUE(free_crate->ProductCrate()->Price().IsFree());
    EXPECT_TRUE(screen->get_widget_product(Args{std::string(ProductCurrencyPremium::CATEGORY)}));
    // An unknown category yields an empty reference and not some other card.
    EXPECT_FALSE(screen->get_widget_product(Args{std::string("ProductNothing")}));
}

TEST_F(ShopViews, LeavingTheShopGivesBackTheTopBarHeldInItsName) {
    ScreenManager::show(ScreenID::from_name("ScreenShop"), {UISource::NavigationButton});
    finish_pending_work();
    run_seconds(1);
    const auto screen = ScreenManager::get(ScreenID::from_name("ScreenShop"));
    const auto top = HUD::Top();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(top);
    // The screen's own object is the key under which the bar is held, so the screen can give the
    // hold back when it leaves.
    top->disable_input(&screen->Owner());
    ASSERT_TRUE(top->IsInputDisabled());
    screen->dismiss(UISource::NavigationButton);
    // Checked straight after dismiss, with no frames run, so the release has to happen in that
    // call and not at the end of the leaving transition.
    EXPECT_FALSE(top->IsInputDisabled()) << "the bar is free while the shop is still leaving";
}

// Buys each kind of product from the same open shop and compares the HUD's count of dismiss
// requests with its starting value after every purchase. A request left by one kind would also
// fail the cases after it, so read the first failing trace.
TEST_F(ShopViews, EveryKindOfPurchaseGivesBackTheBarsThatItsRevealAskedAway) {
    rise_to(8);
    ScreenManager::show(ScreenID::from_name("ScreenShop"), {UISource::NavigationButton});
    finish_pending_work();
    run_seconds(1);
    const auto shop_screen = ScreenManager::get(ScreenID::from_name("ScreenShop")).as<ScreenShop>();
    ASSERT_TRUE(shop_screen);
    // The fixture's start leaves the bars as they are; only what the purchases add counts.
    const int requests = HUD::DismissRequestCount();
    struct Case {
        std::string name;
        // A function and not a stored product, since the shop is refreshed and bought from between
        // cases. Lambdas without captures convert to this pointer when their return type is
        // exactly ProductPtr, hence the explicit ProductPtr(...) around the offer and VIP results.
        ProductPtr (*product)();
        // Days of membership left before the purchase; 0 sets the expiry to 0. It is what
        // separates the two VIP cases, which buy the same product.
        double vip_days;
    };
    const Case cases[] = {
        {"premium currency", [] { return first_on_offer(ProductManager::ProductsCurrencyPremium()); }, 0},
        {"advisor currency", [] { return first_on_offer(shop().ProductsCurrencyAdvisor()); }, 0},
        {"time warp", [] { return first_on_offer(ProductManager::ProductsTimeWarps()); }, 0},
        {"crate", [] { return first_paid(shop().ProductsCrates()); }, 0},
        {"advisor offer", [] { return ProductPtr(paid_offer()); }, 0},
        {"pack", [] { return first_on_offer(shop().ProductsPacks()); }, 0},
        {"new VIP", [] { return ProductPtr(ProductManager::ProductVIP()); }, 0},
        {"VIP renewal", [] { return ProductPtr(ProductManager::ProductVIP()); }, 10},
    };
    for (const auto& [name, get_product, vip_days] : cases) {
        SCOPED_TRACE(name);
        // For the renewal this is the current time plus 10 * 86400 = 864000 seconds. It is set
        // before the refresh so that the cards are built for that membership state.
        VIPManager::set_expire_time(vip_days > 0 ? TimeManager::CurrentTime() + vip_days * 86400 : 0);
        shop_screen->refresh();
        finish_pending_work();
        run_seconds(1);
        const ProductPtr product = get_product();
        ASSERT_TRUE(product);
        Ref<WidgetProductBase> card;
        for (const auto& shown : shop_screen->get_widgets<WidgetProductBase>()) {
            // Matched by the identity of the product, so the card clicked is the one bound to the
            // very object whose purchase is expected.
            if (shown && shown->Product() == product) card = shown;
        }
        ASSERT_TRUE(card) << "the shop shows it";
        if (product->Price().IsCurrency())
            give(product->Price().CurrencyDelta().CurrencyType(), product->Price().CurrencyDelta().Amount());
        const auto purchases = m_purchases.size();
        // Compares with the count taken before the click. The loop below uses it to tell a crate
        // popup that still has to buy from one that stays up after buying.
        const auto bought = [&] { return m_purchases.size() > purchases; };
        // As the card's button does, then through a confirmation where the product asks for one, the reveal card
        // by card, and whatever popup follows it.
        // A crate is bought from its information popup.
        if (const auto crate = card.as<WidgetProductCrate>()) {
            crate->on_show_popup_crate_info_click();
        } else {
            card->on_purchase_click();
        }
        // Each turn lets the UI settle and then acts on whatever is up, until nothing is left. The
        // cap of 40 keeps a popup that never closes from hanging the run.
        for (int tap = 0; tap < 40; ++tap) {
            finish_pending_work();
            run_seconds(tap == 0 ? 0.5 : 1.5);
            // The order of the branches matters. The dismissal of any popup comes last, because
            // reaching it earlier would close a confirmation or crate popup without buying. The
            // bought() check keeps a lingering crate popup from buying a second time.
            if (const auto confirmation = PopupManager::get_active().as<PopupPurchaseConfirmation>()) {
                confirmation->on_confirm_click();
            } else if (const auto info = PopupManager::get_active().as<PopupCrateInfo>(); info && !bought()) {
                info->on_purchase();
            } else if (const auto rewards = ScreenManager::get<ScreenRewards>()) {
                rewards->on_next_click();
            } else if (const auto popup = PopupManager::get_active()) {
                popup->dismiss(UISource::NavigationButton);
            } else {
                break;
            }
        }
        EXPECT_EQ(m_purchases.size(), purchases + 1) << "bought";
        // Also catches a reveal that is still open when the loop runs out of taps; the next case
        // could not start from a clear shop.
        ASSERT_FALSE(is_rewards_up());
        run_seconds(1);
        EXPECT_EQ(HUD::DismissRequestCount(), requests) << "no request for the bars is left over";
    }
    shop_screen->dismiss(UISource::NavigationButton);
    run_seconds(2);
    // Leaving the shop must keep the count balanced too: neither a new request left over nor one
    // released twice.
    EXPECT_EQ(HUD::DismissRequestCount(), requests);
}

TEST_F(ShopViews, TheVIPPopupOffersAnotherTermOnlyWhileItFitsTheCap) {
    rise_to(8);
    const auto vip = PopupID::from_name("PopupVIPMembership");
    // days is the membership left, maxed tells whether the Maxed panel replaces the Purchase
    // panel, and an empty expire skips the check of the timer text.
    struct Case {
        double days;
        bool maxed;
        std::string expire;
    };
    // The cap is inclusive: at 60 days left no further term is offered, while at 59.9 one still
    // is. The last case, 0 days, has no membership running.
    for (const auto& [days, maxed, expire] : {Case{61, true, ""}, Case{60, true, ""}, Case{59.9, false, ""},
                                              Case{10, false, ""}, Case{0, false, "00h:00m"}}) {
        VIPManager::set_expire_time(TimeManager::CurrentTime() + days * 86400);
        PopupManager::show(vip);
        finish_pending_work();
        run_seconds(0.5);
        const auto popup = PopupManager::get_active().as<PopupVIPMembership>();
        ASSERT_TRUE(popup) << days;
        EXPECT_EQ(popup->Owner().find_child("Frame/Body/Maxed")->IsActiveSelf(), maxed) << days;
        EXPECT_EQ(popup->Owner().find_child("Frame/Body/Purchase")->IsActiveSelf(), !maxed) << days;
        if (!expire.empty()) {
            const auto label = popup->Owner().find_child("Frame/Body/Expire/Timer")->get_component<KitLabel>();
            // At 0 days the text is compared although its Expire parent is expected to be
            // inactive, so the label must be filled whether or not it shows.
            EXPECT_EQ(label->Text(), expire);
        }
        // When the membership ends shows to a member only: for anyone else the card below says that there is none,
        // and a timer at zero would say nothing more.
        EXPECT_EQ(popup->Owner().find_child("Frame/Body/Expire")->IsActiveSelf(), days > 0) << days;
        const auto card = popup->Owner().find_child("Frame/Body/Purchase/Card/Inactive");
        // Looked at only when the Purchase panel is up, because this card lies inside that panel.
        if (!maxed) EXPECT_EQ(card->IsActiveSelf(), days <= 0) << days;
        // Closed and given a second to leave, so that the next case reads a popup opened with its
        // own expiry time.
        popup->dismiss(UISource::NavigationButton);
        run_seconds(1);
    }
    EXPECT_FALSE(PopupVIPMembership::Cooldown().IsActive()) << "the player's own showings leave the queue alone";
    // The source argument is what differs from the showings above: opened by the queue's
    // heartbeat, the popup has to start its cooldown.
    PopupManager::show(vip, {UISource::PendingPopupManagerHeartbeat});
    finish_pending_work();
    run_seconds(0.5);
    EXPECT_TRUE(PopupVIPMembership::Cooldown().IsActive()) << "a queued showing holds the next one back";
}

TEST_F(ShopViews, ItsListKeepsItsFeelUnderItsOwnName) {
    ScreenManager::show(ScreenID::from_name("ScreenShop"), {UISource::NavigationButton});
    finish_pending_work();
    const auto screen = ScreenManager::get(ScreenID::from_name("ScreenShop"));
    ASSERT_TRUE(screen);
    const auto& settings = ApplyScrollViewSettings::Settings();
    ASSERT_TRUE(settings.contains("Shop"));
    // The settings are shared by name, so finding the key is not enough: the check below makes
    // sure that the list registered as Shop sits inside this screen.
    const auto list = settings.at("Shop")->ScrollView();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Owner().is_inside(screen->Owner()));
}

TEST_F(ShopViews, APackTakesTheLayoutOfItsCratesAndOffers) {
    // Created before the lookups so that the errors they log are captured.
    LogCapture log;
    const auto card = add_card<WidgetProductPack>("WidgetProductPack");
    struct Case {
        int crates, offers;
        bool has_layout;
    };
    // Accepted are up to four offers without a crate, and one crate with up to three offers. An
    // empty pack, a second crate, or five items in total, as in 1 + 4 and 0 + 5, has no layout and
    // yields null.
    for (const auto& [crates, offers, has_layout] :
         {Case{0, 1, true}, Case{0, 4, true}, Case{1, 0, true}, Case{1, 3, true}, Case{0, 0, false}, Case{2, 0, false},
          Case{1, 4, false}, Case{0, 5, false}}) {
        EXPECT_EQ(card->get_layout_resource_id(crates, offers) != nullptr, has_layout) << crates << " " << offers;
    }
    ASSERT_FALSE(log.Errors().empty());
    // Reads the last logged error, so it depends on the 0 and 5 case staying at the end of the
    // list above.
    EXPECT_NE(log.Errors().back().find("No layout for 0 crates, 5 currency offers"), std::string::npos);
}

TEST_F(ShopViews, TheFeaturedOfferOrdersPacksAndClosesWhenItHasNone) {
    const auto packs = shop().ProductsPacks();
    ASSERT_FALSE(packs.empty());
    // The sign works as in a sort comparison: a negative result puts the first pack ahead. A null
    // pack goes after a real one, and two nulls are equal, which keeps the order consistent.
    EXPECT_EQ(PopupFeaturedOffer::compare_packs(packs[0], packs[0]), 0);
    EXPECT_LT(PopupFeaturedOffer::compare_packs(packs[0], nullptr), 0);
    EXPECT_GT(PopupFeaturedOffer::compare_packs(nullptr, packs[0]), 0);
    EXPECT_EQ(PopupFeaturedOffer::compare_packs(nullptr, nullptr), 0);

    PopupManager::show(PopupID::from_class<PopupFeaturedOffer>(), {UISource::PendingPopupManagerHeartbeat});
    run_seconds(1);
    // Nothing has been enqueued yet, so the popup has no pack to show and must be gone after a
    // second.
    EXPECT_FALSE(PopupManager::get_active()) << "an empty queue dismisses at once";

    // Enqueued before the popup is shown, since the popup takes its pack from the queue and closes
    // when that is empty.
    PopupFeaturedOffer::enqueue_pack(packs[0]);
    PopupManager::show(PopupID::from_class<PopupFeaturedOffer>(), {UISource::PendingPopupManagerHeartbeat});
    finish_pending_work();
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupFeaturedOffer>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ProductPack(), packs[0]);
}

}  // namespace
}  // namespace Trel

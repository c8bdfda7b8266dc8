/*
 * Drives the business cards of the map by calling their press, hold, release and click handlers
 * directly, then reads the slot, the currencies and the card's objects for the result. The fixture
 * holds a map that keeps the purchase amount, and a listener that records how many levels an
 * upgrade bought. A test opens a slot with a known budget, picks the amount, populates a panel and
 * finishes pending loads before touching it. The derived fixture does the same for lots that are
 * still locked, which react to rank, price and being disabled.
 */
#include <gmock/gmock.h>

#include "engine/device/settings.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/pointer.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/city/widget_map_transport.h"
#include "ui/map/city/world_object_transport.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

enum class ProfitBoostSource;

namespace {

using enum BusinessSlotID;
using Engine::Ref;
using testing::IsEmpty;

class BusinessPanel : public Testing::EconomyFixture, public Engine::Tracked {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        stage.add(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)");
        // The map is not shown: it only hands out the purchase amount and the truck label's template.
        map = stage
                  .add(R"(<Object name="Map"><ScreenMap m_parent_widget_business_map="Labels"
                     m_resource_id_widget_map_transport="Assets/Prefabs/UI/Map/WidgetMapTransport.prefab"/>
                     <Object name="Labels"/></Object>)")
                  ->get_component<ScreenMap>();
        // The event belongs to the BusinessSlot class, not to one slot, so it must be given back
        // in TearDown before this fixture is destroyed.
        BusinessSlot::on_business_upgraded_event.subscribe(this, &BusinessPanel::on_upgraded);
    }
    void TearDown() override {
        BusinessSlot::on_business_upgraded_event.unsubscribe(this, &BusinessPanel::on_upgraded);
        // The test world's advisors and themes have no pictures.
        auto errors = m_log.Errors();
        // The known messages are taken out of a local list; whatever remains fails the test, even
        // if its own expectations held.
        std::erase_if(errors, [](const std::string& error) {
            return error.find("Advisor") != std::string::npos || error.find("null atlas") != std::string::npos;
        });
        EXPECT_THAT(errors, IsEmpty());
    }

    /// A seen business with as much money as it likes and enough of its product for `levels` levels.
    BusinessSlot& open(BusinessSlotID id, double levels) {
        auto& opened = build(id);
        opened.set_is_new(false);
        give(opened.PurchaseCostCurrencySoftType(), 1e6);
        // The product is the budget that counts: it is the wanted levels times the price of one
        // level at the slot's present level, while the money is simply plentiful.
        give(opened.PurchaseCostCurrencyLineageType(), levels * opened.PurchaseCostCurrencyLineage().Amount());
        return opened;
    }

    Ref<WidgetMapBusiness> panel_of(BusinessSlot& slot) {
        const auto panel = stage.add(R"(<Use template="Assets/Prefabs/UI/Map/WidgetBusinessMapEven" name="Panel"/>)")
                               ->get_component<WidgetMapBusiness>();
        panel->Owner().set_active(true);
        // The panel is switched on before it is populated, and the pending work is finished
        // afterwards, so a test gets a card whose parts have loaded. The name "Panel" is the root
        // of the paths that tests look up.
        panel->populate_async(&slot, stage.Root());
        Testing::finish_pending_work();
        return panel;
    }

    // A click moves on from one purchase type to another, so this ends once the cycle reaches the
    // wanted type. The type is read through the class, not this map object, so a test that depends
    // on it sets it first.
    void set_amount(BusinessPurchaseType type) {
        while (ScreenMap::BusinessPurchaseType() != type) map->on_purchase_type_click();
    }

    // The size of `bought` is the number of purchases and its entries are the levels bought by
    // each, so tests can tell one purchase of ten from ten purchases of one.
    void on_upgraded(BusinessSlot::UpgradeInfo info) { bought.push_back(info.UpgradeAmount); }

    Testing::UIStage stage;
    Ref<ScreenMap> map;
    std::vector<double> bought;
};

TEST_F(BusinessPanel, EachPurchaseAmountBuysItsShareOfWhatCanBePaid) {
    struct Case {
        BusinessPurchaseType type;
        double affordable, expected;
    };
    using enum BusinessPurchaseType;
    // The share is rounded down but is at least one level if something can be paid: a tenth of 25
    // is 2.5 and buys 2, a tenth of 7 is 0.7 and still buys 1, half of 3 is 1.5 and buys 1. Max
    // with nothing affordable gives 0.
    const Case cases[] = {{One, 25, 1},         {TenPercent, 7, 1}, {TenPercent, 25, 2},
                          {FiftyPercent, 3, 1}, {Max, 25, 25},      {Max, 0, 0}};
    auto& first = build(BusinessSlot00_00);
    first.set_is_new(false);
    give(first.PurchaseCostCurrencySoftType(), 1e6);
    const auto panel = panel_of(first);
    const CurrencyType product = first.PurchaseCostCurrencyLineageType();
    for (const auto& [type, affordable, expected] : cases) {
        set_amount(type);
        // Set rather than given, so that the product of one case does not add to the next.
        CurrencyManager::set_amount(product, affordable * first.PurchaseCostCurrencyLineage().Amount(), "Test");
        // Makes sure the budget is what the case says before the share of it is judged.
        ASSERT_EQ(first.get_num_purchases_available(), affordable);
        EXPECT_EQ(panel->get_num_purchases_on_buy(), expected) << Engine::enum_name(type) << " of " << affordable;
    }
    // Nothing affordable: the button cannot buy, and says it would buy one.
    panel->update();
    // The last case left Max chosen and no product, and the update lets the button take that in.
    // The refused purchase returns false and raises no upgrade event.
    EXPECT_FALSE(panel->ButtonBuy()->IsAvailable());
    EXPECT_FALSE(panel->purchase(-1));
    EXPECT_THAT(bought, IsEmpty());
}

TEST_F(BusinessPanel, ATapBuysOnceOnRelease) {
    auto& first = open(BusinessSlot00_00, 100);
    set_amount(BusinessPurchaseType::TenPercent);
    const auto panel = panel_of(first);
    panel->on_buy_press();
    // The press alone buys nothing; it is the release that turns a press without a hold into one
    // purchase.
    EXPECT_THAT(bought, IsEmpty());
    panel->on_buy_release();
    // A tenth of the 100 affordable levels, bought in a single purchase.
    EXPECT_EQ(bought, std::vector<double>{10});
    EXPECT_TRUE(panel->IsPurchaseCostShown());
}

TEST_F(BusinessPanel, AHoldOfAnotherAmountThanOneBuysAtOnceThenSteadilyAndOnceMoreOnRelease) {
    auto& first = open(BusinessSlot00_00, 1000);
    set_amount(BusinessPurchaseType::TenPercent);
    const auto panel = panel_of(first);
    panel->on_buy_press();
    panel->on_buy_hold();
    // The hold buys at once, without waiting for a frame. In the next 0.35 seconds three more
    // follow, about one in each tenth of a second, and the release adds the fifth.
    EXPECT_EQ(bought.size(), 1u);
    Testing::run_seconds(0.35);
    EXPECT_EQ(bought.size(), 4u);
    panel->on_buy_release();
    EXPECT_EQ(bought.size(), 5u);
    Testing::run_seconds(0.5);
    // Time passing after the release adds nothing, which shows that the repeat has ended.
    EXPECT_EQ(bought.size(), 5u);

    // A drag out of the button stops the hold without a last purchase.
    panel->on_buy_hold();
    panel->on_buy_drag_out();
    Testing::run_seconds(0.5);
    // The sixth purchase is the one this second hold made at its start; the drag out and the half
    // second after it add none.
    EXPECT_EQ(bought.size(), 6u);
}

TEST_F(BusinessPanel, ALessonThatTakesTheScreenTakesAwayThePriceThatATapLeft) {
    auto& first = open(BusinessSlot00_00, 1000);
    const auto panel = panel_of(first);
    // Makes a new lesson object with the given backdrop. The tests raise the show event with it
    // themselves, so the panel's reaction is seen without running a tutorial.
    const auto lesson = [&](std::string_view backdrop) {
        return stage
            .add(std::string(R"(<Object name="Lesson"><TutorialBase m_backdrop_type=")") + std::string(backdrop) +
                 R"("/></Object>)")
            ->get_component<TutorialBase>();
    };
    // A tap's price stands for a while after the tap. A lesson without a backdrop leaves the map in use, and the price
    // with it; one over a backdrop, which would stand over the price, takes it away at once.
    panel->on_buy_press();
    panel->on_buy_release();
    ASSERT_TRUE(panel->IsPurchaseCostShown());
    TutorialBase::on_tutorial_show_event.raise(lesson("Invalid"));
    EXPECT_TRUE(panel->IsPurchaseCostShown());
    TutorialBase::on_tutorial_show_event.raise(lesson("Tutorial"));
    // No frame runs between the event and this check, so the price has to go while the event is
    // being handled.
    EXPECT_FALSE(panel->IsPurchaseCostShown());
    // The next tap shows it again.
    panel->on_buy_press();
    panel->on_buy_release();
    EXPECT_TRUE(panel->IsPurchaseCostShown());
}

TEST_F(BusinessPanel, AHoldOfOneStopsAtTheLevelThatOpensTheNextSlot) {
    // The next slot asks for level 25 of this one.
    auto& first = open(BusinessSlot00_00, 1000);
    // A head start towards level 25, so that five seconds of holding are enough and the stop comes
    // from the level, not from the time or the budget.
    give(first.CurrencyTypePoweredBy(), 19);
    set_amount(BusinessPurchaseType::One);
    const auto panel = panel_of(first);
    const auto hold = [&] {
        // The pointer is down for the whole hold and lifted after the release handler, so the
        // input state agrees with the handlers called in between.
        Testing::press({4, 4});
        panel->on_buy_press();
        panel->on_buy_hold();
        Testing::run_seconds(5);
        panel->on_buy_release();
        Testing::press({4, 4}, false);
    };
    hold();
    // The lambda ends with a release, so this also shows that the release which elsewhere adds a
    // last purchase adds none at the stop.
    EXPECT_EQ(first.Level(), 25);
    hold();
    // This hold starts at the level itself: neither its first purchase, nor the repeats, nor the
    // release may pass it.
    EXPECT_EQ(first.Level(), 25) << "a hold at that level buys nothing while the next slot is locked";
    panel->on_buy_press();
    panel->on_buy_release();
    // Press and release without a hold in between go past the stop by exactly one level.
    EXPECT_EQ(first.Level(), 26) << "a tap still buys";
}

TEST_F(BusinessPanel, OnlyOnePanelShowsItsPrice) {
    auto& first = open(BusinessSlot00_00, 10);
    auto& second = open(BusinessSlot00_01, 10);
    const auto one = panel_of(first);
    const auto other = panel_of(second);
    // A click on a button that cannot buy raises the price as well, without a press.
    one->on_buy_unavailable_click();
    EXPECT_TRUE(one->IsPurchaseCostShown());
    other->on_buy_press();
    // The first panel loses its price at the moment of the other's press; no frame is needed for
    // it.
    EXPECT_FALSE(one->IsPurchaseCostShown());
    EXPECT_TRUE(other->IsPurchaseCostShown());
    Testing::run_seconds(2.2);
    // The price goes by itself within 2.2 seconds, though no release came.
    EXPECT_FALSE(other->IsPurchaseCostShown());
}

// The price that a press raises over the card stands clear of the badges on the face's top, on a large window and on
// a small one, where the card's parts take their other sizes.
TEST_F(BusinessPanel, ThePriceLeavesTheFaceSBadgesInSight) {
    auto& first = open(BusinessSlot00_00, 10);
    for (const auto& [width, height] : {std::pair(1080, 1920), std::pair(360, 640)}) {
        SCOPED_TRACE(width);
        // The window takes its size before the panel is made, so the card is laid out for that
        // size from the start.
        Engine::Screen::set_size(width, height);
        const auto panel = panel_of(first);
        panel->on_buy_press();
        Testing::run_frames(2);
        ASSERT_TRUE(panel->IsPurchaseCostShown());
        const auto& root = panel->Owner();
        const auto price = root.find_child("Price")->get_component<Engine::KitRect>();
        ASSERT_TRUE(price);
        // Both the price and the badges are measured in the space of the panel's root, which makes
        // their rectangles comparable.
        const Engine::Rect shown = price->bounds_in(root);
        for (const auto* name : {"Card/Portrait/CanUpgrade", "Card/Portrait/NeedsCards", "Card/New"}) {
            const auto badge_object = root.find_child(name);
            ASSERT_TRUE(badge_object) << name;
            // One badge is shown at a time and given a frame to be laid out, then hidden again, so
            // a failure names the badge that causes it. The rectangles beneath it are checked too,
            // since a part may reach beyond its parent.
            badge_object->set_active(true);
            Testing::run_frames(1);
            for (const auto& badge : badge_object->get_components_in_children<Engine::KitRect>(true)) {
                const Engine::Rect rect = badge->bounds_in(root);
                EXPECT_FALSE(rect.overlaps(shown)) << name << " at " << rect.x << "," << rect.y << " " << rect.width
                                                   << "x" << rect.height << ", the price from " << shown.y;
            }
            badge_object->set_active(false);
        }
        // The next round adds another object called "Panel", and paths look it up by name, so the
        // old one is destroyed and a frame is run before that.
        stage.Root()->find_child("Panel")->destroy();
        Testing::run_frames(1);
    }
    // The size is set on Screen, not on the stage, so the test does not leave the small window to
    // whatever runs next.
    Engine::Screen::set_size(540, 960);
}

TEST_F(BusinessPanel, ATruckMakesOneLabelThoughItIsShownAgainWhileTheLabelLoads) {
    // The label's template takes 0.3 seconds to load, so both calls that show the truck arrive
    // while it is on its way. The half second run below outlasts the delay.
    Engine::Settings::set("content.delay", "*WidgetMapTransport*");
    Engine::Settings::set("content.delay_seconds", "0.3");
    auto& first = open(BusinessSlot00_00, 1);
    const auto truck = stage
                           .add(R"(<Use template="Assets/Prefabs/WorldObjects/Transports/WorldObjectTransportLineage00"
                                         name="Truck"/>)")
                           ->get_component<WorldObjectTransport>();
    truck->Owner().set_active(true);
    truck->play_chevron(&first);
    truck->toggle_visibility(true);
    truck->toggle_visibility(true);
    Testing::run_seconds(0.5);
    Testing::finish_pending_work();
    // Labels are made under the object that SetUp named as the map's parent for them. One for each
    // call that shows the truck would give two here.
    EXPECT_EQ(stage.Root()->find_child("Map/Labels")->get_components_in_children<WidgetMapTransport>().size(), 1u);
    EXPECT_TRUE(truck->WidgetTransport());
}

TEST_F(BusinessPanel, AClaimPaysTheMilestoneAndHidesItsReward) {
    // Milestones ask for a rank, so it is reached before the panel is populated.
    ranks().set_rank_internal(BusinessSlot::MILESTONE_RANK_REQUIREMENT);
    auto& first = open(BusinessSlot00_00, 20);
    const auto panel = panel_of(first);
    const auto reward = stage.Root()->find_child("Panel/Card/Reward");
    panel->on_claim_milestone_click();
    // A claim with no milestone reached must not bring the reward into sight.
    EXPECT_FALSE(reward->IsActiveSelf());

    // Level 10 is the first milestone.
    first.purchase(9);
    ASSERT_GT(first.MilestoneRewardAmount(), 0);
    EXPECT_TRUE(reward->IsActiveSelf());
    const CurrencyType cards = CurrencyType::get_currency_advisor_type(WorldType::Main);
    // The reward is read before the claim, because the claim sets the slot's amount to 0 and the
    // comparison needs the old value.
    const double before = amount(cards), paid = first.MilestoneRewardAmount();
    panel->on_claim_milestone_click();
    EXPECT_EQ(amount(cards), before + paid);
    EXPECT_EQ(first.MilestoneRewardAmount(), 0);
    EXPECT_FALSE(reward->IsActiveSelf());
}

TEST_F(BusinessPanel, AProduceTapAnswersOnlyWhenItStartsTheCycle) {
    TutorialManager::toggle_all_tutorials(true, "TutorialBusinessProduce_00");
    ASSERT_TRUE(TutorialManager::has_started("TutorialBusinessProduce_00"));
    auto& first = open(BusinessSlot00_00, 1);
    ASSERT_FALSE(first.IsMaturationAutomated());
    // The slot must be one that is started by hand and has not run yet; with the lesson started
    // above, its card then shows the cue.
    ASSERT_FALSE(first.HasEverStartedMaturation());
    const auto panel = panel_of(first);
    const auto tap =
        stage.Root()->find_child("Panel/Card/Maturation/Produce/Tap")->get_component<Engine::ParticleSystem>();
    const auto cue = stage.Root()->find_child("Panel/Card/New");
    ASSERT_TRUE(cue->IsActiveSelf());

    // A cycle started elsewhere: the tap on it neither restarts it nor plays the effect, and the cue stays.
    ASSERT_TRUE(first.manual_tap());
    // The start time tells a restart from a cycle that simply runs on, as the slot would be
    // maturing in both cases.
    const double started = first.LastMaturationTime();
    panel->on_produce_click();
    EXPECT_EQ(first.LastMaturationTime(), started);
    EXPECT_FALSE(tap->IsPlaying());
    EXPECT_TRUE(cue->IsActiveSelf());

    // Once that cycle is over, the tap that starts the next one plays it and hides the cue.
    play(first.MaturationDuration() + 0.5);
    ASSERT_FALSE(first.IsMaturing());
    panel->on_produce_click();
    EXPECT_TRUE(first.IsMaturing());
    EXPECT_TRUE(tap->IsPlaying());
    EXPECT_FALSE(cue->IsActiveSelf());
}

TEST_F(BusinessPanel, APanelOffItsAnchorByAHairIsPutBack) {
    auto& first = open(BusinessSlot00_00, 1);
    const auto panel = panel_of(first);
    const Engine::Vec3 place = panel->Owner().Position();
    // The anchor is seen by no camera here, so the panel's place is the origin.
    ASSERT_EQ(place, Engine::Vec3(0));
    // The shifts are a few millionths of a unit, one in depth and one across the screen. A check
    // with a coarser tolerance would take the panel as being in place and leave the error
    // standing; a single update has to remove it.
    for (const Engine::Vec3 moved : {Engine::Vec3(0, 0, 5e-6f), Engine::Vec3(-2e-6f, 3e-6f, 0)}) {
        panel->Owner().set_position(moved);
        panel->update();
        EXPECT_EQ(panel->Owner().Position(), place) << moved.x << "," << moved.y << "," << moved.z;
    }
}

// Works with the widgets for lots not yet open, which come from different templates and have
// different types. Its panel_of takes both from the caller and hides the one of the base fixture,
// whose slots, currencies and checks it otherwise shares.
class LockedPanel : public BusinessPanel {
protected:
    template <class T>
    Ref<T> panel_of(std::string_view name, BusinessSlot& slot) {
        const auto panel = stage.add(fmt::format(R"(<Use template="Assets/Prefabs/UI/Map/{}" name="Panel"/>)", name))
                               ->get_component<T>();
        panel->Owner().set_active(true);
        panel->populate_async(&slot, stage.Root());
        Testing::finish_pending_work();
        return panel;
    }
    // Asks for the whole chain of parents, not just the object's own switch. The path must exist,
    // as the result of the lookup is used directly.
    bool shows(std::string_view path) const { return stage.Root()->find_child(path)->IsActiveInHierarchy(); }
};

TEST_F(LockedPanel, ShowsTheRankItWaitsForAndThenTheLevelsStillMissing) {
    build(BusinessSlot00_00);
    auto& third = slot(BusinessSlot00_02);
    // Without a rank still to be reached, the panel would not start in the state under test.
    ASSERT_GT(third.UnlockRank(), ranks().Rank());
    const auto panel = panel_of<WidgetMapBusinessLocked>("WidgetBusinessMapUnavailable", third);
    EXPECT_TRUE(shows("Panel/ByRank"));
    EXPECT_FALSE(shows("Panel/Card"));
    // A hint aimed at the lot points at the card that shows, in either state.
    ASSERT_TRUE(panel->AnchorHint());
    EXPECT_TRUE(panel->AnchorHint()->IsActiveInHierarchy());
    EXPECT_TRUE(panel->AnchorHint()->is_inside(*stage.Root()->find_child("Panel/ByRank")));
    EXPECT_FALSE(panel->ShouldReceiveFlyoffs());
    EXPECT_NE(FlyoffManager::get_target(third.UnlockCostCurrencyType()).get(), panel.get());

    // Reaching the rank switches it without a new populate; one of the first three lots then takes the flyoffs.
    const int previous = ranks().Rank();
    // The rank is set first and the event raised by hand after it, so a listener that asks for the
    // rank finds the new one. The previous rank has to be read before either.
    ranks().set_rank_internal(third.UnlockRank());
    PlayerRankManager::on_player_rank_changed_event.raise(WorldType::Main, previous, third.UnlockRank(), {});
    EXPECT_TRUE(shows("Panel/Card"));
    EXPECT_FALSE(shows("Panel/ByRank"));
    EXPECT_TRUE(panel->AnchorHint()->IsActiveInHierarchy());
    EXPECT_TRUE(panel->AnchorHint()->is_inside(*stage.Root()->find_child("Panel/Card")));
    EXPECT_TRUE(panel->ShouldReceiveFlyoffs());

    // Disabled, it no longer takes them.
    panel->populate_async(&third, stage.Root());
    EXPECT_TRUE(panel->is_flyoff_relevant(third.UnlockCostCurrencyType()));
    panel->Owner().set_active(false);
    // The target is compared with this panel rather than with nothing, as another widget may take
    // the currency.
    EXPECT_NE(FlyoffManager::get_target(third.UnlockCostCurrencyType()).get(), panel.get());
}

TEST_F(LockedPanel, ANewVentureCanBeOpenedOnlyWithItsPrice) {
    auto& second = slot(BusinessSlot01_00);
    ASSERT_TRUE(second.UnlockCost().IsValid());
    const auto panel = panel_of<WidgetMapNewBusinessVenture>("WidgetMapNewBusinessVenture", second);
    EXPECT_EQ(WidgetMapNewBusinessVenture::Current(), panel);
    // Tops the currency up to exactly the price: with a price of 100 and 30 held, 70 are given.
    // Taking one away afterwards then tests the boundary itself.
    give(second.UnlockCurrencyType(), second.UnlockCost().Amount() - amount(second.UnlockCurrencyType()));
    EXPECT_TRUE(panel->ButtonUnlock()->IsAvailable());
    CurrencyManager::remove_amount(second.UnlockCurrencyType(), 1, "Test");
    EXPECT_FALSE(panel->ButtonUnlock()->IsAvailable());

    panel->Owner().set_active(false);
    // Disabling the panel clears the current one at once, so nobody is handed a venture that is
    // out of sight.
    EXPECT_FALSE(WidgetMapNewBusinessVenture::Current());
}

}  // namespace
}  // namespace Trel

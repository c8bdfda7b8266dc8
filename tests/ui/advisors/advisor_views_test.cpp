/*
 * Builds the real UI templates over small card and shop fixtures, acts on their widgets and
 * popups, and checks which child objects are active and what their labels say. The AdvisorViews
 * tests fill a card, quest row, payout list or whole screen, let simulated seconds pass so that
 * asynchronous fills and transitions can finish, and then read the scene back. Popups are looked
 * up through PopupManager, so a test dismisses one before it opens the next. The CrateInfo tests
 * do the same over a shop whose product names a crate that does not exist, and the plain tests
 * check sorting and number formatting without a scene.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/core/reflection/type.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/screen.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_definition.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_upgrade.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/scripts/tutorial_shop.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/spine/saving/save_system.h"
#include "support/cards_fixture.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/shop_fixture.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_advisor_grid.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/crates/popup_choose_crate.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/crates/widget_crate_rewards.h"
#include "ui/progression/quests/widget_quest.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

class AdvisorViews : public CardsFixture {
protected:
    // The order matters: the economy comes first, the screen size is set before the UI root is
    // laid out, and UIManager is set up only once that root exists. Pending work is finished
    // before the UI is shown, and the half second lets it settle, so that a test starts from a
    // quiet scene.
    void SetUp() override {
        CardsFixture::SetUp();
        Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        run_seconds(0.5);
    }

    /// A collection card on its own, filled with the advisor.
    Ref<WidgetAdvisor> card(Advisor* advisor) {
        // The host brings its own KitRoot, so the card is built beside the main UI rather than
        // inside it. Each call makes a new host, and a card from an earlier call in the same test
        // is not reused.
        const auto object = Template(Markup::parse(R"(<Object name="Host" layer="UI"><KitRoot/>
                <Use template="Assets/Prefabs/UI/Widgets/Advisors/WidgetAdvisorCollection" name="Card"/></Object>)",
                                                   "card.xml"))
                                .instantiate(nullptr);
        const auto widget = object->find_child("Card")->get_component<WidgetAdvisor>();
        widget->populate_async(advisor, false, UISource::ScreenAdvisor);
        // Filling is asynchronous; without these frames the caller would read the card as the
        // template left it.
        run_seconds(0.2);
        return widget;
    }

    // Looks at the child's own active flag and not at its parents'. A path that does not exist
    // also gives false, so an EXPECT_FALSE on a misspelt path would pass unnoticed; check new
    // paths with an EXPECT_TRUE somewhere.
    static bool shown(const Ref<WidgetAdvisor>& widget, std::string_view path) {
        const auto child = widget->Owner().find_child(path);
        return child && child->IsActiveSelf();
    }

    Ref<SceneObject> m_root;
};

TEST_F(AdvisorViews, TheCardMarksWhatTheAdvisorIs) {
    // Not owned, but already in the crates: not found, but not locked.
    Advisor& findable = advisor(60);
    // Both halves of the state are asserted first, since a change in the card data would otherwise
    // look like a fault of the widget.
    ASSERT_FALSE(findable.IsUnlocked());
    ASSERT_TRUE(findable.IsAvailableForGacha());
    auto widget = card(&findable);
    EXPECT_TRUE(shown(widget, "NotFound"));
    EXPECT_FALSE(shown(widget, "Locked"));
    EXPECT_FALSE(shown(widget, "Level"));

    // Above the player's rank: locked.
    widget = card(&advisor(69));
    EXPECT_TRUE(shown(widget, "Locked"));
    EXPECT_FALSE(shown(widget, "PerkType"));
    EXPECT_FALSE(shown(widget, "PerkTarget"));

    // Owned, with enough cards and funds: the level shows, and it can be upgraded.
    give_cards(60, 10);
    // Currency is given on top of the ten cards so that funds do not hold the upgrade back.
    give(CurrencyType(CurrencyType::CURRENCY_ADVISOR), 100000);
    ASSERT_TRUE(advisor(60).IsUnlocked());
    widget = card(&advisor(60));
    EXPECT_TRUE(shown(widget, "Level"));
    EXPECT_FALSE(shown(widget, "NotFound"));
    // Compared with the model's own answer instead of with true, so the check follows the upgrade
    // rules if the costs in the data change.
    EXPECT_EQ(shown(widget, "CanUpgrade"), advisor(60).CanUpgrade());
}

TEST_F(AdvisorViews, ASlotWithoutBusinessShowsTheLockedMysteryCard) {
    // Made from a slot alone, not taken from the fixture's advisors. The card must treat it as no
    // advisor at all, which is why its Advisor() is expected to be null below.
    Advisor placeholder(BusinessSlotID::BusinessSlot00_05);
    const auto widget = card(&placeholder);
    EXPECT_EQ(widget->Advisor(), nullptr);
    EXPECT_TRUE(shown(widget, "Mystery"));
    EXPECT_TRUE(shown(widget, "Locked"));
    widget->on_advisor_click();
    // Gives a popup time to open if the click had wrongly asked for one; checked at once, the
    // expectation would prove little.
    run_seconds(0.5);
    EXPECT_FALSE(PopupManager::get_active()) << "a locked card opens nothing";
}

TEST_F(AdvisorViews, TappingANewAdvisorClearsItsSavedFlagAndOpensItsPopup) {
    Advisor& owned = give_cards(60, 1);
    // The flag is set before the card is filled, so that the card is populated with an advisor
    // that is already new.
    owned.set_is_new(true);
    const auto widget = card(&owned);
    widget->on_advisor_click();
    // Read before any frame runs: the click itself has to clear the flag, not the popup that opens
    // later.
    EXPECT_FALSE(owned.IsNew());
    run_seconds(1);
    EXPECT_TRUE(PopupManager::get_active()) << "the advisor info popup";
}

TEST_F(AdvisorViews, AQuestRowOpensThePayoutsPopupOnlyForACrateThatGuaranteesAdvisors) {
    // "CrateRolled" promises two Epic advisors; "CrateEmpty" promises none.
    const auto host = Template(Markup::parse(R"(<Object name="Host" layer="UI"><KitRoot/>
            <Use template="Assets/Prefabs/UI/Map/WidgetQuest" name="Row"/></Object>)",
                                             "row.xml"))
                          .instantiate(nullptr);
    // One row serves both crates, so the second pass also covers refilling a row that has already
    // shown another quest.
    const auto row = host->find_child("Row")->get_component<WidgetQuest>();
    for (const auto& [crate_id, shows_payouts] : {std::pair{"CrateRolled", true}, std::pair{"CrateEmpty", false}}) {
        QuestDefinition definition;
        BindContext context;
        // Pairs the reflected type with the address of the definition, so that reading the markup
        // writes the attributes into that object. For "CrateRolled" the {0} marks give the id
        // "CrateCrateRolled" and the reward value "CrateRolled".
        Instance{&Types::of<QuestDefinition>(), &definition}.read(
            Markup::parse(fmt::format(R"(<Quest m_unique_id="Crate{0}" m_quest_type="CollectCurrency"
                m_target_type="CurrencyAdvisor" m_target_amount="10" m_reward_type="Crate" m_reward_value="{0}"
                m_world_type="Main"/>)",
                                      crate_id),
                          "quest.xml"),
            context);
        const auto quest = Quest::create(WorldType::Main, definition, -1);
        // The cast gives null for a reward of another kind, and the assertion after it also stops
        // the test when the crate id did not resolve, before the row is filled.
        const auto reward = std::dynamic_pointer_cast<RewardCrate>(quest->Reward());
        ASSERT_TRUE(reward && reward->Crate()) << crate_id;
        row->populate_async(quest);
        run_seconds(0.2);

        // The progress click comes first, then the claim click, on the same filled row. Both have
        // to lead to the same kind of popup.
        for (const bool claim : {false, true}) {
            claim ? row->on_claim_click() : row->on_progress_click();
            run_seconds(1);
            const auto popup = PopupManager::get_active().as<PopupCrateInfo>();
            ASSERT_TRUE(popup) << crate_id;
            // The cast is empty when the popup is a plain PopupCrateInfo, so its truth value tells
            // the two kinds apart: true for "CrateRolled", false for "CrateEmpty".
            EXPECT_EQ(static_cast<bool>(popup.as<PopupCrateInfoPayouts>()), shows_payouts) << crate_id;
            EXPECT_EQ(popup->Quest(), quest);
            // The popup has to be gone before the next click, or get_active could return this one
            // again and the next pass would check the wrong popup.
            popup->dismiss(UISource::Invalid);
            run_seconds(1);
        }
    }
}

TEST_F(AdvisorViews, APackCardOfAnUpgradeableAdvisorIsFilledWholeAndShowsNoUpgradeEffect) {
    give_cards(60, 10);
    give(CurrencyType(CurrencyType::CURRENCY_ADVISOR), 100000);
    // Without this the absence of the upgrade mark and effects further down would prove nothing,
    // as an advisor that cannot be upgraded has no reason to show them.
    ASSERT_TRUE(advisor(60).CanUpgrade());
    const auto object = Template(Markup::parse(R"(<Object name="Host" layer="UI"><KitRoot/>
            <Use template="Assets/Prefabs/UI/Widgets/Advisors/WidgetAdvisorPack" name="Card"/></Object>)",
                                               "pack.xml"))
                            .instantiate(nullptr);
    const auto widget = object->find_child("Card")->get_component<WidgetAdvisor>();
    // Twice: the second fill finds the card as the first left it.
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill);
        const auto task = widget->populate_pack_offer_async(&advisor(60), 3, UISource::Invalid);
        run_seconds(1);
        // The status means something only once the task has ended, so a fill that still hangs
        // after a second stops the test here.
        ASSERT_TRUE(task.IsDone());
        // A pack layout that waits for the card goes on to the next advisor only when it ends well.
        EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
        EXPECT_TRUE(shown(widget, "Offer"));
        // The expected text goes through the same localization key with the count of 3, so the
        // check does not depend on the wording in the string table.
        EXPECT_EQ(widget->Owner().find_child("Offer/Label")->get_component<KitLabel>()->Text(),
                  Localization::Format("LABEL_TIMES_MULTIPLIER", 3));
        EXPECT_FALSE(shown(widget, "CanUpgrade"));
        std::vector<std::string> effects;
        // Gathers names instead of a count, so that a failure prints which effect objects are
        // active. Activity is taken from the whole hierarchy: an effect under a hidden parent does
        // not count.
        widget->Owner().find_child("FX")->walk([&](SceneObject& child) {
            if (child.IsActiveInHierarchy() && child.get_component<WidgetAdvisorPortraitUpgradeFX>())
                effects.push_back(child.Name());
            return true;
        });
        EXPECT_TRUE(effects.empty()) << testing::PrintToString(effects);
    }
}

TEST_F(AdvisorViews, TheCrateInfoOfAQuestThatPaysNoCrateShowsNoCrateAndOnlyWhatItPays) {
    QuestDefinition definition;
    BindContext context;
    Instance{&Types::of<QuestDefinition>(), &definition}.read(
        Markup::parse(R"(<Quest m_unique_id="PaysGems" m_quest_type="CollectCurrency" m_target_type="CurrencySoft"
            m_target_amount="10" m_reward_type="CurrencyPremium" m_reward_value="50" m_world_type="Main"/>)",
                      "quest.xml"),
        context);
    // The popup is opened from a quest whose reward is 50 of the premium currency, so there is a
    // quest to show but no crate behind it.
    PopupManagerTrel::show_crate_info({Quest::create(WorldType::Main, definition, -1), UISource::WidgetQuest});
    run_seconds(2);
    const auto popup = PopupManager::get_active().as<PopupCrateInfo>();
    ASSERT_TRUE(popup);
    // Asserted because the rest of the test is about the layout without a crate.
    ASSERT_EQ(popup->Crate(), nullptr);
    const auto body = popup->Owner().find_child("Frame/Body");
    EXPECT_FALSE(body->find_child("Crate")->IsActiveSelf()) << "no picture in the crate's place";
    EXPECT_FALSE(body->find_child("QuestReward")->IsActiveSelf());
    const auto contents = popup->Owner().get_component_in_children<WidgetCrateRewards>(true);
    ASSERT_TRUE(contents);
    std::vector<std::string> items;
    for (const auto* item : {"Cards", "CurrencyAdvisor", "CurrencyFestivalAdvisor", "CurrencyLineage",
                             "CurrencyPremium", "CurrencySoft"}) {
        // Dereferencing through deref makes a missing child throw, where a plain test for null
        // would let a renamed item pass as hidden.
        if (deref(contents->Owner().find_child(item)).IsActiveSelf()) items.push_back(item);
    }
    // The whole list is compared, so one extra active item fails as surely as a missing premium
    // one.
    EXPECT_EQ(items, std::vector<std::string>{"CurrencyPremium"});
    EXPECT_EQ(contents->Owner().find_child("CurrencyPremium/Value")->get_component<KitLabel>()->Text(), "50");
}

TEST_F(AdvisorViews, EveryPayoutLineThatShowsStandsOnItsOwnBackgroundAndNoEmptyOneShows) {
    // "CrateRolled" promises two Epic advisors and a chance of a Legendary one; "CrateFixed" holds a Rare and an Epic
    // advisor and no Legendary one.
    const auto host = Template(Markup::parse(R"(<Object name="Host" layer="UI"><KitRoot/>
            <Use template="Assets/Prefabs/UI/Widgets/Crates/WidgetCratePayout" name="Payout"/></Object>)",
                                             "payout.xml"))
                          .instantiate(nullptr);
    const auto payout = host->find_child("Payout")->get_component<WidgetCratePayout>();
    ASSERT_TRUE(payout);
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"CrateRolled", {"Epic", "LegendaryChance"}}, {"CrateFixed", {"Rare", "Epic"}}};
    for (const auto& [id, lines] : cases) {
        SCOPED_TRACE(id);
        // The same widget is populated for both crates. Going from "CrateRolled" to "CrateFixed"
        // has to hide the LegendaryChance line and bring up the Rare one.
        payout->populate(WorldType::Main, &crate(id), nullptr);
        run_seconds(0.2);
        // Each object under the payouts that shows a text, and each background that shows, by the line it is in.
        std::vector<std::string> texts, backs;
        const auto rows = payout->Owner().find_child("Payouts");
        rows->walk([&](SceneObject& object) {
            // Hidden objects are skipped but the walk goes on, as a later line may be active.
            if (!object.IsActiveInHierarchy()) return true;
            // A direct child of the rows is a line itself and gives its own name; anything deeper
            // gives its parent's. A "Back" inside "Epic" is thus recorded as "Epic". This holds
            // for children one level below a line, so nesting them deeper would change the names.
            const std::string line = object.Parent() == rows.get() ? object.Name() : object.Parent()->Name();
            const auto label = object.get_component<KitLabel>();
            if (label && !label->Text().empty()) texts.push_back(line);
            if (object.Name() == "Back") backs.push_back(line);
            return true;
        });
        // Texts and backgrounds are each compared with the same list, order included. A line with
        // a text but no background, or a background left behind an empty line, makes one of the
        // two differ.
        EXPECT_EQ(texts, lines);
        EXPECT_EQ(backs, lines);
    }
}

/// Whether the close button of a crate's popup, opened while the lesson is up, closes it.
bool crate_info_closes_during(void (*show_lesson)(), std::string_view lesson, CrateBase& crate) {
    // Every other lesson is done, the first one of a new player too.
    for (const auto& type : TutorialManager::TutorialTypes())
        SaveSystem::set_bool(TutorialManager::get_save_key(type.name), type.name != lesson);
    // Takes down a lesson that may already be up, now that the saved flags are written, and waits
    // for it to leave before the wanted one is shown.
    TutorialManager::dismiss_active();
    run_seconds(3);
    show_lesson();
    run_seconds(1.5);
    const auto active = TutorialManager::get_active();
    // This function returns a value, so the fatal ASSERT macros cannot be used in it. A failed
    // expectation marks the test as failed and the code runs on.
    EXPECT_TRUE(active && active->ClassName() == lesson) << lesson;
    PopupManagerTrel::show_crate_info({Ref<CrateBase>(&crate), UISource::NavigationButton});
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupCrateInfo>();
    EXPECT_TRUE(popup) << lesson;
    // Guards the click below against a null popup. The false returned here cannot turn into a pass
    // for a caller that expects false, because the expectation above has already failed the test.
    if (!popup) return false;
    popup->on_dismiss_click();
    run_seconds(1);
    // Closed means that this popup is no longer the active one; no popup or a different one both
    // count.
    return PopupManager::get_active() != popup;
}

// Each lesson is up before the popup opens, as one that leaves the map usable may be.
TEST_F(AdvisorViews, TheCrateInfoCloseButtonDoesNothingDuringALessonOverTheRest) {
    EXPECT_FALSE(
        crate_info_closes_during(&TutorialManager::show<TutorialRankUp_01>, "TutorialRankUp_01", crate("CrateEmpty")));
}

TEST_F(AdvisorViews, TheCrateInfoCloseButtonClosesDuringTheShopsLastLesson) {
    EXPECT_TRUE(
        crate_info_closes_during(&TutorialManager::show<TutorialShop_03>, "TutorialShop_03", crate("CrateEmpty")));
}

// A lesson without a backdrop leaves the rest of the game in play while it waits for its moment, so the player may
// open this popup for something else meanwhile; neither the close button nor the back key, which the lesson takes,
// would let them out again.
TEST_F(AdvisorViews, TheCrateInfoCloseButtonClosesDuringALessonThatLeavesTheRestInPlay) {
    EXPECT_TRUE(crate_info_closes_during(&TutorialManager::show<TutorialAdvisorUpgradeManual_02>,
                                         "TutorialAdvisorUpgradeManual_02", crate("CrateEmpty")));
}

TEST_F(AdvisorViews, ASectionThatEmptiesLeavesNoGapAboveTheNextOne) {
    ScreenManager::show<ScreenAdvisorCollection>();
    run_seconds(1);
    const auto screen = ScreenManager::get<ScreenAdvisorCollection>();
    ASSERT_TRUE(screen);
    // Finds the first object of that name that carries a grid. The lookup is repeated after the
    // rebuild instead of keeping the references from before it. An object with the right name but
    // no grid leaves found empty, so the search continues.
    const auto section = [&](std::string_view name) {
        Ref<WidgetAdvisorGrid> found;
        screen->Owner().walk([&](SceneObject& object) {
            if (!found && object.Name() == name) found = object.get_component<WidgetAdvisorGrid>();
            return !found;
        });
        deref(found);  // throws when the section is missing
        return found;
    };
    // The section must start with something in it, or the test would not show it emptying.
    ASSERT_FALSE(section("ToBeFound")->Advisors().empty());

    // Every advisor that crates could give is found: the to-be-found section empties on the next rebuild.
    for (Advisor* each : advisors().Advisors()) {
        // Null entries and business advisors are left out, as are those already unlocked or not
        // yet in the crates; one unit of its own duplicates currency is given for each that
        // remains.
        if (each && !each->IsBusinessAdvisor() && !each->IsUnlocked() && each->IsAvailableForGacha())
            give(each->AdvisorDuplicatesCurrencyType(), 1);
    }
    // Rebuilds the sections after all the currency has been given, so that the positions read
    // below belong to the final contents.
    screen->refresh_advisors_async();
    run_seconds(1);
    ASSERT_FALSE(section("ToBeFound")->TransformHeader()->IsActiveSelf()) << "the emptied section shows no header";

    const auto owned = section("Owned");
    // Positions fall as the list goes down, so the heights are subtracted. With a header at -100,
    // a header height of 60 and a grid height of 400, the next header belongs at -560.
    const float below_owned = owned->TransformHeader()->LocalPosition().y - owned->HeaderHeight() - owned->GridHeight();
    // The emptied section lies between these two, so any height it still took up would push this
    // header further down than expected.
    EXPECT_FLOAT_EQ(section("Locked")->TransformHeader()->LocalPosition().y, below_owned)
        << "the locked section follows the owned one";
}

TEST(AdvisorCollectionSort, TheButtonCyclesRarityIndustryBestValueAndIsSaved) {
    // The default is read before the end of the test changes and saves the sort type.
    EXPECT_EQ(ScreenAdvisorCollection::SortType(), AdvisorSortType::Rarity);
    AdvisorSortType type = ScreenAdvisorCollection::SortType();
    const std::vector expected{AdvisorSortType::Industry, AdvisorSortType::BestValue, AdvisorSortType::Rarity};
    for (const auto next : expected) {
        type = ScreenAdvisorCollection::next_sort_type(type);
        EXPECT_EQ(type, next);
    }
    // A value outside the cycle leads back to Rarity, so an invalid type still gives a usable one.
    EXPECT_EQ(ScreenAdvisorCollection::next_sort_type(AdvisorSortType::Invalid), AdvisorSortType::Rarity);
    ScreenAdvisorCollection::set_sort_type(AdvisorSortType::Industry);
    EXPECT_EQ(SaveSystem::get_int(ScreenAdvisorCollection::SAVE_KEY_SORT_TYPE), int(AdvisorSortType::Industry));
}

TEST(CratePayouts, TheLegendaryChanceTruncatesAndHidesBelowTenPercent) {
    // Chances are fractions and results whole percents. 0.999 gives 99 and not 100, since nothing
    // is rounded up; 0.0999 would be 9.99 percent, which is under the limit and becomes 0, while
    // exactly 0.1 is kept as 10.
    const std::vector<std::pair<double, int>> cases{{0, 0},     {0.09, 0},   {0.0999, 0}, {0.1, 10},
                                                    {0.25, 25}, {0.999, 99}, {1.0, 100}};
    for (const auto& [chance, percent] : cases)
        EXPECT_EQ(WidgetCratePayout::get_display_percent(chance), percent) << chance;
}

TEST(CrateRanges, AValueOrARange) {
    // Two different ends are joined by a spaced dash, and equal ends collapse to one number. The
    // popup has its own build_range, so both are held to the same format.
    EXPECT_EQ(WidgetCrateRewards::RewardItem::build_range(10, 20), "10 - 20");
    EXPECT_EQ(WidgetCrateRewards::RewardItem::build_range(30, 30), "30");
    EXPECT_EQ(PopupChooseCrate::build_range(10 + 5, 20 + 5), "15 - 25");
    EXPECT_EQ(PopupChooseCrate::build_range(30, 30), "30");
}

// The same UI as for the advisor views, but over a running shop, for popups opened from shop
// products.
class CrateInfo : public ShopFixture {
protected:
    void SetUp() override {
        start_shop();
        Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        run_seconds(0.5);
    }

    Ref<SceneObject> m_root;
};

TEST_F(CrateInfo, ACrateProductWithoutItsCrateIsLoggedAndItsTitleSkipped) {
    // Starts listening before the product is set up, so that an error logged at any step from
    // there on is caught.
    LogCapture log;
    auto product = std::make_shared<ProductCrate>();
    product->setup(WorldType::Main, "99", "CrateThatIsNot");
    // An unknown crate id must leave the product without a crate instead of failing its setup; the
    // popup is then opened on that product.
    ASSERT_EQ(product->Crate(), nullptr);
    PopupManagerTrel::show_crate_info({product, UISource::NavigationButton});
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupCrateInfo>();
    ASSERT_TRUE(popup) << "the popup still shows what it can";
    EXPECT_EQ(popup->Crate(), nullptr);
    ASSERT_FALSE(log.Errors().empty());
    // The last error has to name the missing id, so that the log tells which product data is
    // wrong.
    EXPECT_NE(log.Errors().back().find("CrateThatIsNot"), std::string::npos);
}

/// A shop crate with a price of our choosing.
class PricedCrate : public ProductCrate {
public:
    // Writes the inherited price directly. The test calls it after setup, so the price set here is
    // the one in force.
    void set_price(CurrencyType currency, double amount) { m_price.set_currency(currency, amount, "Test"); }
};

TEST_F(CrateInfo, BuyingAProductWithoutItsCrateTakesNoCurrency) {
    LogCapture log;
    const CurrencyType premium(CurrencyType::CURRENCY_PREMIUM);
    const auto product = std::make_shared<PricedCrate>();
    product->setup(WorldType::Main, "98", "CrateThatIsNot");
    product->set_price(premium, 10);
    // 50 against a price of 10: the player can afford the crate, so an unchanged balance cannot be
    // put down to a lack of funds.
    give(premium, 50);
    const double before = amount(premium);
    PopupManagerTrel::show_crate_info({std::static_pointer_cast<ProductCrate>(product), UISource::NavigationButton});
    run_seconds(1);
    const auto popup = PopupManager::get_active().as<PopupCrateInfo>();
    ASSERT_TRUE(popup);

    popup->on_purchase();
    run_seconds(1);
    EXPECT_DOUBLE_EQ(amount(premium), before) << "nothing to grant, so nothing is paid";
    // Compares with the popup from before the purchase, so a different popup opening in its place
    // would fail too.
    EXPECT_EQ(PopupManager::get_active(), popup) << "the popup stays open";
}

}  // namespace
}  // namespace Trel

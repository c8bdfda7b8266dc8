/*
 * Drives the map screen of the game through real frames and checks what ends up on it: panels, tab
 * bar, scroll place, prestige sequence, popups and flyoffs. The Map fixture starts the economy,
 * builds the UI root and makes the map the home screen; a test then shows the map, changes the
 * economy or the lineage, lets time run and reads the widgets. Loads can be slowed by path, so
 * that a test can step in while something is still on its way. The map's lineage, world and events
 * are reached statically, so fixtures and tests set them up in a fixed order before they show or
 * populate anything. MapWithACityQuest adds a quest to this setup, and TabBar adds a tab bar that
 * stands apart from the map screen.
 */
#include <gtest/gtest.h>

#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/render/screen.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/events/lucky/lucky_event_world_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "support/pointer.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/alerts/alert_manager_trel.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_base.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/sockets/widget_business_socket.h"
#include "ui/map/tabs/widget_lineage_tab.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/progression/quests/widget_quest_hud.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

/// The map of the real game over the small economy of the tests, under the real UI root.
class Map : public EconomyFixture {
protected:
    // The order matters: the map manager's data is put in place before the game starts, the UI
    // root is instantiated before UIManager::setup(), and the home screen is named last, once the
    // UI is up.
    void SetUp() override {
        put_data(
            "Managers/Lineage/LineageMapManager",
            R"(<LineageMapManager m_fallback_map="Assets/Prefabs/WorldObjects/Maps/WorldObjectMapLineage00_00.prefab"/>)");
        start();
        LineageMapManager::load_manager()->setup();
        // 540 by 960 has the 9:16 shape of the 1080 by 1920 design, so the map begins without any
        // lowering. The narrow-screen test measures from this state.
        Engine::Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        finish_first_start();
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        ScreenManager::set_home_screen_id(ScreenID::from_class<ScreenMap>());
    }

    // Gives back the map after 0.6 s of frames, when ordinary loads and short tweens have had time
    // to end. A test that wants to look in the middle of a load calls ScreenManager::show itself
    // and runs fewer seconds.
    Ref<ScreenMap> show_map() {
        ScreenManager::show<ScreenMap>();
        settle();
        return ScreenManager::get<ScreenMap>();
    }

    // Pending work is finished on both sides of the frames: first so that the frames start from
    // loaded content, then again for whatever the frames themselves have asked for.
    static void settle(double seconds = 0.6) {
        finish_pending_work();
        run_seconds(seconds);
        finish_pending_work();
    }

    // Holds back loads whose path matches the pattern by one second, while others keep their pace.
    // Call it before the load in question begins. A later call replaces the pattern, so one
    // pattern is in force at a time.
    static void slow_loads(std::string_view pattern) {
        Settings::set("content.delay", std::string(pattern));
        Settings::set("content.delay_seconds", "1");
    }

    /// The panels that are out on the map, whoever made them.
    static int count_panels_out() {
        // Being active in the hierarchy is the test for being out, so a panel that is switched off
        // does not count even if it still hangs under the map's parent.
        int count = 0;
        for (const auto& panel :
             ScreenMap::ParentWidgetBusinessMap()->get_components_in_children<WidgetMapBusinessBase>())
            count += panel->Owner().IsActiveInHierarchy() ? 1 : 0;
        return count;
    }

    // Root of the instantiated UI. Later code looks up children from it and uses it as the common
    // space for comparing bounds.
    Ref<SceneObject> m_root;
};

TEST_F(Map, AFreshStartShowsTheFirstLineageWithItsTabBarAndPanels) {
    const auto map = show_map();
    ASSERT_TRUE(map);
    EXPECT_EQ(ScreenMap::LineageType(), LineageType::Lineage00);
    EXPECT_EQ(ScreenMap::WorldType(), WorldType::Main);
    ASSERT_TRUE(map->WidgetLineageTabBar());
    EXPECT_EQ(map->WidgetLineageTabBar()->NumTabs(), 5);
    const auto column = map->WidgetLineageSocketColumn();
    ASSERT_TRUE(column);
    // The column must mirror the economy: one panel entry for each slot of the lineage, in the
    // same order, so that index 0 is the same business on both sides.
    const auto slots = businesses().get_slots(LineageType::Lineage00);
    ASSERT_EQ(column->WidgetBusinesses().size(), slots.size());
    EXPECT_EQ(column->WidgetBusinessSockets()[0]->BusinessSlot(), slots[0]);
    EXPECT_TRUE(map->TransformMap()) << "the backdrop of the rank has loaded";
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// Two rebuilds in quick succession, as two tab taps or an unlock during a load bring: the newer one abandons the older,
// which gives back what it had made, so that panel i still belongs to socket i.
TEST_F(Map, ANewerRebuildAbandonsTheOlderAndPoolsItsPanels) {
    slow_loads("*UI/Map/Widget*");
    ScreenManager::show<ScreenMap>();
    // Long enough for the screen itself to exist, yet too short for a panel to have arrived. The
    // emptiness check below confirms that the second rebuild really starts inside the first.
    run_seconds(1.5);
    const auto map = ScreenManager::get<ScreenMap>();
    ASSERT_TRUE(map);
    const auto column = map->WidgetLineageSocketColumn();
    ASSERT_TRUE(column->WidgetBusinesses().empty()) << "the show's rebuild still waits for its first panel";
    const auto second = column->refresh_widget_businesses_async(true, false);
    // Four seconds outlast the delayed loads of both rebuilds, so panels of the older one would be
    // on the map by now if they had been kept.
    settle(4);
    EXPECT_TRUE(second.IsDone());

    const auto slots = businesses().get_slots(LineageType::Lineage00);
    ASSERT_EQ(column->WidgetBusinesses().size(), slots.size());
    int made = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& panel = column->WidgetBusinesses()[i];
        // The list has an entry for each slot, but an entry may be empty. The panels actually made
        // are therefore counted instead of taking the number of slots.
        if (!panel) continue;
        ++made;
        EXPECT_EQ(panel->BusinessSlot(), column->WidgetBusinessSockets()[i]->BusinessSlot()) << "panel " << i;
    }
    EXPECT_GT(made, 0);
    // A leftover from the older rebuild would not show in the column's list, only under the map's
    // parent, where it would push this count above the number made.
    EXPECT_EQ(count_panels_out(), made) << "the abandoned rebuild's panels went back to the pool";
}

// The tab bar that a populate is still loading counts as the bar: a second populate meanwhile makes no second one.
TEST_F(Map, APopulateDuringTheTabBarsLoadMakesNoSecondBar) {
    slow_loads("*WidgetLineageTabBar05.prefab");
    ScreenManager::show<ScreenMap>();
    // After 0.3 s of a one-second load the bar is still on its way, which is the gap the second
    // populate has to fall into.
    run_seconds(0.3);
    const auto map = ScreenManager::get<ScreenMap>();
    ASSERT_TRUE(map);
    // A populate of its own, while the first still waits for the bar.
    WorldManager::on_world_changed_event.raise(WorldType::F08);
    // Three seconds let the delayed load end, and a second one too if it had been asked for, so
    // the count below would see both bars.
    settle(3);
    ASSERT_TRUE(map->WidgetLineageTabBar());
    EXPECT_EQ(map->Owner().get_components_in_children<WidgetLineageTabBar>().size(), 1u);
}

TEST_F(Map, APrestigeStoppedMidwayGivesTheHUDBack) {
    // At speed 1 the sequence is still under way after the 0.2 s below; the assertion on
    // IsPrestigeRunning() guards that assumption.
    override_variable(*Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS, 1.0f);
    const auto map = show_map();
    ASSERT_TRUE(map);
    // The count is compared with this starting value and not with zero, because other parts of the
    // UI may hold dismiss requests of their own.
    const int dismissed = HUD::DismissRequestCount();
    map->tombstone();  // as under the rank-up's screens
    ScreenMap::show_prestige_sequence();
    settle(0.2);
    ASSERT_TRUE(map->IsPrestigeRunning());
    EXPECT_EQ(HUD::DismissRequestCount(), dismissed + 1);
    EXPECT_FALSE(map->IsIdle());

    // Switching the object off ends the routine before its last step, so whatever it took, the
    // HUD's dismissal and the tab bar, has to be given back on this path as well as at the normal
    // end.
    map->Owner().set_active(false);
    EXPECT_FALSE(map->IsPrestigeRunning());
    EXPECT_EQ(HUD::DismissRequestCount(), dismissed) << "the routine's dismiss request was undone";
    ASSERT_TRUE(map->WidgetLineageTabBar());
    EXPECT_TRUE(map->WidgetLineageTabBar()->Owner().IsActiveSelf());
}

TEST_F(Map, APrestigeThatRunsToItsEndRestoresEverythingAndSaysSo) {
    override_variable(*Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS, 2.0f);
    const auto map = show_map();
    // An optional keeps two outcomes apart: empty means that the event was never raised, while a
    // held empty string means that it was raised without an error.
    std::optional<std::string> finished;
    ScreenMap::on_welcome_to_lineage_finished_event.subscribe([&finished](std::string error) { finished = error; });
    const int dismissed = HUD::DismissRequestCount();
    map->tombstone();
    ScreenMap::show_prestige_sequence();
    settle(0.5);
    EXPECT_FALSE(finished) << "at speed 2 the scroll takes 1 s";
    // With the 0.5 s before, this makes 2 s in all, past the 1 s scroll and the steps that follow
    // it.
    settle(1.5);
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, "");
    EXPECT_EQ(HUD::DismissRequestCount(), dismissed);
    EXPECT_FALSE(map->IsInputDisabled());
    // The sequence leaves the map scrolled to the upper limit of its range. The small tolerance
    // allows for rounding in the tween.
    EXPECT_NEAR(map->ScrollViewMap()->Owner().LocalPosition().y, map->ScrollViewMap()->YMax(), 0.01);
}

TEST_F(Map, ThePurchaseAmountCyclesFromItsStart) {
    const auto map = show_map();
    ASSERT_EQ(ScreenMap::BusinessPurchaseType(), BusinessPurchaseType::One);
    // Four clicks make one full round from One, so the last entry proves the wrap from Max back to
    // the start.
    const std::vector<BusinessPurchaseType> expected = {BusinessPurchaseType::TenPercent,
                                                        BusinessPurchaseType::FiftyPercent, BusinessPurchaseType::Max,
                                                        BusinessPurchaseType::One};
    for (const auto amount : expected) {
        map->on_purchase_type_click();
        EXPECT_EQ(ScreenMap::BusinessPurchaseType(), amount);
    }
}

TEST_F(Map, TheFirstSessionStartsFromTheVariableAndLaterOnesFromOne) {
    struct Case {
        int session;
        std::string value;
        BusinessPurchaseType start;
    };
    // The variable counts only in session 1 and only when it names a purchase type exactly: "Max"
    // gives Max, while "max" and an empty value fall back to One. In session 2 even "Max" gives
    // One.
    for (const auto& [session, value, start] : std::vector<Case>{{1, "Max", BusinessPurchaseType::Max},
                                                                 {1, "max", BusinessPurchaseType::One},
                                                                 {1, "", BusinessPurchaseType::One},
                                                                 {2, "Max", BusinessPurchaseType::One}}) {
        MainState::set_session(session);
        override_variable(*Ostrik::ABVariables::PURCHASE_TOGGLE_FIRST_SESSION_DEFAULT, value);
        EXPECT_EQ(ScreenMap::get_start_business_purchase_type(), start) << session << " " << value;
    }
}

// After a rewarding moment the rate prompt is asked for once the player has rested on the map, and it takes a moment to
// make. A tap in that moment, as on "Rank up!", keeps it away, so that the tap's own target answers; it comes once the
// player has rested again.
TEST_F(Map, ATapWhileTheRatePromptIsMadeKeepsItAwayUntilThePlayerRestsAgain) {
    ranks().set_rank_internal(3);
    ASSERT_TRUE(show_map());
    // Set after the map has been shown, so that only the making of the prompt is slowed and the
    // map's own loads are not.
    slow_loads("*PopupRateUs*");
    // This stands for the rewarding moment: it tells the prompt where the reward came from, and
    // the wait for a rest follows from it.
    PopupRateUs::set_reward_source(UISource::WidgetProductCrate);
    // The idle time plus 1.2 s, so the prompt has been asked for by the end of the wait. The same
    // span serves again after the tap, as the rest starts over there.
    const double rest = TrelSettings::RateUsIdleTime() + 1.2;

    run_seconds(rest);
    ASSERT_TRUE(PopupManager::IsInstantiating()) << "asked for after the rest";
    // The point lies at the left edge of the screen, away from anything that opens a popup. What
    // counts is the touch itself, not a target.
    tap({4, 300});
    finish_pending_work();
    run_seconds(0.5);
    EXPECT_FALSE(PopupManager::get<PopupRateUs>());
    // A prompt that was asked for and then kept away must not use up a showing, so the count stays
    // at 0 until the second attempt reaches the screen.
    EXPECT_EQ(PopupRateUs::ShowCount(), 0);
    EXPECT_FALSE(PopupManager::is_any_active(false)) << "the tap opened nothing else";

    run_seconds(rest);
    finish_pending_work();
    run_seconds(0.5);
    EXPECT_TRUE(PopupManager::get<PopupRateUs>());
    EXPECT_EQ(PopupRateUs::ShowCount(), 1);
    // The source is static and would outlive this test, so it is cleared for those that run after
    // it.
    PopupRateUs::set_reward_source(UISource::Invalid);
}

TEST_F(Map, SwitchingLineageAndBackReturnsToTheSamePlace) {
    const auto map = show_map();
    const auto scroll = map->ScrollViewMap();
    // The place the map took by itself on the first show. Coming back has to restore this value.
    const float y = scroll->Owner().LocalPosition().y;
    std::vector<std::pair<LineageType, LineageType>> changes;
    ScreenMap::on_lineage_type_changed_event.subscribe(
        [&changes](LineageType from, LineageType to) { changes.emplace_back(from, to); });

    map->show_lineage(LineageType::Lineage01);
    settle();
    EXPECT_EQ(ScreenMap::LineageType(), LineageType::Lineage01);
    // Asking for the lineage already shown must raise no change. The return follows at once
    // without any frames between, so the list below holds exactly two changes, there and back.
    map->show_lineage(LineageType::Lineage01);
    map->show_lineage(LineageType::Lineage00);
    settle();
    EXPECT_EQ(changes,
              (std::vector<std::pair<LineageType, LineageType>>{{LineageType::Lineage00, LineageType::Lineage01},
                                                                {LineageType::Lineage01, LineageType::Lineage00}}));
    EXPECT_FLOAT_EQ(scroll->Owner().LocalPosition().y, y);
}

TEST_F(Map, TheTopOfTheRangeFollowsTheNextBusinessThatCanBeOpened) {
    const auto map = show_map();
    const auto column = map->WidgetLineageSocketColumn();
    const auto& sockets = column->WidgetBusinessSockets();
    EXPECT_EQ(column->get_scroll_min_anchor(false), sockets[0]->AnchorScrollMinY()) << "the first venture is next";

    // Held by reference, so the CanUnlock() checks below read the live slot as the balances
    // change.
    BusinessSlot& second = *businesses().get_slots(LineageType::Lineage00)[1];
    build(businesses().get_slots(LineageType::Lineage00)[0]->SlotID());
    settle();
    ASSERT_FALSE(second.CanUnlock());
    EXPECT_EQ(column->get_scroll_min_anchor(false), sockets[0]->AnchorScrollMinY())
        << "the one below, while out of reach";
    // Reaching the second business takes both the requirement and the cost. Until both amounts are
    // held, the range stays at the first socket.
    give(second.UnlockRequirement().CurrencyType(), second.UnlockRequirement().Amount());
    give(second.UnlockCost().CurrencyType(), second.UnlockCost().Amount());
    ASSERT_TRUE(second.CanUnlock());
    // No frames run between the gifts and this call, so the anchor has to be worked out from the
    // state at the moment of asking.
    EXPECT_EQ(column->get_scroll_min_anchor(false), sockets[1]->AnchorScrollMinY());

    map->show_lineage(LineageType::Lineage01);
    settle();
    // The anchor is optional, and callers must allow for none: a lineage that has not been opened
    // yields no value instead of some default height.
    EXPECT_FALSE(column->get_scroll_min_anchor(false)) << "a lineage not open has no top";
}

TEST_F(Map, EachLineageIsPlacedOnceAndALockedOneOpensAtTheBottom) {
    // Counts the raises of the snap event. The open lineage adds none, the first visit to the
    // locked one adds one, and the second visit adds none.
    int snaps = 0;
    ScreenMap::on_snap_to_bottom_event.subscribe([&snaps] { ++snaps; });
    const auto map = show_map();
    EXPECT_EQ(snaps, 0) << "an open lineage starts at its frontier";
    map->show_lineage(LineageType::Lineage01);
    settle();
    EXPECT_EQ(snaps, 1);
    map->show_lineage(LineageType::Lineage00);
    settle();
    map->show_lineage(LineageType::Lineage01);
    settle();
    EXPECT_EQ(snaps, 1) << "the second visit restores the remembered place";
}

/// A first quest that asks for the second city.
class MapWithACityQuest : public Map {
protected:
    // The quest's data must be there before the base class starts the game, and the quest manager
    // is set up after it. Its number is 0, which is the index the test asks for.
    void SetUp() override {
        put_data("Managers/Quest/QuestManager_Main_Default",
                 R"(<QuestManager><m_definitions><Group m_rank="1"><m_definitions>
            <Quest m_unique_id="City" m_quest_number_overall="0" m_rank="1" m_world_type="Main"
                   m_quest_type="UnlockLineage" m_target_type="Lineage01" m_target_amount="1" m_reward_type="CurrencySoft"
                   m_reward_value="1"/>
            </m_definitions></Group></m_definitions></QuestManager>)");
        Map::SetUp();
        QuestManager::setup(WorldType::Main);
        // Quests are unlocked by hand, so the test need not play up to the point where the game
        // would do it.
        quests().set_is_unlocked(true);
    }
    // Dereferences the manager of the main world, so it may be called only after
    // QuestManager::setup() has run for that world.
    static QuestManager& quests() { return *QuestManager::get_world_specific(WorldType::Main); }
};

TEST_F(MapWithACityQuest, ShowMeOnTheQuestForACityLeadsToThatCityWhichThenOpens) {
    const auto map = show_map();
    const auto quest = quests().get_quest(0);
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->QuestType(), QuestType::UnlockLineage);
    // The quest itself is passed as the popup's content. The hint button can then lead to the
    // lineage that this quest targets, Lineage01.
    PopupManager::show(PopupID::from_name("PopupCrateInfo"), {quest, UISource::WidgetQuest});
    settle();
    const auto popup = PopupManager::get<PopupCrateInfo>();
    ASSERT_TRUE(popup);
    popup->on_quest_hint_click();
    // Longer than the usual 0.6 s, because the popup has to close and the map has to change
    // lineage and load the locked panel.
    settle(2);
    EXPECT_EQ(ScreenMap::LineageType(), LineageType::Lineage01);
    const auto panel = map->Owner().get_component_in_children<WidgetLineageLocked>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->BusinessSlot()->LineageType(), LineageType::Lineage01);

    // The panel's button opens the city, and the panel makes way for its map.
    // A rank-up starts the currencies over, so the rank comes first.
    const int rank_needed = panel->BusinessSlot()->UnlockRank();
    // Adds just the ranks that are lacking: a city that needs rank 5 adds 4 to a player at rank 1,
    // and a player already high enough gains none.
    if (ranks().Rank() < rank_needed) ranks().add_ranks(rank_needed - ranks().Rank());
    const CurrencyDelta requirement = panel->BusinessSlot()->UnlockRequirement();
    give(requirement.CurrencyType(), requirement.Amount());
    // The handler is called directly, so the test covers what the button does and not whether a
    // tap would reach it.
    panel->on_unlock_clicked();
    settle(3);
    EXPECT_TRUE(LineageManager::is_unlocked(WorldType::Main, LineageType::Lineage01));
    EXPECT_FALSE(map->Owner().get_component_in_children<WidgetLineageLocked>()) << "the city's map shows";
}

// The lucky-event button and the quest strip share their corner: while the button waits, the strip keeps away, a
// second show of the map included; when the event lapses the button leaves with its tween and the strip comes back.
TEST_F(Map, TheQuestStripMakesRoomForAWaitingLuckyEventUntilItLapses) {
    // The lucky-event managers are not part of the fixture, so the test instantiates its own, with
    // a manager for the main world only. It has to exist before LuckyEventManager::setup() is
    // called.
    const auto managers = Template(Markup::parse(R"(<Object name="Managers"><LuckyEventManager><m_world_managers>
            <Row m_world_type="Main" m_manager="Managers/LuckyEvents/LuckyEventWorldManager_Main"/>
        </m_world_managers></LuckyEventManager></Object>)",
                                                 "managers.xml"))
                              .instantiate(nullptr);
    // The saved flag that simple events are unlocked is written before setup, so the manager finds
    // it in place.
    SaveSystem::set_bool("LuckyEventManager::IsSimpleUnlocked", true);
    LuckyEventManager::setup(WorldType::Main);
    const auto map = show_map();
    ASSERT_TRUE(map->WidgetQuestHUD()->Owner().IsActiveSelf());

    const auto* world_events = LuckyEventManager::get_lucky_event_world_manager(WorldType::Main);
    ASSERT_TRUE(world_events && !world_events->DefinitionsSimple().empty());
    // The event is chosen by hand from the first simple definition, so the trigger does not decide
    // which one comes. It keeps a pointer to that definition, which belongs to the world's
    // manager.
    LuckyEventManager::set_debug_lucky_event(
        std::make_shared<LuckyEventSimple>(&world_events->DefinitionsSimple().front()));
    LuckyEventManager::trigger_lucky_event();
    settle();
    ASSERT_TRUE(LuckyEventManager::PendingLuckyEvent());
    const auto button = map->WidgetLuckyEventHUD();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsShowing());
    EXPECT_FALSE(map->WidgetQuestHUD()->Owner().IsActiveSelf());

    // The screen is put away and shown again while the event is still pending, which runs the
    // show's own decision about the quest strip a second time.
    map->tombstone();
    show_map();
    EXPECT_EQ(map->WidgetLuckyEventHUD(), button) << "the same button stays";
    EXPECT_TRUE(button->IsShowing());
    EXPECT_FALSE(map->WidgetQuestHUD()->Owner().IsActiveSelf()) << "a second show keeps the strip away";

    LuckyEventManager::expire_pending_event();
    // Checked before any frame runs: the button needs to stay referenced while its tween plays.
    // Only after the settle is it inactive and the corner free again.
    EXPECT_EQ(map->WidgetLuckyEventHUD(), button) << "dismissed, not dropped";
    settle();
    EXPECT_FALSE(button->Owner().IsActiveSelf());
    EXPECT_TRUE(map->WidgetQuestHUD()->Owner().IsActiveSelf());
}

TEST_F(Map, AShowInAnotherWorldStartsAtItsFirstLineageWithABarOfItsSize) {
    const auto map = show_map();
    ASSERT_EQ(map->WidgetLineageTabBar()->NumTabs(), 5);
    map->tombstone();
    // The festival world is set up before it becomes the current one, and the map is put away
    // first, so the next show meets the new world complete.
    setup_world(WorldType::F08);
    WorldManager::set_current_world(WorldType::F08);
    show_map();
    EXPECT_EQ(ScreenMap::WorldType(), WorldType::F08);
    EXPECT_EQ(ScreenMap::LineageType(), LineageType::LineageF08_00);
    ASSERT_TRUE(map->WidgetLineageTabBar());
    // The two worlds need bars of different sizes, five tabs against two, so the bar cannot simply
    // be kept and refilled.
    EXPECT_EQ(map->WidgetLineageTabBar()->NumTabs(), 2);
    EXPECT_EQ(map->Owner().get_components_in_children<WidgetLineageTabBar>().size(), 1u) << "the old bar went back";
}

TEST_F(Map, OnAScreenNarrowerThanTheDesignTheMapIsLowered) {
    const auto map = show_map();
    const auto offset = map->Owner().find_child("Offset");
    const float origin = offset->LocalPosition().y;
    Engine::Screen::set_size(540, 1170);
    // Half the difference in aspect, scaled to the design height: 1080/1920 is 0.5625 and 540/1170
    // is about 0.4615, so 0.101 * 1920 * 0.5 lowers the map by about 96.9 units.
    const float lowered = (1080.0f / 1920.0f - 540.0f / 1170.0f) * 1920.0f * 0.5f;
    // No frames run after the size changes, so the offset has to follow the resize directly.
    EXPECT_NEAR(offset->LocalPosition().y, origin - lowered, 0.5f);
    // 720/960 is 0.75, above the design's 0.5625. The formula would give a negative lowering here,
    // but the map is not raised.
    Engine::Screen::set_size(720, 960);
    EXPECT_FLOAT_EQ(offset->LocalPosition().y, origin) << "a wider screen keeps the template's place";
}

TEST_F(Map, AnUnlockedBusinessPlaysItsUnlockAndSaysWhenItIsDone) {
    const auto map = show_map();
    const auto column = map->WidgetLineageSocketColumn();
    // Holds pointers in the order the events arrive. Comparing the whole list also catches a
    // business that is reported twice.
    std::vector<BusinessSlot*> completed;
    WidgetLineageSocket::on_business_unlock_complete_event.subscribe(
        [&completed](BusinessSlot& slot) { completed.push_back(&slot); });
    BusinessSlot& first = build(businesses().get_slots(LineageType::Lineage00)[0]->SlotID());
    ASSERT_TRUE(first.IsNew());
    // Half a second falls within the unlock: the slot is listed as new and nothing has been
    // reported. The four seconds further down let it play out.
    run_seconds(0.5);
    EXPECT_EQ(column->BusinessSlotsNew(), std::vector<BusinessSlot*>{&first});
    EXPECT_TRUE(completed.empty());
    settle(4);
    EXPECT_EQ(completed, std::vector<BusinessSlot*>{&first});
    EXPECT_FALSE(first.IsNew());
    EXPECT_TRUE(column->BusinessSlotsNew().empty());
    EXPECT_FALSE(column->WidgetBusinessSockets()[0]->IsLocked());
    ASSERT_TRUE(column->get_widget_map_business(&first));
    EXPECT_TRUE(column->get_widget_map_business(&first).as<WidgetMapBusiness>())
        << "the full panel took the venture's place";
}

TEST_F(Map, TheAlertBannersShowOnlyOverALineageThatIsOpen) {
    AlertManagerTrel::setup();
    const auto map = show_map();
    EXPECT_TRUE(AlertManager::AreBannersEnabled());
    // Nothing is built in Lineage01 here, so it is still locked, and moving to it has to switch
    // the banners off.
    map->show_lineage(LineageType::Lineage01);
    settle();
    EXPECT_FALSE(AlertManager::AreBannersEnabled());
    map->show_lineage(LineageType::Lineage00);
    settle();
    EXPECT_TRUE(AlertManager::AreBannersEnabled());
}

// The pitch button with its pill and the purchase-amount toggle stand over the foot of the map: what a business earns
// there stops short of them or rises unseen behind them, and what rises from the button itself is seen.
TEST_F(Map, AnAmountRisesNoFurtherThanThePitchButtonAndTheToggleAtTheFootOfTheMap) {
    const auto map = show_map();
    ASSERT_TRUE(map && map->WidgetLineageTabBar());
    const Ref<SceneObject> bar = &map->WidgetLineageTabBar()->Owner();
    // The flyoffs are made under the same root as the map, so the bounds of an amount and of a
    // button can be compared in one space.
    Template(Markup::parse(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)", "flyoffs.xml"))
        .instantiate(m_root);
    std::vector<AsyncHandle<>> handles;
    // Preloaded and finished up front; otherwise the first amounts could spend the sampled time
    // loading and never be seen.
    FlyoffManager::preload_flyoffs(handles);
    finish_pending_work();
    for (const char* name : {"Bidding", "Toggle"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> button = bar->find_child(name);
        ASSERT_TRUE(button);
        button->set_active(true);
        settle();
        // Measured after the button is active and settled. The bounds are optional and are read
        // unchecked, so the button must have something to measure by now.
        const Rect shown = *KitWidget::bounds_of_tree(*button, *m_root);
        // Sends off "+6" amounts and samples them as they rise. Returns how many sightings
        // overlapped the button and how many there were in all; both count sightings over time,
        // not separate amounts.
        const auto amounts = [&](bool from_the_button) {
            FlyoffManager::Options options{.Text = "+6"};
            if (from_the_button)
                options.BezierOptions.Start = button;
            else
                options.BezierOptions.Start =
                    m_root->transform_point({shown.Center().x, shown.Min().y - shown.height * 0.6f, 0});
            FlyoffManager::show_business_flyoffs(options, CurrencyType("CurrencyPremium"), false);
            int under = 0, seen = 0;
            // Samples about every 0.02 s for 1.2 s, some 60 looks, so even a short overlap on the
            // way up is caught.
            for (double time = 0; time < 1.2; time += 0.02) {
                run_seconds(0.02);
                for (const auto& flyoff : m_root->get_components_in_children<FlyoffVertical>()) {
                    const auto target = flyoff->BezierPath().Target();
                    if (!flyoff->IsPlaying() || !target || !target->IsActiveInHierarchy()) continue;
                    const auto label = target->get_component_in_children<KitLabel>();
                    const auto rect = KitWidget::bounds_of_tree(*target, *m_root);
                    // An amount that has faded out fully is skipped. That is what lets it travel
                    // on behind the button without counting as an overlap.
                    if (!label || !rect || label->Alpha() <= 0 || label->Text() != "+6") continue;
                    ++seen;
                    under += rect->overlaps(shown) ? 1 : 0;
                }
            }
            // Lets the amounts of this round finish, so that they are not counted in the next one.
            run_seconds(1);
            return std::pair{under, seen};
        };
        EXPECT_EQ(amounts(false).first, 0) << "an amount from under it rose under it";
        EXPECT_GT(amounts(true).second, 0) << "an amount from it was not seen";
        // Switched off again so that the two buttons are measured one at a time.
        button->set_active(false);
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Trel

namespace Trel {
namespace {

/// A tab bar of five lineages on its own, whose locked-lineage panel loads slowly.
class TabBar : public Map {
protected:
    // The base setup runs first and at full speed; only then is the locked panel's prefab slowed.
    // The extra content root is added before the bar is made, because the bar is told to use a
    // locked panel from the test content.
    void SetUp() override {
        Map::SetUp();
        ContentFiles::add_root(Folders::Program() / "test_content");
        Settings::set("content.delay", "*TestLineageLocked.prefab");
        Settings::set("content.delay_seconds", "1");
        const auto holder = m_root->find_child("Root/Screens");
        // The change replaces the bar's locked panel with the test's own prefab, whose path
        // matches the delay pattern above. The bar's other loads are not held back.
        const auto object = Template(Markup::parse(R"(<Object name="Holder"><KitWidget fill="0"/>
            <Use template="Assets/Prefabs/UI/Map/WidgetLineageTabBar05" name="Bar" active="true">
              <Change><WidgetLineageTabBar
                m_resource_id_widget_lineage_locked="Assets/Prefabs/UI/Map/TestLineageLocked.prefab"/></Change>
            </Use></Object>)",
                                                   "bar.xml"))
                                .instantiate(holder);
        m_holder = object;
        m_bar = object->find_child("Bar")->get_component<WidgetLineageTabBar>();
        // The bar reads the map's lineage from this static value, so it is set before a test
        // populates the bar.
        ScreenMap::set_lineage_type(LineageType::Lineage01);  // never unlocked
    }

    // Looks only beneath this fixture's holder, so panels elsewhere in the UI do not matter, and a
    // panel that is switched off is left out.
    int count_locked_panels_out() const {
        int count = 0;
        for (const auto& panel : m_holder->get_components_in_children<WidgetLineageLocked>())
            count += panel->Owner().IsActiveInHierarchy() ? 1 : 0;
        return count;
    }

    Ref<SceneObject> m_holder;
    Ref<WidgetLineageTabBar> m_bar;
};

TEST_F(TabBar, ALockedPanelStillLoadingCountsAsThere) {
    m_bar->populate(WorldType::Main, 0, LineageType::Invalid);
    run_seconds(0.3);
    // True although the panel itself is not there yet: the load under way already counts. This is
    // what keeps the two refreshes below from asking for another.
    EXPECT_TRUE(m_bar->HasWidgetLineageLocked());
    m_bar->refresh();
    m_bar->refresh();
    settle(2);
    EXPECT_TRUE(m_bar->WidgetLineageLocked());
    EXPECT_EQ(count_locked_panels_out(), 1);
}

TEST_F(TabBar, ALineageUnlockedWhileItsPanelLoadsGetsNoPanel) {
    m_bar->populate(WorldType::Main, 0, LineageType::Invalid);
    run_seconds(0.3);
    // Building the first business of Lineage01 is what unlocks the lineage, and it happens while
    // its locked panel is still loading.
    build(BusinessSlotID::BusinessSlot01_00);
    ASSERT_TRUE(LineageManager::has_ever_unlocked(WorldType::Main, LineageType::Lineage01));
    m_bar->refresh();
    settle(2);
    EXPECT_FALSE(m_bar->WidgetLineageLocked());
    EXPECT_EQ(count_locked_panels_out(), 0) << "the panel went back to the pool as it arrived";
}

TEST_F(TabBar, ATabsCounterReadsTheBalanceThroughARankUpAndTheCitysReopening) {
    const CurrencyType batteries("CurrencyLineage01");
    // The bar starts on the first lineage, so the counter under test sits on a tab that is not the
    // selected one.
    ScreenMap::set_lineage_type(LineageType::Lineage00);
    build(BusinessSlotID::BusinessSlot01_00);
    give(batteries, 34600);
    m_bar->populate(WorldType::Main, 0, LineageType::Invalid);
    settle(1);
    const auto tab = m_bar->get_tab(LineageType::Lineage01);
    ASSERT_TRUE(tab);
    // A tab has one counter for its active look and one for its inactive look; the one in view is
    // read. The fallback text cannot be mistaken for a balance.
    const auto shown = [&] {
        for (const char* path : {"Active/Available/Count/Label", "Inactive/Available/Count/Label"}) {
            const auto label = tab->Owner().find_child(path);
            if (label && label->IsActiveInHierarchy()) return label->get_component<KitLabel>()->Text();
        }
        return std::string("(none shown)");
    };
    // The text for 34600 is not spelled out, since the counter may shorten large numbers. It only
    // has to be there and to differ after the reset.
    const std::string before = shown();
    EXPECT_NE(before, "(none shown)");

    // Progress is set to exactly what the rank-up asks for, so prestige() goes through and the
    // currencies start over.
    ranks().set_rank_progress(ranks().PrestigeRequirement());
    ASSERT_TRUE(ranks().prestige());
    settle(2);
    const std::string after_rank_up = shown();
    EXPECT_NE(after_rank_up, before);
    EXPECT_EQ(after_rank_up, "0") << "the reset shows, not the balance before it";

    // The city opens again and earns.
    build(BusinessSlotID::BusinessSlot01_00);
    give(batteries, 174);
    settle(2);
    // The balance was reset to 0 before the 174 came in, so the text is exactly that and not a sum
    // with the old amount.
    EXPECT_EQ(shown(), "174") << "the counter follows what is earned";
}

TEST_F(TabBar, InAFestivalTheBarRisesByTheQuestsOffsetWhicheverWayItIsGiven) {
    const auto anchor = m_bar->Owner().get_component<KitRect>();
    ASSERT_TRUE(anchor);
    // The bar's place before any populate, which serves as the base for the comparisons below.
    const float main = anchor->PixelOffset().y;
    setup_world(WorldType::F08);
    WorldManager::set_current_world(WorldType::F08);
    for (const int offset : {-56, 56}) {
        // Both signs must end 56 above the base. The second round would give 112 if the offset
        // were added to the bar's current place instead of to a fixed one.
        m_bar->populate(WorldType::F08, offset, LineageType::Invalid);
        EXPECT_EQ(anchor->PixelOffset().y, main + 56) << offset;
    }
    WorldManager::set_current_world(WorldType::Main);
    m_bar->populate(WorldType::Main, -56, LineageType::Invalid);
    // In the main world the offset has no effect, and the bar comes back down from where the
    // festival had left it.
    EXPECT_EQ(anchor->PixelOffset().y, main);
}

}  // namespace
}  // namespace Trel
